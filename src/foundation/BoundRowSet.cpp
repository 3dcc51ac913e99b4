#include "BoundRowSet.h"

#include "db/Binder.h"
#include "db/RowSet.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

BoundRowSet::BoundRowSet(RowSet& rows, QObject* parent)
    : QObject(parent)
{
    take(&rows, false);
}

BoundRowSet::BoundRowSet(std::unique_ptr<RowSet> rows, QObject* parent)
    : QObject(parent)
{
    take(rows.release(), true);
}

BoundRowSet::~BoundRowSet()
{
    // The grid outlives the entry (it is the window's): it lets the model go
    // before the rows the model reads do.
    detach();
}

void BoundRowSet::take(RowSet* rows, bool owned)
{
    rows_ = rows;
    owned_ = owned;
    if (owned) rows->setParent(this);
    // Rows that go before the entry (their reader is a member of the window,
    // gone before the window's base) leave the grid empty, never dangling.
    connect(rows, &QObject::destroyed, this, [this] {
        detach();
        rows_ = nullptr;
    });
}

Binder& BoundRowSet::binder()
{
    if (!binder_) binder_ = new Binder(*rows_, this);
    return *binder_;
}

bool BoundRowSet::hasChanges() const
{
    return (binder_ && binder_->hiHaCanvis()) || (rows_ && rows_->mode() != RowSet::Mode::Cap);
}

BoundRowSet& BoundRowSet::showIn(QTableView* grid, QList<RowSetModel::Columna> columns)
{
    detach();
    if (grid_) grid_->removeEventFilter(this);
    grid_ = grid;
    grid->installEventFilter(this);
    columns_ = std::move(columns);
    attachModel();
    disconnect(openConnection_);
    openConnection_ = connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (onOpen_) onOpen_();
    });
    return *this;
}

bool BoundRowSet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress && onOpen_ &&
        grid_->currentIndex().isValid()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            onOpen_();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void BoundRowSet::attachModel()
{
    if (!grid_ || !rows_) return;
    QItemSelectionModel* old = grid_->selectionModel();
    model_ = new RowSetModel(*rows_, columns_, this);
    model_->enllaca(grid_);
    if (marks_) marca();
    // The view makes a selection for each model and keeps the old one.
    if (old) old->deleteLater();
}

void BoundRowSet::detach()
{
    if (!model_) return;
    if (grid_ && grid_->model() == model_) {
        QItemSelectionModel* old = grid_->selectionModel();
        grid_->setModel(nullptr);
        if (old) old->deleteLater();
    }
    // Later: a reset of the model may still have a queued call on the grid.
    model_->deleteLater();
    model_ = nullptr;
}

BoundRowSet& BoundRowSet::marksLines()
{
    marks_ = true;
    if (grid_ && model_) marca();
    return *this;
}

QList<RowSet::Marcador> BoundRowSet::marked() const
{
    QList<RowSet::Marcador> marcades;
    if (!grid_ || !grid_->selectionModel()) return marcades;
    for (const QModelIndex& i : grid_->selectionModel()->selectedRows())
        if (RowSet::Marcador m = rows_->bookmarkA(i.row())) marcades << m;
    return marcades;
}

// The lines start unmarked: the current row is not a marked one.
void BoundRowSet::marca()
{
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->selectionModel()->clearSelection();
}

BoundRowSet& BoundRowSet::withButtons(QAbstractButton* add, QAbstractButton* remove)
{
    add_ = add;
    remove_ = remove;
    if (add)
        connect(add, &QAbstractButton::clicked, this, [this] {
            if (onAdd_ && (!guard_ || guard_(*this))) onAdd_();
        });
    if (remove)
        connect(remove, &QAbstractButton::clicked, this, [this] {
            if (onRemove_ && (!guard_ || guard_(*this))) onRemove_();
        });
    return *this;
}

BoundRowSet& BoundRowSet::onAdd(std::function<void()> act)
{
    onAdd_ = std::move(act);
    return *this;
}

BoundRowSet& BoundRowSet::onRemove(std::function<void()> act)
{
    onRemove_ = std::move(act);
    return *this;
}

BoundRowSet& BoundRowSet::onOpen(std::function<void()> act)
{
    onOpen_ = std::move(act);
    return *this;
}

BoundRowSet& BoundRowSet::answersTo(Area area)
{
    area_ = area;
    return *this;
}

void BoundRowSet::setRows(std::unique_ptr<RowSet> rows)
{
    replace(rows.release(), true);
}

void BoundRowSet::setRows(RowSet& rows)
{
    replace(&rows, false);
}

void BoundRowSet::replace(RowSet* rows, bool owned)
{
    // Bound controls hold the row set they were bound to.
    if (binder_) qFatal("BoundRowSet: an entry with bound controls keeps its rows");
    detach();
    if (rows_) disconnect(rows_, nullptr, this, nullptr);
    RowSet* old = owned_ ? rows_ : nullptr;
    take(rows, owned);
    attachModel();
    if (old && old != rows) old->deleteLater();
}
