#pragma once

#include "platform/Result.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

class Connexio;
class QTableView;

// The masked date box: typed and shown dd/mm/yyyy. Entering it, by Tab or
// by a click, selects its whole text, so that a date typed replaces the one
// it held instead of overwriting it from wherever the cursor fell: the first
// click after it took the focus (the click that gave it, or one into a box
// that Tab or a new record gave it to) places no cursor, nor does the mouse
// moving while that button is down. A later click, or one once something
// was typed, places the cursor to mend one digit.
class CampData : public QLineEdit {
    Q_OBJECT
public:
    explicit CampData(QWidget* parent = nullptr);
    bool buit() const;  // nothing typed
    QDate data() const; // invalid when empty or not a date
    void setData(const QDate& d);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The box took the focus and no key or click has been taken since.
    bool entrant_ = false;
};

// The multi-line box (a memo): Tab moves on as in every other box, so that
// no tab character is stored; Ctrl+Enter breaks a line (EnterComTab).
class CampMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CampMemo(QWidget* parent = nullptr);
};

// A combo whose items come from a query: one column is stored, another shown.
class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    // Columns are 0-based positions in the query.
    Result<> carrega(Connexio& c, const QString& sql, int columnaLligada = 0, int columnaLlista = 1,
                 const QVariantList& valors = {});
    QVariant valor() const; // the stored column of the chosen item; Null when none
    void setValor(const QVariant& v);
    // Whether the typed text is the shown text of one of the items.
    bool textCoincideix() const;
    int columnes() const { return columnes_; }
    QVariant valorColumna(int columna) const; // of the chosen item

private:
    QList<QVariantList> files_;
    int lligada_ = 0;
    int columnes_ = 0;
};

// Tab moves from cell to cell of a grid, as in a sheet, and past its last
// cell on to the window's next control; Shift+Tab before its first cell goes
// back to the control before the grid. A grid with no current cell is left at
// once. Once for each grid; a second call does nothing.
void SurtAmbTab(QTableView* graella);
