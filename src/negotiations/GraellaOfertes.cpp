/*
 * Shows the placement offers in a table, with texts and colours that depend on each offer's reply,
 * origin and layer. The binding object feeds the table from the row set, and a callback is asked,
 * cell by cell, for the roles that differ from the plain value. The callback reads the row set
 * directly by field name, so colours and texts come from the same row. Column numbers, column
 * definitions and widths are three parallel lists and must change together.
 */
#include "GraellaOfertes.h"

#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Mides.h"
#include "negotiations/OfertaColocacio.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QTableView>

namespace {

// The values are positions in `ColumnesOfertes`: a column inserted there without its name here
// would shift the colours and texts after it.
enum ColumnaOferta {
    ColNomCia,
    ColNomDovrel,
    ColOrigen,
    ColResposta,
    ColEscrit,
    ColSignat,
    ColCodiCia,
    ColCodiDovrel,
    ColTram
};

// Field, heading and, for the origin, the pair of texts that stand for its logical value. The two
// code columns have no heading because they are hidden.
const QList<RowSetModel::Columna> ColumnesOfertes{
    {"NomCia", "Reaseg.", {}},
    {"NomDovrel", "R.I.Dovrel (Proveedor)", {}},
    {"VeDePortafoli", "E/N", "Exp.;New"},
    {"Resposta", "Res.", {}},
    {"PercentatgeEscrit", "Written(%)", {}},
    {"PercentatgeSignat", "Signed(%)", {}},
    {"CodiCia", {}, {}},
    {"CodiDovrel", {}, {}},
    {"Tram", "Tra.", {}}};

// The offers of a few layers show without scrolling.
constexpr int FilesVisiblesOfertes = 6;

// Entry 1 of the replies is green and entry 2 red; any other text, blank included, gives white.
QColor colorResposta(const QString& resposta)
{
    if (resposta == RespostesOferta[1]) return QColor(0, 127, 0);
    if (resposta == RespostesOferta[2]) return QColor(255, 0, 0);
    return QColor(255, 255, 255);
}

// Layers 2, 3 and 4 are blue, green and magenta; layer 1 and any other number are black.
QColor colorTram(int tram)
{
    switch (tram) {
    case 2:
        return QColor(0, 0, 255);
    case 3:
        return QColor(0, 255, 0);
    case 4:
        return QColor(255, 0, 255);
    default:
        return QColor(0, 0, 0);
    }
}

QVariant campOferta(const RowSet& o, int fila, const char* camp)
{
    return o.valorA(fila, o.indexCamp(camp));
}

// The shares show only for an offer accepted, and the signed one once signed.
QVariant textOferta(const RowSet& o, int fila, int columna)
{
    const bool si = campOferta(o, fila, "Resposta").toString() == RespostesOferta[1];
    if (columna == ColEscrit)
        return si ? TextPercentatge(campOferta(o, fila, "PercentatgeEscrit")) : QString();
    if (columna == ColSignat) {
        const QVariant signat = campOferta(o, fila, "PercentatgeSignat");
        // A null share converts to 0, so an offer not yet signed shows blank and not a zero
        // percentage.
        return si && signat.toDouble() != 0 ? TextPercentatge(signat) : QString();
    }
    // A null value, unlike the empty text above: it marks a column with no text of its own here.
    return {};
}

QVariant colorOferta(const RowSet& o, int fila, int columna)
{
    switch (columna) {
    case ColResposta:
        return QBrush(colorResposta(campOferta(o, fila, "Resposta").toString()));
    case ColSignat:
        return QBrush(QColor(0, 127, 0));
    case ColTram:
        return QBrush(colorTram(campOferta(o, fila, "Tram").toInt()));
    default:
        return {};
    }
}

QVariant rolOferta(const RowSet& o, int fila, int columna, int rol)
{
    if (rol == Qt::DisplayRole) return textOferta(o, fila, columna);
    if (rol == Qt::ForegroundRole) return colorOferta(o, fila, columna);
    // Only the origin has a background: cyan for an offer that came from a contract, grey for a
    // new one.
    if (rol == Qt::BackgroundRole && columna == ColOrigen)
        return QBrush(ValorLogic(campOferta(o, fila, "VeDePortafoli")) ? QColor(0, 255, 255)
                                                                       : QColor(192, 192, 192));
    if (rol == Qt::FontRole && (columna == ColOrigen || columna == ColSignat || columna == ColTram)) {
        QFont negreta;
        negreta.setBold(true);
        return negreta;
    }
    return {};
}

} // namespace

BoundRowSet& MostraOfertes(RowSet& ofertes, QTableView* g, QObject* pare)
{
    auto* entrada = new BoundRowSet(ofertes, pare);
    entrada->showIn(g, ColumnesOfertes);
    // The callback holds a reference to `ofertes`, not a copy, so the row set must live as long as
    // the model can ask for cells.
    entrada->model()->setCellRoles([&ofertes](int fila, int columna, int rol) {
        return rolOferta(ofertes, fila, columna, rol);
    });
    // "New" is the wider of the two origins.
    AmpladesColumnes(g, {1750, 1750, {500, "New", true}, {400, RespostesOferta[1]},
                         {1000, MostraTaxa}, {1000, MostraTaxa, true}, 0, 0, {400, "9", true}});
    // The codes stay in the model though hidden, so the layer keeps position 8.
    g->setColumnHidden(ColCodiCia, true);
    g->setColumnHidden(ColCodiDovrel, true);
    g->verticalHeader()->hide();
    AlcadaMinimaFiles(g, FilesVisiblesOfertes);
    AmpladaMinimaColumnes(g);
    return *entrada;
}
