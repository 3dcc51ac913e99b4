/*
 * Measures a window with Qt's font and style metrics and answers with one line of text for each
 * problem, so an empty list means that all fits. TextosRetallats walks the window and its visible
 * descendants, hands each to the checker for its type, and gathers the lines in one Informe. The
 * other checks stand alone: title, least size, position and grid columns. FilesFonts supplies the
 * font sizes as test rows, and FontProva applies one of them while it lives.
 */
#include "ProvaMides.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QtMath>

namespace {

// An unnamed control is reported as "label" or by its class name, so that each line says something
// of where to look.
QString nom(const QWidget* w)
{
    if (!w->objectName().isEmpty()) return w->objectName();
    if (qobject_cast<const QLabel*>(w)) return "label";
    return w->metaObject()->className();
}

// Gathers the lines of one run. The checks that compare more than a width write to linies_
// directly.
class Informe {
public:
    void comprova(const QWidget* w, const QString& text, int cal, int te)
    {
        // An exact fit passes: a text of 80 in a room of 80 gives no line, in a room of 79 it
        // does.
        if (cal <= te) return;
        linies_ << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(nom(w), text).arg(cal).arg(te);
    }
    QStringList linies_;
};

// As a line of text is laid out: by the advance of its characters.
int amplada(QString text, const QFont& font)
{
    // The & that marks a shortcut letter takes no room: "&Desar" is measured as "Desar".
    return QFontMetrics(font).horizontalAdvance(text.remove('&'));
}

int marcEstil(const QWidget* w, QStyle::PixelMetric m)
{
    return w->style()->pixelMetric(m, nullptr, w);
}

void etiqueta(Informe& r, const QLabel* l)
{
    // A wrapped or rich text has no single line width to compare, so such labels are left out.
    if (l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text())) return;
    // A negative indent means automatic, and a framed QLabel then keeps half the width of an x.
    // With contents 100 wide, a margin of 2 and an indent of 6, the text has 100 - 4 - 6 = 90.
    int sagnat = qMax(0, l->indent());
    if (l->indent() < 0 && l->frameWidth() > 0)
        sagnat = l->fontMetrics().horizontalAdvance('x') / 2;
    r.comprova(l, l->text(), amplada(l->text(), l->font()),
               l->contentsRect().width() - 2 * l->margin() - sagnat);
}

void boto(Informe& r, const QAbstractButton* b)
{
    if (b->text().isEmpty()) return;
    // An option or a check box needs its mark beside the text: its own hint.
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        r.comprova(b, b->text(), b->sizeHint().width(), b->width());
        return;
    }
    int icona = 0;
    // The icon counts with 4 pixels of gap beside it: a 16 pixel icon and a text of 50 need 70.
    if (!b->icon().isNull() && b->iconSize().width() > 0) icona = b->iconSize().width() + 4;
    const int vora = 2 * marcEstil(b, QStyle::PM_DefaultFrameWidth);
    r.comprova(b, b->text(), amplada(b->text(), b->font()) + icona, b->width() - vora);
}

void caixa(Informe& r, const QLineEdit* e)
{
    // A box that hides what is typed does not draw its text, so the width of that text says
    // nothing.
    if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return;
    const QMargins m = e->textMargins();
    // The box's frame and the two pixels a line edit keeps on each side of its text.
    const int vora = 2 * marcEstil(e, QStyle::PM_DefaultFrameWidth) + 4 + m.left() + m.right();
    r.comprova(e, e->text(), amplada(e->text(), e->font()), e->width() - vora);
}

// A cell or a heading draws its text elided to the room it has.
void elidit(Informe& r, const QWidget* w, const QString& text, const QFont& font, int te)
{
    const QFontMetrics fm(font);
    // elidedText gives the text back unchanged when it fits. If it was cut although its advance is
    // no wider than the room, te + 1 still makes comprova report it: 50 in 50 is written as
    // needing 51.
    if (fm.elidedText(text, Qt::ElideRight, te) != text)
        r.comprova(w, text, qMax(te + 1, fm.horizontalAdvance(text)), te);
}

