/*
 * Presents the lines of a row set as a table with two extra rows at the foot, a dashed separator
 * and the totals. Columns follow the layout handed to the constructor, so an amount's position k
 * is its column less the number of columns before the amounts. Requests for cell data split by row
 * into those for a line, which fall back on RowSetModel, and those for the foot, answered from the
 * running totals. Marks are kept by row number, so each model reset clears them and sums the
 * totals again.
 */
#include "bordereaux/ModelLinies.h"

#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "platform/Regional.h"

#include <QBrush>
#include <QColor>

namespace {

// The columns before the amounts, then one per amount column.
QList<RowSetModel::Columna> columnes(const DisposicioLinies& d)
{
    QList<RowSetModel::Columna> out;
    for (const ColumnaLinia& c : d.columnes)
        out.append({c.camp, c.titol, c.format});
    // The order matters: amount k must land at column d.columnes.size() + k, which the painting
    // code relies on to find its rule and its total.
    for (const ColumnaImport& c : *d.imports)
        out.append({c.camp, c.titol, c.taxa ? FormatTaxa : ModelLinies::FormatImport});
    return out;
}

QColor colorFons(FonsColumna f)
{
    switch (f) {
    case FonsColumna::Groc:
        return QColor(255, 255, 128);
    case FonsColumna::Verd:
        return QColor(128, 255, 128);
    case FonsColumna::Blanc:
        break;
    }
    return Qt::white;
}

const QColor Gris(192, 192, 192);

} // namespace

const QString ModelLinies::FormatImport = FormatImportLinies;
const QString ModelLinies::Separador(17, '-');

const DisposicioLinies& DisposicioBorder()
{
    // Static because models keep a reference to their layout, which must outlive them.
    static const DisposicioLinies d{ColumnesLinies(), 2, ModelLinies::ColumnesFixes,
                                    &ColumnesImport()};
    return d;
}

ContingutColumna DisposicioLinies::contingut(int c) const
{
    if (c < primeraImport()) return columnes.value(c).contingut;
    const ColumnaImport& import = imports->at(c - primeraImport());
    return import.taxa ? ContingutColumna::Taxa : ContingutColumna::Import;
}

ModelLinies::ModelLinies(RowSet& linies, QObject* parent)
    : ModelLinies(linies, DisposicioBorder(), parent)
{
}

// The layout is held by reference, not copied, so both it and the amount list it points to must
// live as long as the model.
ModelLinies::ModelLinies(RowSet& linies, const DisposicioLinies& disposicio, QObject* parent)
    : RowSetModel(linies, columnes(disposicio), parent)
    , disposicio_(disposicio)
    , totals_(*disposicio.imports)
{
    connect(this, &QAbstractItemModel::modelReset, this, &ModelLinies::sumaTotals);
    // The base was built before the connection existed, so the first totals are summed by hand.
    sumaTotals();
}

void ModelLinies::sumaTotals()
{
    marques_.clear();
    totals_.buida();
    for (int fila = 0; fila < rowSet().recordCount(); ++fila)
        totals_.afegeix(rowSet(), fila);
}

int ModelLinies::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowSetModel::rowCount() + 2;
}

QVariant ModelLinies::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (index.row() < rowSet().recordCount()) return dadesLinia(index, role);
    return dadesPeu(index, role);
}

QVariant ModelLinies::dadesLinia(const QModelIndex& index, int role) const
{
    const int col = index.column();
    // Negative before the amounts. In the bordereau, with 14 columns before them, column 16 gives
    // k = 2 and column 5 gives -9, hence no amount column.
    const int k = col - disposicio_.primeraImport();
    const ColumnaImport* import = k >= 0 ? &(*disposicio_.imports)[k] : nullptr;
    const bool verificada = this->verificada(index.row());
    if (role == Qt::DisplayRole && col == disposicio_.columnaVerificat)
        return verificada             ? QStringLiteral("V")
               : marcada(index.row()) ? QStringLiteral("X")
                                      : QString();
    if (role == Qt::BackgroundRole && col >= disposicio_.columnaVerificat) {
        if (verificada) return QBrush(Gris);
        return QBrush(import ? colorFons(import->fons) : QColor(Qt::white));
    }
    if (role == Qt::ForegroundRole && import)
        return QBrush(PintaImport(rowSet(), index.row(), *import).vermell ? QColor(Qt::red)
                                                                          : QColor(Qt::black));
    return RowSetModel::data(index, role);
}

QVariant ModelLinies::dadesPeu(const QModelIndex& index, int role) const
{
    const int col = index.column();
    // With 3 lines, rows 0 to 2 are lines, row 3 is the separator and row 4 the totals.
    const bool totals = index.row() == rowCount() - 1;
    const int k = col - disposicio_.primeraImport();
    if (role == Qt::BackgroundRole && col >= disposicio_.columnaVerificat &&
        col < disposicio_.columnesFixes)
        return QBrush(Qt::white);
    if (role == Qt::TextAlignmentRole && k >= 0) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole && totals && k >= 0) return QBrush(Qt::blue);
    if (role != Qt::DisplayRole || k < 0) return {};
    if (!totals) return Separador;
    // A total that leaves out an unreadable amount shows blank rather than a wrong sum.
    if (!(*disposicio_.imports)[k].taxa)
        return totals_.llegible(k) ? totals_.total(k).formata(FormatImport) : QString();
    const std::optional<double> taxa = totals_.taxa(k);
    return taxa ? FormataNumero(*taxa, FormatTaxa) : QString();
}

bool ModelLinies::esLinia(int fila) const
{
    return fila >= 0 && fila < rowSet().recordCount();
}

bool ModelLinies::verificada(int fila) const
{
    return ValorLogic(rowSet().valorA(fila, rowSet().indexCamp("Verificat")));
}

// True as well when there are no lines.
bool ModelLinies::totesVerificades() const
{
    for (int fila = 0; fila < rowSet().recordCount(); ++fila)
        if (!verificada(fila)) return false;
    return true;
}

QVariant ModelLinies::idMED(int fila) const
{
    return rowSet().valorA(fila, rowSet().indexCamp("idMED"));
}

void ModelLinies::commutaMarca(int fila)
{
    if (!esLinia(fila) || verificada(fila)) return;
    // QSet::remove tells whether the row was marked, so a second call undoes the first.
    if (!marques_.remove(fila)) marques_.insert(fila);
    senyalaMarques();
}

void ModelLinies::marcaTotes(bool marca)
{
    marques_.clear();
    for (int fila = 0; marca && fila < rowSet().recordCount(); ++fila)
        if (!verificada(fila)) marques_.insert(fila);
    senyalaMarques();
}

// Adds to the marks already set. Lines are found by idMED because a reload may move them to other
// rows, and one verified meanwhile stays unmarked.
void ModelLinies::marca(const QVariantList& idMEDs)
{
    for (int fila = 0; fila < rowSet().recordCount(); ++fila)
        if (!verificada(fila) && idMEDs.contains(idMED(fila))) marques_.insert(fila);
    senyalaMarques();
}

QVariantList ModelLinies::marcades() const
{
    QVariantList out;
    // Walks the rows instead of the set, whose order is arbitrary.
    for (int fila = 0; fila < rowSet().recordCount(); ++fila)
        if (marcada(fila)) out << idMED(fila);
    return out;
}

void ModelLinies::senyalaMarques()
{
    const int v = disposicio_.columnaVerificat;
    // The range includes the two foot rows, so it is valid even with no lines. Only the text of
    // the "V" column depends on the marks.
    emit dataChanged(index(0, v), index(rowCount() - 1, v), {Qt::DisplayRole});
}
