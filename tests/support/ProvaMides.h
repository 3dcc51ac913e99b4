#pragma once

#include <QFont>
#include <QStringList>

class QTableView;
class QWidget;

// Whether a shown window gives every text the room it needs at the font in
// use: the labels, buttons, check boxes, options and boxes, the column
// headers and cells of its grids, and no control laid over a neighbour. One
// line for each text that does not fit: its control, its text, the width it
// needs and the width it has.
QStringList TextosRetallats(QWidget& finestra);

// Whether the window's title shows whole in its title bar: the window as
// wide as its title at a bold font, beside its icon and three buttons. One
// line when it does not.
QStringList TitolRetallat(const QWidget& finestra);

// Whether the window, at its least size, fits a screen of 1400 by 900 pixels
// with its title bar and the desktop's panel. One line when it does not.
QStringList NoCapEnPantalla(const QWidget& finestra);

// Whether the shown window stands in the middle of its screen at the size
// it shows at, when it fits the screen. One line when it does not.
QStringList NoCentrada(const QWidget& finestra);

// The columns of a grid that do not show whole within its view, scrolled to
// its left edge: one line for each, with its heading, where it ends and how
// wide the view is.
QStringList ColumnesTallades(QTableView& graella);

// The program's font at a point size for the object's life, then the former
// one again (0 leaves the platform's): what a fixed width hides at the font
// of the offscreen platform shows at a larger desktop font.
class FontProva {
public:
    explicit FontProva(qreal punts);
    ~FontProva();
    FontProva(const FontProva&) = delete;
    FontProva& operator=(const FontProva&) = delete;

private:
    QFont abans_;
};

// The rows of a test run at the platform's font and at a larger one: the
// column "punts" for FontProva and, when given, "tipus", each type at each font.
void FilesFonts(const QStringList& tipus = {});
