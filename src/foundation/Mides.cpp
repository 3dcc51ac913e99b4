#include "Mides.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QtMath>

namespace {

// The whole pixels a line of text takes at a font: its characters' advances
// add up in fractions of a pixel.
int avanc(const QFont& font, const QString& text)
{
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

// A box's frame and inner margins around its text, as its own size hint
// counts them: two pixels on each side of the text, then the style's frame;
// and the cursor after the text.
int ampladaCaixa(const QLineEdit* e, int text)
{
    const QMargins m = e->textMargins() + e->contentsMargins();
    QStyleOptionFrame opt;
    opt.initFrom(e);
    QStyle* estil = e->style();
    opt.lineWidth = e->hasFrame() ? estil->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const int cursor = estil->pixelMetric(QStyle::PM_TextCursorWidth, &opt, e);
    const QSize contingut(text + cursor + 4 + m.left() + m.right(), e->fontMetrics().height());
    return estil->sizeFromContents(QStyle::CT_LineEdit, &opt, contingut, e).width();
}

// A label's frame, margins and the indent a framed label keeps from its edge.
int ampladaEtiqueta(const QLabel* l, int text)
{
    const QMargins m = l->contentsMargins();
    int sagnat = qMax(0, l->indent());
    if (l->indent() < 0 && l->frameWidth() > 0)
        sagnat = l->fontMetrics().horizontalAdvance('x') / 2;
    return text + 2 * l->frameWidth() + m.left() + m.right() + 2 * l->margin() + sagnat;
}

// The least width of a column: its heading and its figure, with the margins a
// cell keeps around its text and the grid's line.
int minimaColumna(const QTableView* g, int columna, const QString& mostra, bool negreta = false)
{
    int amplada = qMax(0, g->horizontalHeader()->sectionSizeHint(columna));
    if (!mostra.isEmpty()) {
        const int marge = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        QFont font = g->font();
        if (negreta) font.setBold(true);
        const int cella = avanc(font, mostra) + 2 * marge + (g->showGrid() ? 1 : 0);
        amplada = qMax(amplada, cella);
    }
    return amplada;
}

// Keeps a control as wide as its design and its sample needs whenever its
// font changes: a style sheet's bold or size reaches the control after it is
// made, when it is polished.
class AmpladaControl : public QObject {
public:
    AmpladaControl(QWidget* control, int twips, QString mostra, bool fixa)
        : QObject(control)
        , control_(control)
        , twips_(twips)
        , mostra_(std::move(mostra))
        , fixa_(fixa)
    {
        control->installEventFilter(this);
        aplica();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) aplica();
        return QObject::eventFilter(watched, event);
    }

private:
    void aplica()
    {
        const int text = mostra_.isEmpty() ? 0 : AmpladaPerText(control_, mostra_);
        const int amplada = qMax(Pixels(twips_), text);
        if (fixa_)
            control_->setFixedWidth(amplada);
        else
            control_->setMinimumWidth(amplada);
    }

    QWidget* control_;
    int twips_;
    QString mostra_;
    bool fixa_;
};

class Repartiment : public QObject {
public:
    Repartiment(QTableView* graella, RepartimentColumnes regla)
        : QObject(graella)
        , graella_(graella)
        , regla_(std::move(regla))
    {
        graella->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == graella_ && event->type() == QEvent::Resize) aplica();
        return QObject::eventFilter(watched, event);
    }

    void aplica()
    {
        for (const auto& [columna, amplada] : regla_(graella_->width() * 15))
            graella_->setColumnWidth(
                columna, qMax(Pixels(qMax(0, amplada)), minimaColumna(graella_, columna, {})));
    }

private:
    QTableView* graella_;
    RepartimentColumnes regla_;
};

} // namespace

QString MostraCodi(int caracters)
{
    return QString(caracters + 1, '0');
}

int AmpladaPerText(QWidget* control, const QString& text)
{
    // A style sheet's font reaches the control when it is polished.
    control->ensurePolished();
    const int amplada = avanc(control->font(), text);
    if (const auto* e = qobject_cast<const QLineEdit*>(control)) return ampladaCaixa(e, amplada);
    if (const auto* l = qobject_cast<const QLabel*>(control)) return ampladaEtiqueta(l, amplada);
    return amplada;
}

void AmpladaFixa(QWidget* control, int twips, const QString& mostra)
{
    new AmpladaControl(control, twips, mostra, true);
}

void AmpladaMinima(QWidget* control, int twips, const QString& mostra)
{
    new AmpladaControl(control, twips, mostra, false);
}

void AmpladesColumnes(QTableView* graella, const QList<AmpladaColumna>& columnes)
{
    for (int i = 0; i < columnes.size(); ++i)
        graella->setColumnWidth(
            i, qMax(Pixels(columnes[i].twips),
                    minimaColumna(graella, i, columnes[i].mostra, columnes[i].negreta)));
}

void AlcadaMinimaFiles(QTableView* graella, int files)
{
    const QHeaderView* titols = graella->horizontalHeader();
    const int capcalera = titols->isHidden() ? 0 : titols->sizeHint().height();
    const int barra = graella->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                          ? 0
                          : graella->horizontalScrollBar()->sizeHint().height();
    graella->setMinimumHeight(capcalera + files * graella->verticalHeader()->defaultSectionSize() +
                              barra + 2 * graella->frameWidth());
}

void RepartixColumnes(QTableView* graella, RepartimentColumnes regla)
{
    (new Repartiment(graella, std::move(regla)))->aplica();
}
