#include "bordereaux/GraellaLinies.h"

#include "bordereaux/ModelLinies.h"
#include "db/Controls.h"
#include "foundation/Mides.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace {

// The header row is 500 twips high and wraps its captions.
constexpr int AltCapcalera = 500;

// The widest value of what a column shows; none for free text, which takes
// the design's width.
QString mostraContingut(ContingutColumna contingut)
{
    switch (contingut) {
    case ContingutColumna::Data:
        return MostraData;
    case ContingutColumna::Contracte:
        return MostraContracte;
    case ContingutColumna::Polissa:
        return QString(10, '0');
    case ContingutColumna::Numero:
        return MostraCodi(6);
    case ContingutColumna::Import:
        return MostraImport;
    case ContingutColumna::Taxa:
        return MostraTaxa;
    case ContingutColumna::Text:
        break;
    }
    return {};
}

QTableView* vista(QWidget* pare)
{
    auto* v = new QTableView(pare);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setWordWrap(false);
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* capcalera = v->horizontalHeader();
    capcalera->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    capcalera->setFixedHeight(Pixels(AltCapcalera));
    capcalera->setHighlightSections(false);
    // Both views keep a horizontal bar so that their rows stay level.
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return v;
}

} // namespace

GraellaLinies::GraellaLinies(QWidget* parent)
    : QWidget(parent)
    , fixa_(vista(this))
    , mobil_(vista(this))
{
    fixa_->setObjectName("fixa");
    mobil_->setObjectName("mobil");
    fixa_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixa_->setSelectionMode(QAbstractItemView::NoSelection);
    fixa_->setFocusPolicy(Qt::NoFocus);
    SurtAmbTab(mobil_);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    fila->addWidget(fixa_);
    fila->addWidget(mobil_, 1);
    connect(mobil_->verticalScrollBar(), &QScrollBar::valueChanged, fixa_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(fixa_->verticalScrollBar(), &QScrollBar::valueChanged, mobil_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(mobil_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit dobleClic(i.row(), i.column()); });
}

ModelLinies& GraellaLinies::mostra(RowSet& linies, const DisposicioLinies& disposicio)
{
    Q_ASSERT(!model_);
    model_ = new ModelLinies(linies, disposicio, this);
    for (QTableView* v : {fixa_, mobil_})
        v->setModel(model_);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &GraellaLinies::recorda);
    connect(model_, &QAbstractItemModel::modelReset, this, &GraellaLinies::torna);
    aplicaAmples();
    return *model_;
}

void GraellaLinies::recorda()
{
    const QModelIndex actual = mobil_->currentIndex();
    lloc_ = {model_->rowCount(), actual.row(), actual.column(),
             mobil_->verticalScrollBar()->value(), mobil_->horizontalScrollBar()->value()};
}

// A reset brings every column back at its default width and the views to
// their top; lines as many as before are shown where they were.
void GraellaLinies::torna()
{
    aplicaAmples();
    if (model_->rowCount() != lloc_.files) return;
    for (QTableView* v : {fixa_, mobil_})
        v->doItemsLayout();
    // The current cell first: setting it scrolls, the position then wins.
    if (lloc_.fila >= 0) setActual(lloc_.fila, lloc_.columna);
    mobil_->verticalScrollBar()->setValue(lloc_.dalt);
    mobil_->horizontalScrollBar()->setValue(lloc_.esquerra);
}

void GraellaLinies::ajustaAmples(bool ampliada)
{
    ampliada_ = ampliada;
    aplicaAmples();
}

// Each column shows in one view only: the frozen ones on the left. A column
// is as wide as its design, its heading's longest word and the widest value
// of what it shows need at the grid's font; the header as high as the
// headings wrapped at those widths.
void GraellaLinies::aplicaAmples()
{
    if (!model_) return;
    const DisposicioLinies& d = model_->disposicio();
    const QList<int> amples = d.amples(ampliada_);
    int ampleFixa = 2 * fixa_->frameWidth();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const bool esFixa = c < d.columnesFixes;
        (esFixa ? mobil_ : fixa_)->setColumnHidden(c, true);
        QTableView* v = esFixa ? fixa_ : mobil_;
        v->setColumnHidden(c, amples.value(c) == 0);
        if (amples.value(c) == 0) continue;
        const QString titol = model_->headerData(c, Qt::Horizontal).toString();
        // An amount's column also holds the dashes over its total.
        const QString peu = c >= d.primeraImport() ? ModelLinies::Separador : QString();
        const int ample =
            std::max({Pixels(amples.value(c)), AmpladaCapcalera(v, titol),
                      AmpladaCella(v, mostraContingut(d.contingut(c))), AmpladaCella(v, peu)});
        v->setColumnWidth(c, ample);
        if (esFixa) ampleFixa += ample;
    }
    fixa_->setFixedWidth(ampleFixa);
    const int alt =
        qMax(AlcadaCapcalera(fixa_, AltCapcalera), AlcadaCapcalera(mobil_, AltCapcalera));
    for (QTableView* v : {fixa_, mobil_})
        v->horizontalHeader()->setFixedHeight(alt);
}

int GraellaLinies::filaActual() const
{
    return mobil_->currentIndex().row();
}

int GraellaLinies::columnaActual() const
{
    return mobil_->currentIndex().column();
}

void GraellaLinies::setActual(int fila, int columna)
{
    if (!model_) return;
    mobil_->setCurrentIndex(
        model_->index(fila, std::max(columna, model_->disposicio().columnesFixes)));
}
