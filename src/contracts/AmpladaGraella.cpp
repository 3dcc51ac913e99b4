#include "AmpladaGraella.h"

#include "contracts/PecesFormulari.h"

#include <QEvent>
#include <QTableView>

namespace {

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
            graella_->setColumnWidth(columna, Pixels(qMax(0, amplada)));
    }

private:
    QTableView* graella_;
    RepartimentColumnes regla_;
};

} // namespace

void RepartixColumnes(QTableView* graella, RepartimentColumnes regla)
{
    (new Repartiment(graella, std::move(regla)))->aplica();
}

void AmpladesColumnes(QTableView* graella, const QList<int>& amplades)
{
    for (int i = 0; i < amplades.size(); ++i)
        graella->setColumnWidth(i, Pixels(amplades[i]));
}

QPair<int, int> ColumnesMoviments(int amplada)
{
    const int resta = qMax(0, amplada - 4400);
    const int descripcio = qMin(resta / 2, 5000);
    return {descripcio, resta - descripcio};
}
