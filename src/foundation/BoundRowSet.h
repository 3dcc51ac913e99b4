#pragma once

#include "db/RowSet.h"
#include "db/RowSetModel.h"
#include "foundation/Sessio.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class Binder;
class QAbstractButton;
class QTableView;
class RowSet;

// One row set a window shows, with everything that shows it: the controls
// bound to its current row, and, for a list of detail rows, the grid that
// lists them and the buttons that add and delete one. The entry makes the
// grid's model and its selection once, and they follow the row set through
// every move and requery: no window hands a grid a model of its own.
//
// The row set is the entry's for the entry's life; a detail is read for
// another parent row with RowSet::requery(values). Only a grid-only entry
// whose statement itself changes (a list sorted by another column, a history
// filtered by other dates) is handed new rows with setRows().
class BoundRowSet : public QObject {
    Q_OBJECT
public:
    // Rows owned by someone else (a logic object that reads them).
    BoundRowSet(RowSet& rows, QObject* parent);
    // Rows the entry owns.
    BoundRowSet(std::unique_ptr<RowSet> rows, QObject* parent);
    ~BoundRowSet() override;

    RowSet& rows() const { return *rows_; }
    // The controls bound to the current row; made on first use.
    Binder& binder();
    bool hasBinder() const { return binder_ != nullptr; }
    // A bound control changed, or the current row being added or changed.
    bool hasChanges() const;

    // The grid lists the rows in these columns; its current line and the
    // current row follow each other.
    BoundRowSet& showIn(QTableView* grid, QList<RowSetModel::Columna> columns);
    QTableView* grid() const { return grid_; }
    // The user marks several lines of the grid at once (to delete them together).
    BoundRowSet& marksLines();
    // The rows whose lines are marked, in the order the user marked them.
    QList<RowSet::Marcador> marked() const;
    RowSetModel* model() const { return model_; }

    // The buttons that add a row and delete the current one, open only while
    // the window modifies its row.
    BoundRowSet& withButtons(QAbstractButton* add, QAbstractButton* remove);
    QAbstractButton* addButton() const { return add_; }
    QAbstractButton* removeButton() const { return remove_; }
    // A rights area besides the window's own that a change here needs
    // (a company's bank accounts need the bank-account area too).
    BoundRowSet& answersTo(Area area);
    std::optional<Area> area() const { return area_; }

    // What the add and delete buttons and a double click on a line of the
    // grid do; Enter on the grid's current line does what the double click
    // does. Add and delete act only when the guard lets them.
    BoundRowSet& onAdd(std::function<void()> act);
    BoundRowSet& onRemove(std::function<void()> act);
    BoundRowSet& onOpen(std::function<void()> act);
    // Set by the window the entry belongs to: whether its row may change now.
    void setGuard(std::function<bool(const BoundRowSet&)> guard) { guard_ = std::move(guard); }

    // Hands a grid-only entry the rows of a new statement (owned, or read by
    // someone else); rows it owned go once the grid has let them go.
    void setRows(std::unique_ptr<RowSet> rows);
    void setRows(RowSet& rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(RowSet* rows, bool owned);
    void replace(RowSet* rows, bool owned);
    void attachModel();
    void marca();
    void detach();

    RowSet* rows_ = nullptr;
    bool owned_ = false;
    Binder* binder_ = nullptr;
    QPointer<QTableView> grid_;
    QList<RowSetModel::Columna> columns_;
    bool marks_ = false;
    RowSetModel* model_ = nullptr;
    QPointer<QAbstractButton> add_;
    QPointer<QAbstractButton> remove_;
    std::optional<Area> area_;
    std::function<void()> onAdd_, onRemove_, onOpen_;
    std::function<bool(const BoundRowSet&)> guard_;
    QMetaObject::Connection openConnection_;
};
