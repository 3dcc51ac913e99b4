#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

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

// The grid at least as high as its heading and `files` rows need at its font,
// with room for a horizontal scroll bar: a layout short of height never
// squeezes it down to a line.
void AlcadaMinimaFiles(QTableView* graella, int files);

// Columns that share out the grid's width as the design does: `regla` takes
// the grid's width and gives (column, width) pairs, all in twips. They are
// set again whenever the grid is resized, never narrower than their headings:
// a small screen scrolls the grid instead of cutting them.
using RepartimentColumnes = std::function<QList<QPair<int, int>>(int amplada)>;
void RepartixColumnes(QTableView* graella, RepartimentColumnes regla);
