/*
 * Shows a RowSet as a Qt table, reading each cell from the row set when asked and keeping no copy
 * of the rows. Columns reach their fields through indexs_, which recarrega rebuilds at each reset.
 * The row set's mogut signal repaints or resets the model, and enllaca ties a view's current line
 * to the row set's position in both directions. The row set is held by reference and must outlive
 * the model.
 */
#include "RowSetModel.h"

#include "db/Controls.h"
#include "db/Dialecte.h" // ValorLogic
#include "db/Import.h"
#include "db/RowSet.h"
#include "platform/Regional.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

RowSetModel::RowSetModel(RowSet& rs, QList<Columna> columnes, QObject* parent)
    : QAbstractTableModel(parent)
    , rs_(rs)
    , columnes_(std::move(columnes))
{
    // A plain move changes no rows, so a repaint is enough and the view keeps its selection. Other
    // reasons may add, drop or reorder rows, which needs a reset.
    connect(&rs_, &RowSet::mogut, this, [this](RowSet::Motiu m) {
        // A model that adds rows of its own below the lines still follows them.
        if (m != RowSet::Motiu::Moviment || RowSetModel::rowCount() != rs_.recordCount())
            recarrega();
        else
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    recarrega();
}

RowSetModel::RowSetModel(RowSet& rs, QObject* parent)
    : RowSetModel(
          rs,
          [&rs] {
              QList<Columna> all;
              // The fields are listed once, at construction: a later reset looks their places up
              // again but adds no columns.
              for (int i = 0; i < rs.nombreCamps(); ++i)
                  all.append({rs.camp(i).nom, rs.camp(i).nom, {}});
              return all;
          }(),
          parent)
{
}

// Field places are looked up by name inside the reset, so that a view never reads with stale ones
// after the row set's fields have moved.
void RowSetModel::recarrega()
{
    beginResetModel();
    indexs_.clear();
    for (const Columna& c : columnes_)
        indexs_ << rs_.indexCamp(c.camp);
    endResetModel();
}

int RowSetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rs_.recordCount();
}

int RowSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columnes_.size());
}

void RowSetModel::setCellRoles(CellRoles roles)
{
    cellRoles_ = std::move(roles);
    // With no rows the last index would be row -1, hence the test.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The order of the cases matters: the window's own text wins, then flags, then empty values, then
// formats by type. TextValor serves the columns without a format.
QString RowSetModel::text(int fila, int columna) const
{
    if (cellRoles_)
        if (const QVariant propi = cellRoles_(fila, columna, Qt::DisplayRole); propi.isValid())
            return propi.toString();
    const int field = indexs_.value(columna, -1);
    const QVariant v = rs_.valorA(fila, field);
    const QString& format = columnes_[columna].format;
    const TipusCamp tipus = rs_.camp(field).tipus;
    // A flag's format names its two texts, "Sí;No"; an empty flag reads as false.
    if (!format.isEmpty() && tipus == TipusCamp::Flag)
        return format.section(';', ValorLogic(v) ? 0 : 1, ValorLogic(v) ? 0 : 1);
    // Placed after flags, whose empty value still has a text, and before the formats, which would
    // turn an empty number into 0.
    if (v.isNull() || !v.isValid()) return {};
    if (!format.isEmpty() && tipus == TipusCamp::Data) return v.toDate().toString(format);
    if (!format.isEmpty() && tipus == TipusCamp::DataHora) return v.toDateTime().toString(format);
    // Chosen by the value's own type, so that an amount is formatted as an Import and does not
    // pass through a double.
    if (!format.isEmpty() && v.metaType() == QMetaType::fromType<Import>())
        return v.value<Import>().formata(format);
    if (!format.isEmpty()) return FormataNumero(v.toDouble(), format);
    return TextValor(v, tipus);
}

QVariant RowSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // text() asks cellRoles_ itself for this role, so it is not asked again here.
    if (role == Qt::DisplayRole) return text(index.row(), index.column());
    if (cellRoles_)
        if (QVariant propi = cellRoles_(index.row(), index.column(), role); propi.isValid())
            return propi;
    // Reached only if the window gave no alignment of its own for the cell.
    if (role == Qt::TextAlignmentRole) {
        const int field = indexs_.value(index.column(), -1);
        if (field >= 0 && esNumero(rs_.camp(field).tipus))
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant RowSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Row headers, other roles and sections past the last column get Qt's default, which numbers
    // from 1.
    if (role != Qt::DisplayRole || o != Qt::Horizontal || section >= columnes_.size())
        return QAbstractTableModel::headerData(section, o, role);
    return columnes_[section].titol;
}

bool RowSetModel::setHeaderData(int section, Qt::Orientation o, const QVariant& value, int role)
{
    if ((role != Qt::EditRole && role != Qt::DisplayRole) || o != Qt::Horizontal || section < 0 ||
        section >= columnes_.size())
        return false;
    columnes_[section].titol = value.toString();
    emit headerDataChanged(o, section, section);
    return true;
}

void RowSetModel::sort(int column, Qt::SortOrder order)
{
    // Qt's header views use -1 for no sorted column; the row order then stays as it is.
    if (column < 0 || column >= columnes_.size()) return;
    // The column's own field: the row set has it.
    (void)rs_.ordena(rs_.camp(indexs_[column]).nom + (order == Qt::DescendingOrder ? " DESC" : ""));
    recarrega();
}

// The model must be set first, since setModel gives the view a new selection model and the
// connection below is made to that one. A view later given another model needs a new call.
void RowSetModel::enllaca(QTableView* vista)
{
    vista->setModel(this);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SurtAmbTab(vista);
    // Both ends are watched: a model let go of keeps no call on the view, and
    // a view gone takes no more.
    QPointer<QTableView> view(vista);
    QPointer<RowSetModel> self(this);
    auto select = [self, view] {
        if (!self || !view || view->model() != self || !self->rs_.teFila()) return;
        // Keeps the column the user is in; a view without a current cell reports -1, which becomes
        // 0.
        const QModelIndex current =
            self->index(self->rs_.posicio(), std::max(view->currentIndex().column(), 0));
        // Ends the round trip: setting the current line moves the row set, whose signal comes back
        // here and finds the line already right.
        if (view->currentIndex().row() == current.row()) return;
        // Where the user marks lines, the current row is not one of them.
        const bool marca = view->selectionMode() != QAbstractItemView::SingleSelection;
        view->selectionModel()->setCurrentIndex(
            current, marca ? QItemSelectionModel::NoUpdate
                           : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    connect(&rs_, &RowSet::mogut, this, select);
    // Queued so that it runs after the view has handled the reset itself, which clears its current
    // line.
    connect(this, &QAbstractItemModel::modelReset, vista, select, Qt::QueuedConnection);
    // An invalid index, as when the view loses its current line, leaves the row set where it is.
    connect(vista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() != rs_.posicio())
                    rs_.setPosicio(current.row());
            });
    // The row set may already stand on a row, and no signal will come to say so.
    select();
}