// A heading whose words wrap takes the lines it needs within the header's height.
void ajustat(Informe& r, const QHeaderView* h, const QString& text, int te, int alt)
{
    // The rectangle is as wide as the column and practically endless in height, so the wrapping
    // alone sets the height. A single word wider than the column cannot wrap, and shows as a width
    // above te.
    const QRect cal = QFontMetrics(h->font()).boundingRect(QRect(0, 0, qMax(1, te), 1 << 20),
                                                           Qt::TextWordWrap, text);
    if (cal.width() > te || cal.height() > alt)
        r.linies_ << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                         .arg(nom(h), text)
                         .arg(cal.width())
                         .arg(cal.height())
                         .arg(te)
                         .arg(alt);
}

void graella(Informe& r, const QTableView* g)
{
    const QAbstractItemModel* m = g->model();
    const QHeaderView* h = g->horizontalHeader();
    if (!m) return;
    // A cell keeps the focus margin plus one pixel on each side of its text: a margin of 2 takes 2
    // * (2 + 1) = 6.
    const int marge = 2 * (marcEstil(g, QStyle::PM_FocusFrameHMargin) + 1);
    for (int col = 0; col < m->columnCount(); ++col) {
        if (g->isColumnHidden(col) || h->sectionSize(col) == 0) continue;
        const QString titol = m->headerData(col, Qt::Horizontal).toString();
        // A heading is drawn elided, as a cell is, within the header's
        // margins; or wrapped, when the header wraps its headings.
        const int vora = 2 * marcEstil(h, QStyle::PM_HeaderMargin);
        const int capcalera = h->sectionSize(col) - vora;
        if (h->isVisible() && (h->defaultAlignment() & Qt::TextWordWrap))
            ajustat(r, h, titol, capcalera, h->height() - vora);
        else if (h->isVisible())
            elidit(r, h, titol, h->font(), capcalera);
        // Only the first 100 rows are measured, which bounds the work on a long grid.
        for (int fila = 0; fila < m->rowCount() && fila < 100; ++fila) {
            const QModelIndex i = m->index(fila, col);
            const QString text = i.data().toString();
            if (text.isEmpty()) continue;
            // A font given by the model for the cell, a bold one for instance, is the one drawn,
            // so it goes before the grid's. The grid line takes one pixel more: a column of 80
            // with a margin of 6 leaves 73.
            const QVariant font = i.data(Qt::FontRole);
            elidit(r, g, text, font.isValid() ? font.value<QFont>() : g->font(),
                   g->columnWidth(col) - (g->showGrid() ? 1 : 0) - marge);
        }
    }
}

// Controls a layout places side by side never cover one another.
void superposats(Informe& r, const QWidget* pare)
{
    // Without a layout the positions are set by hand, and nothing is checked.
    if (!pare->layout()) return;
    QList<const QWidget*> fills;
    for (const QWidget* w : pare->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisible()) fills << w;
    // Starting j after i compares each pair once. Neighbours that only touch, one ending at x 9
    // and the next starting at 10, do not intersect.
    for (int i = 0; i < fills.size(); ++i)
        for (int j = i + 1; j < fills.size(); ++j)
            if (fills[i]->geometry().intersects(fills[j]->geometry()))
                r.linies_ << QStringLiteral("%1 over %2").arg(nom(fills[i]), nom(fills[j]));
}

} // namespace

