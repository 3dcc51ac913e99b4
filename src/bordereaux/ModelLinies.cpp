#include "bordereaux/ModelLinies.h"

#include "db/Dialecte.h"
#include "db/RowSet.h"

#include <QBrush>
#include <QColor>

namespace {

const QString Separador(17, '-');

QList<RowSetModel::Columna> columnes()
{
    QList<RowSetModel::Columna> out = {
        {"idBorder", "idBorder", {}},
        {"idMED", "idMED", {}},
        {"Verificat", "V", {}},
        {"Codi", "Código", {}},
        {"Referencia", "NºPoliza", {}},
        {"TexteVariable", "Asegurado", {}},
        {"NumMoviment", "Nº", {}},
        {"idMED", "Nº Gral.", {}},
        {"DataInicial", "Fecha Inicio", {}},
        {"DataFinal", "Fecha Final", {}},
        {"Concepte", "Concepto", {}},
        {"NomReasseguradora", "Reaseguradora", {}},
        {"NomDovrel", "R.I.Dovrel (Proveedor)", {}},
        {"ImportTotal", "Imp.Total", ModelLinies::FormatImport},
    };
    for (const ColumnaImport& c : ColumnesImport())
        out.append({c.camp, c.titol, ModelLinies::FormatImport});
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

const QString ModelLinies::FormatImport = QStringLiteral("#,##0.00 €;-#,##0.00 €; ");

ModelLinies::ModelLinies(RowSet& linies, QObject* parent)
    : RowSetModel(linies, columnes(), parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &ModelLinies::sumaTotals);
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
    const int k = col - PrimeraColumnaImport;
    const bool verificada = this->verificada(index.row());
    if (role == Qt::DisplayRole && col == 2)
        return verificada             ? QStringLiteral("V")
               : marcada(index.row()) ? QStringLiteral("X")
                                      : QString();
    if (role == Qt::BackgroundRole && col >= 2) {
        if (verificada) return QBrush(Gris);
        return QBrush(k >= 0 ? colorFons(ColumnesImport()[k].fons) : QColor(Qt::white));
    }
    if (role == Qt::ForegroundRole && k >= 0 && !ColumnesImport()[k].comparacio.isEmpty())
        return QBrush(PintaImport(rowSet(), index.row(), k).vermell ? QColor(Qt::red)
                                                                    : QColor(Qt::black));
    return RowSetModel::data(index, role);
}

QVariant ModelLinies::dadesPeu(const QModelIndex& index, int role) const
{
    const int col = index.column();
    const bool totals = index.row() == rowCount() - 1;
    const int k = col - PrimeraColumnaImport;
    if (role == Qt::BackgroundRole && col >= 2 && col < ColumnesFixes) return QBrush(Qt::white);
    if (role == Qt::TextAlignmentRole && k >= 0) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole && totals && k >= 0) return QBrush(Qt::blue);
    if (role != Qt::DisplayRole || k < 0) return {};
    return totals ? totals_.total(k).formata(FormatImport) : Separador;
}

bool ModelLinies::esLinia(int fila) const
{
    return fila >= 0 && fila < rowSet().recordCount();
}

bool ModelLinies::verificada(int fila) const
{
    return ValorLogic(rowSet().valorA(fila, rowSet().indexCamp("Verificat")));
}

QVariant ModelLinies::idMED(int fila) const
{
    return rowSet().valorA(fila, rowSet().indexCamp("idMED"));
}

void ModelLinies::commutaMarca(int fila)
{
    if (!esLinia(fila) || verificada(fila)) return;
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

void ModelLinies::marca(const QVariantList& idMEDs)
{
    for (int fila = 0; fila < rowSet().recordCount(); ++fila)
        if (!verificada(fila) && idMEDs.contains(idMED(fila))) marques_.insert(fila);
    senyalaMarques();
}

QVariantList ModelLinies::marcades() const
{
    QVariantList out;
    for (int fila = 0; fila < rowSet().recordCount(); ++fila)
        if (marcada(fila)) out << idMED(fila);
    return out;
}

void ModelLinies::senyalaMarques()
{
    emit dataChanged(index(0, 2), index(rowCount() - 1, 2), {Qt::DisplayRole});
}
