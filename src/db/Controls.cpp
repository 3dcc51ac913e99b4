/*
 * The widgets here hold typed values: a masked date box, a memo box and a combo filled from a
 * query; a helper also changes how Tab leaves a grid. The date box keeps one flag, raised when it
 * takes the focus and lowered by a key or the end of a click, and its mouse handlers consult it to
 * keep the whole text selected. The combo keeps the query's rows beside its items, and the shared
 * position links the shown text to the stored value. The grid's helper is an event filter that
 * switches the view's own Tab navigation just before the view sees the key.
 */
#include "Controls.h"

#include "db/Connexio.h"
#include "db/Criteri.h"
#include "platform/Regional.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <utility>

CampData::CampData(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask("00/00/0000;_");
}

bool CampData::buit() const
{
    // The mask's separators stay in the text, so an untouched box reads "//" and not an empty
    // string.
    return QString(text()).remove('/').trimmed().isEmpty();
}

QDate CampData::data() const
{
    return LlegeixData(text());
}

void CampData::setData(const QDate& d)
{
    setText(FormataData(d));
}

void CampData::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Back from a menu or another window the cursor stays where it was.
    const Qt::FocusReason motiu = event->reason();
    if (motiu == Qt::PopupFocusReason || motiu == Qt::ActiveWindowFocusReason) return;
    entrant_ = true;
    selectAll();
}

void CampData::keyPressEvent(QKeyEvent* event)
{
    entrant_ = false;
    QLineEdit::keyPressEvent(event);
}

void CampData::mousePressEvent(QMouseEvent* event)
{
    // The base class is not called, so it neither places a cursor nor starts a drag; the flag
    // stays up for the move and release that follow.
    if (entrant_ && event->button() == Qt::LeftButton) {
        selectAll();
        event->accept();
        return;
    }
    entrant_ = false;
    QLineEdit::mousePressEvent(event);
}

void CampData::mouseMoveEvent(QMouseEvent* event)
{
    if (entrant_ && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void CampData::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag drops with this release, so the next click reaches the base class and places the
    // cursor.
    const bool entrada = std::exchange(entrant_, false);
    QLineEdit::mouseReleaseEvent(event);
    if (entrada) selectAll();
}

CampMemo::CampMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

DataCombo::DataCombo(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // Enter must not add the typed text as an item: it would have no row in files_, whose
    // positions match the items'.
    setInsertPolicy(QComboBox::NoInsert);
}

Result<> DataCombo::carrega(Connexio& c, const QString& sql, int columnaLligada, int columnaLlista,
                            const QVariantList& valors)
{
    Result<Cursor> files = c.cursor(sql, valors);
    if (!files) return files.failure();
    const int columnes = files->fila().record().count();
    QList<QVariantList> llegides;
    for (;;) {
        const Result<bool> hiHa = files.value().seguent();
        if (!hiHa) return hiHa.failure();
        if (!*hiHa) break;
        QVariantList row;
        for (int i = 0; i < columnes; ++i)
            row << files->fila().value(i);
        llegides << row;
    }
    // The items change only once every row arrived: a failed read keeps the
    // list as it was.
    const QVariant keep = valor();
    // The value to keep was read with the old column and rows, so it must be taken before these
    // change.
    lligada_ = columnaLligada;
    columnes_ = columnes;
    files_ = std::move(llegides);
    clear();
    for (const QVariantList& row : std::as_const(files_))
        addItem(row.value(columnaLlista).toString());
    // Adding to an empty combo selects its first item; this restores the earlier choice, or leaves
    // the box blank if its value is gone.
    setValor(keep);
    return {};
}

QVariant DataCombo::valor() const
{
    const int i = currentIndex();
    // Typing can leave the index on the former item, so the text must still match it exactly.
    if (i < 0 || i >= files_.size() || itemText(i) != currentText()) return QVariant();
    return files_[i].value(lligada_);
}

QVariant DataCombo::valorColumna(int columna) const
{
    const int i = currentIndex();
    return i >= 0 && i < files_.size() ? files_[i].value(columna) : QVariant();
}

void DataCombo::setValor(const QVariant& v)
{
    for (int i = 0; i < files_.size(); ++i) {
        // A Null selects nothing, even if a row stores Null; among equal values the first row
        // wins.
        if (!v.isNull() && comparaValors(files_[i].value(lligada_), v) == 0) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
    setEditText(QString());
}

bool DataCombo::textCoincideix() const
{
    // This match ignores case, unlike the one in valor(): "abc" matches an item "ABC" here, yet
    // valor() gives Null.
    return findText(currentText(), Qt::MatchFixedString) >= 0;
}

namespace {

// The first or the last row and column the grid shows, in the order it shows them.
int extremVisible(const QHeaderView* h, bool darrer)
{
    const int n = h->count();
    for (int i = 0; i < n; ++i) {
        // Sections may have been moved, so positions are walked as shown: with four and the last
        // hidden, the search from the end tries position 3, then returns the section at 2.
        const int logic = h->logicalIndex(darrer ? n - 1 - i : i);
        if (!h->isSectionHidden(logic)) return logic;
    }
    return -1;
}

// Whether Tab (or Shift+Tab, `endavant` false) goes on to another cell: not
// from the last cell (the first) nor from none.
bool teCellaSeguent(const QTableView* g, bool endavant)
{
    const QModelIndex actual = g->currentIndex();
    if (!actual.isValid()) return false;
    // Both must be at the end to stop: in a plain grid of 3 rows and 2 columns, Tab goes on from
    // row 2, column 0, but not from row 2, column 1.
    return actual.row() != extremVisible(g->verticalHeader(), endavant) ||
           actual.column() != extremVisible(g->horizontalHeader(), endavant);
}

// The view moves between its cells while Tab has one to go to; at either end
// it lets the key move the focus as every other control does.
class SortidaTab : public QObject {
public:
    explicit SortidaTab(QTableView* graella)
        : QObject(graella)
        , graella_(graella)
    {
        setObjectName(QStringLiteral("surtAmbTab"));
        graella->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(event);
            const bool tab =
                tecla->key() == Qt::Key_Tab && !(tecla->modifiers() & Qt::ShiftModifier);
            const bool enrere =
                tecla->key() == Qt::Key_Backtab ||
                (tecla->key() == Qt::Key_Tab && (tecla->modifiers() & Qt::ShiftModifier));
            // Set at each such key, since the current cell or the hidden sections may have changed
            // since the last one.
            if (tab || enrere) graella_->setTabKeyNavigation(teCellaSeguent(graella_, tab));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView* graella_;
};

} // namespace

void SurtAmbTab(QTableView* graella)
{
    // The filter is the grid's child, so its name marks a grid already served and it is deleted
    // with the grid.
    if (!graella->findChild<QObject*>(QStringLiteral("surtAmbTab"), Qt::FindDirectChildrenOnly))
        new SortidaTab(graella);
}
