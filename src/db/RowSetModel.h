#pragma once

#include "db/CampGraella.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class QTableView;
class RowSet;

// A grid's view of a RowSet: one line per row of the row set's view, the
// columns chosen by field name. Sorting a column sorts the row set, and the
// grid's current line and the row set's current row follow each other.
class RowSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Columna = CampGraella;
    // What a window shows of single cells beyond their fields' values: the
    // value of `role` (a colour, a font, the text itself) for the cell of the
    // view's row `fila` in column `columna`, or an invalid QVariant to leave
    // that role of the cell to the model.
    using CellRoles = std::function<QVariant(int fila, int columna, int role)>;

    RowSetModel(RowSet& rs, QList<Columna> columnes, QObject* parent = nullptr);
    // Every field, titled by its name.
    explicit RowSetModel(RowSet& rs, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // A column's caption, for grids whose captions change with what they show.
    bool setHeaderData(int section, Qt::Orientation o, const QVariant& value,
                       int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    RowSet& rowSet() const { return rs_; }
    // The text a cell shows.
    QString text(int fila, int columna) const;
    void setCellRoles(CellRoles roles);

    // Ties a table view to the model both ways.
    void enllaca(QTableView* vista);

private:
    void recarrega();
    RowSet& rs_;
    QList<Columna> columnes_;
    QList<int> indexs_;
    CellRoles cellRoles_;
};