QStringList TextosRetallats(QWidget& finestra)
{
    Informe r;
    QList<QWidget*> controls = finestra.findChildren<QWidget*>();
    // findChildren leaves out the window itself, which is added so that the controls in its own
    // layout are compared too.
    controls.prepend(&finestra);
    for (QWidget* w : std::as_const(controls)) {
        if (!w->isVisible()) continue;
        // Polishing applies the style and its font, which must be settled before anything is
        // measured.
        w->ensurePolished();
        // The first type that matches picks the text check; superposats runs for every visible
        // widget, whatever its type.
        if (auto* l = qobject_cast<QLabel*>(w))
            etiqueta(r, l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            boto(r, b);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            caixa(r, e);
        else if (auto* g = qobject_cast<QTableView*>(w))
            graella(r, g);
        superposats(r, w);
    }
    return r.linies_;
}

QStringList TitolRetallat(const QWidget& finestra)
{
    QFont font = finestra.font();
    font.setBold(true);
    const int barra =
        qMax(marcEstil(&finestra, QStyle::PM_TitleBarHeight), QFontMetrics(font).height());
    // The icon and the three buttons are each taken as a square of the bar's height: with a bar of
    // 24, a title of 200 needs 200 + 96 = 296.
    const int cal =
        qCeil(QFontMetricsF(font).horizontalAdvance(finestra.windowTitle())) + 4 * barra;
    if (cal <= finestra.width()) return {};
    return {QStringLiteral("title \"%1\": needs %2, has %3")
                .arg(finestra.windowTitle())
                .arg(cal)
                .arg(finestra.width())};
}

QStringList NoCapEnPantalla(const QWidget& finestra)
{
    // A title bar and a panel of the desktop take some 80 pixels of the height.
    const QSize pantalla(1400, 900 - 80);
    // Takes the larger of the layout's least size and the one set on the window, for each
    // dimension apart. The invalid hint of a window without a layout, -1 by -1, thus gives way to
    // the set size.
    const QSize minima = finestra.minimumSizeHint().expandedTo(finestra.minimumSize());
    if (minima.width() <= pantalla.width() && minima.height() <= pantalla.height()) return {};
    return {QStringLiteral("%1: needs %2x%3 of a screen of 1400x900")
                .arg(nom(&finestra))
                .arg(minima.width())
                .arg(minima.height())};
}

QStringList NoCentrada(const QWidget& finestra)
{
    // A window larger than its screen stands where the platform lets it.
    const QRect pantalla = finestra.screen()->geometry();
    if (finestra.frameGeometry().width() > pantalla.width() ||
        finestra.frameGeometry().height() > pantalla.height())
        return {};
    // Within the few pixels of the frame the platform draws around it.
    const QPoint mig = pantalla.center();
    const QPoint centre = finestra.frameGeometry().center();
    // The distance adds both axes: 2 across and 2 down passes, 3 across and 2 down is reported.
    if ((centre - mig).manhattanLength() <= 4) return {};
    return {QStringLiteral("%1 centred at %2,%3 on a screen whose middle is %4,%5")
                .arg(nom(&finestra))
                .arg(centre.x())
                .arg(centre.y())
                .arg(mig.x())
                .arg(mig.y())};
}

QStringList ColumnesTallades(QTableView& graella)
{
    // Column positions shift with the scroll, so the grid goes to its left edge before they are
    // read, and it stays there afterwards.
    graella.horizontalScrollBar()->setValue(0);
    QStringList tallades;
    const int vista = graella.viewport()->width();
    for (int c = 0; graella.model() && c < graella.model()->columnCount(); ++c) {
        // The right edge of the column within the view: one starting at 180 and 60 wide ends at
        // 240, and is reported in a view of 200.
        const int fi = graella.columnViewportPosition(c) + graella.columnWidth(c);
        if (graella.isColumnHidden(c) || fi <= vista) continue;
        tallades << QStringLiteral("\"%1\" ends at %2 of a view of %3")
                        .arg(graella.model()->headerData(c, Qt::Horizontal).toString())
                        .arg(fi)
                        .arg(vista);
    }
    return tallades;
}

FontProva::FontProva(qreal punts)
    : abans_(QApplication::font())
{
    // The former font is already kept by now, so the destructor has one to restore even when
    // nothing was changed here.
    if (punts <= 0) return;
    QFont f = abans_;
    f.setPointSizeF(punts);
    QApplication::setFont(f);
}

FontProva::~FontProva()
{
    QApplication::setFont(abans_);
}

// Belongs in a test's _data function, as it adds columns and rows. Two types give four rows, both
// at 0 points and then both at 11; without types there are two rows, and no "tipus" column to
// fetch.
void FilesFonts(const QStringList& tipus)
{
    QTest::addColumn<qreal>("punts");
    if (!tipus.isEmpty()) QTest::addColumn<QString>("tipus");
    for (const qreal punts : {0.0, 11.0}) {
        const QString font = punts > 0 ? QStringLiteral("%1 points").arg(punts) : "platform's font";
        if (tipus.isEmpty()) QTest::newRow(qPrintable(font)) << punts;
        for (const QString& t : tipus)
            QTest::addRow("%s at %s", qPrintable(t), qPrintable(font)) << punts << t;
    }
}
