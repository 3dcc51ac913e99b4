#include "GraficColocacio.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>

namespace {

constexpr qreal GrausPerCent = 3.6;

// Qt's angle, clockwise from twelve o'clock, of a point `cent` percent of the
// circle anticlockwise from three o'clock, where the office's pie begins.
qreal angleQt(float cent)
{
    return 90 - cent * GrausPerCent;
}

} // namespace

GraficColocacio::GraficColocacio(QWidget* parent)
    : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    QChart* grafic = chart();
    grafic->setBackgroundVisible(false);
    grafic->setMargins({0, 0, 0, 0});
    grafic->legend()->setAlignment(Qt::AlignRight);
    grafic->legend()->setShowToolTips(true);
}

void GraficColocacio::neteja()
{
    chart()->removeAllSeries();
}

// Each slice is a pie of its own spanning only its angle, so that the circle
// stays empty where no line reaches. The slices follow one another
// anticlockwise from three o'clock; the legend lines go in the order the
// slices are drawn.
void GraficColocacio::DibuixaPorcio(const QColor& color, float inici, float mida, int index,
                                    const QString& text)
{
    auto* serie = new QPieSeries;
    serie->setObjectName(QString::number(index));
    serie->setPieSize(0.9);
    serie->setHorizontalPosition(0.5);
    if (mida == 100) {
        serie->setPieEndAngle(360);
    } else {
        serie->setPieStartAngle(angleQt(inici + mida));
        serie->setPieEndAngle(angleQt(inici));
    }
    QPieSlice* porcio = serie->append(text, 1);
    porcio->setColor(color);
    porcio->setBorderColor(color);
    chart()->addSeries(serie);
    for (QLegendMarker* m : chart()->legend()->markers(serie))
        m->setLabelBrush(color);
}

void GraficColocacio::dibuixa(const QList<Porcio>& porcions)
{
    neteja();
    for (int i = 0; i < porcions.size(); ++i) {
        const Porcio& p = porcions[i];
        DibuixaPorcio(p.color, p.inici, p.mida, i, p.text);
    }
}
