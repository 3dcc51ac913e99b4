#pragma once

#include <QList>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QPlainTextEdit;
class QTableView;
class QWidget;

// Widths from the texts a control shows, at the font it shows them in. A
// design width stays the least a control takes: a larger desktop font widens
// the control, never cuts its text or lays it over its neighbour.

// Design measures are twips: fifteen to a pixel of a screen at 96 dots per inch.
constexpr int Pixels(int twips)
{
    return twips / 15;
}

// The widest value of a kind that a box, a display or a column is sized for.
inline const QString MostraImport = QStringLiteral("-99.999.999,99 €");
inline const QString MostraTaxa = QStringLiteral("100,0000");
inline const QString MostraData = QStringLiteral("00/00/0000");
inline const QString MostraDataCurta = QStringLiteral("00/00/00");
// A contract's code: branch, number, year, renewal and type.
inline const QString MostraContracte = QStringLiteral("MAD-INC/0000000/00/00-FQS");
// A code of `caracters` characters, with room for the cursor after it.
QString MostraCodi(int caracters);

// The width `control` needs to show `text` whole at its font, with its frame
// and margins: a box, a display or label, or anything else by its text alone.
int AmpladaPerText(QWidget* control, const QString& text);

// The control `twips` wide, or as wide as `mostra` needs when that is more,
// at whatever font it is given later. Fixed: the row it stands in keeps its
// design. Once for each control.
void AmpladaFixa(QWidget* control, int twips, const QString& mostra = {});
// The same as its least width: the layout may give it more.
void AmpladaMinima(QWidget* control, int twips, const QString& mostra = {});

// A column of a grid: its design width and, for a column of figures, the
// widest figure it shows, in bold where the column's cells are.
struct AmpladaColumna {
    AmpladaColumna(int twips, QString mostra = {}, bool negreta = false)
        : twips(twips)
        , mostra(std::move(mostra))
        , negreta(negreta)
    {
    }
    int twips;
    QString mostra;
    bool negreta;
};

// The grid's columns, from the first, at their design widths, each widened
// to its heading and its figure at the grid's font.
void AmpladesColumnes(QTableView* graella, const QList<AmpladaColumna>& columnes);

// The grid at least as wide as the columns it shows, with its frame and a
// vertical scroll bar: a layout short of width never hides a column behind
// the grid's edge. Kept as its columns change width, show or hide.
void AmpladaMinimaColumnes(QTableView* graella);

// The grid at least as high as its heading and `files` rows need at its font,
// with room for a horizontal scroll bar: a layout short of height never
// squeezes it down to a line.
void AlcadaMinimaFiles(QTableView* graella, int files);
// A memo as high as `linies` lines of its font, with its frame and margins:
// a window's room below it goes to what grows with the window.
void AlcadaLinies(QPlainTextEdit* memo, int linies);
// The least width of a grid's cell that shows `mostra` whole: the text at
// the grid's font (bold when `negreta`), the margins a cell keeps around it
// and the grid's line.
int AmpladaCella(const QTableView* graella, const QString& mostra, bool negreta = false);
// The least width of a heading whose words wrap onto several lines: its
// widest word at the header's font, with the header's margins.
int AmpladaCapcalera(const QTableView* graella, const QString& titol);
// The height the grid's header needs for every heading at the widths its
// columns have, wrapped; never less than `twips`.
int AlcadaCapcalera(const QTableView* graella, int twips);

// A window shown as wide as its title needs, whatever title it takes later
// and however it is resized: a window manager cuts the title of a narrower
// window in its middle ("Configuraci…ontabilidad"). Once for each window; a
// second call does nothing.
void AmpladaTitol(QWidget* finestra);

// The controls of a window laid out by its design's coordinates (twips),
// placed at the font in use: every measure grows alike, across as much as
// the widest label needs for its text and down as much as the tallest line
// of a box needs, so that each text keeps the room the design gave it and
// no control comes over another.
class EscalaDisseny {
public:
    // Places `control` at the design's rectangle; a height of 0 keeps the
    // control's own (a check box's, a list's).
    void situa(QWidget* control, const QRect& twips);
    // Places every control again at the scale its texts need, and gives back
    // the size they take with the design's margin to the right and below.
    QSize aplica();
    // A design width at that scale, in pixels.
    int ample(int twips) const;

private:
    struct Situat {
        QWidget* control;
        QRect twips;
    };
    QList<Situat> controls_;
    double x_ = 1, y_ = 1;
};

// Columns that share out the grid's width as the design does: `regla` takes
// the grid's width and gives (column, width) pairs, all in twips. They are
// set again whenever the grid is resized, never narrower than their headings:
// a small screen scrolls the grid instead of cutting them.
using RepartimentColumnes = std::function<QList<QPair<int, int>>(int amplada)>;
void RepartixColumnes(QTableView* graella, RepartimentColumnes regla);
