#include "Mides.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTextDocument>
#include <QtMath>

namespace {

// The whole pixels a line of text takes at a font: its characters' advances
// add up in fractions of a pixel.
int avanc(const QFont& font, const QString& text)
{
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

// A box's frame and inner margins around its text, as its own size hint
// counts them: two pixels on each side of the text, then the style's frame;
// and the cursor after the text.
int ampladaCaixa(const QLineEdit* e, int text)
{
    const QMargins m = e->textMargins() + e->contentsMargins();
    QStyleOptionFrame opt;
    opt.initFrom(e);
    QStyle* estil = e->style();
    opt.lineWidth = e->hasFrame() ? estil->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const int cursor = estil->pixelMetric(QStyle::PM_TextCursorWidth, &opt, e);
    const QSize contingut(text + cursor + 4 + m.left() + m.right(), e->fontMetrics().height());
    return estil->sizeFromContents(QStyle::CT_LineEdit, &opt, contingut, e).width();
}

// A label's frame, margins and the indent a framed label keeps from its edge.
int ampladaEtiqueta(const QLabel* l, int text)
{
    const QMargins m = l->contentsMargins();
    int sagnat = qMax(0, l->indent());
    if (l->indent() < 0 && l->frameWidth() > 0)
        sagnat = l->fontMetrics().horizontalAdvance('x') / 2;
    return text + 2 * l->frameWidth() + m.left() + m.right() + 2 * l->margin() + sagnat;
}

// The least width of a column: its heading and its figure, with the margins a
// cell keeps around its text and the grid's line.
int minimaColumna(const QTableView* g, int columna, const QString& mostra, bool negreta = false)
{
    return qMax(qMax(0, g->horizontalHeader()->sectionSizeHint(columna)),
                AmpladaCella(g, mostra, negreta));
}

// Keeps a control as wide as its design and its sample needs whenever its
// font changes: a style sheet's bold or size reaches the control after it is
// made, when it is polished.
class AmpladaControl : public QObject {
public:
    AmpladaControl(QWidget* control, int twips, QString mostra, bool fixa)
        : QObject(control)
        , control_(control)
        , twips_(twips)
        , mostra_(std::move(mostra))
        , fixa_(fixa)
    {
        control->installEventFilter(this);
        aplica();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) aplica();
        return QObject::eventFilter(watched, event);
    }

private:
    void aplica()
    {
        const int text = mostra_.isEmpty() ? 0 : AmpladaPerText(control_, mostra_);
        const int amplada = qMax(Pixels(twips_), text);
        if (fixa_)
            control_->setFixedWidth(amplada);
        else
            control_->setMinimumWidth(amplada);
    }

    QWidget* control_;
    int twips_;
    QString mostra_;
    bool fixa_;
};

// The title bar's text is bold on most desktops, beside the window's icon
// and its three buttons, each about as wide as the bar is high.
int ampladaTitol(const QWidget* finestra)
{
    if (finestra->windowTitle().isEmpty()) return 0;
    QFont font = finestra->font();
    font.setBold(true);
    const int barra = finestra->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, finestra);
    return avanc(font, finestra->windowTitle()) + 4 * qMax(barra, QFontMetrics(font).height());
}

// Widens a window shown narrower than its title, or the frame it stands in
// inside the main window, whenever it is shown or resized or its title or
// font changes. A window whose layout fixes its size keeps it but for the
// width.
class AmpladaFinestra : public QObject {
public:
    explicit AmpladaFinestra(QWidget* finestra)
        : QObject(finestra)
        , finestra_(finestra)
    {
        setObjectName(QStringLiteral("ampladaTitol"));
        finestra->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::WindowTitleChange:
        case QEvent::FontChange:
            aplica();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void aplica()
    {
        if (!finestra_->isVisible()) return;
        auto* sub = qobject_cast<QMdiSubWindow*>(finestra_->parentWidget());
        QWidget* marc = sub ? sub : finestra_;
        const int amplada = ampladaTitol(finestra_);
        if (marc->width() >= amplada) return;
        const QLayout* l = finestra_->layout();
        if (!sub && l && l->sizeConstraint() == QLayout::SetFixedSize)
            finestra_->setFixedWidth(amplada);
        else
            marc->resize(amplada, marc->height());
    }

    QWidget* finestra_;
};

// The grid's least width, set again whenever its columns change.
void ampladaMinimaGraella(QTableView* g)
{
    const QHeaderView* files = g->verticalHeader();
    const int barra = g->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                          ? 0
                          : g->verticalScrollBar()->sizeHint().width();
    g->setMinimumWidth(g->horizontalHeader()->length() +
                       (files->isHidden() ? 0 : files->sizeHint().width()) + barra +
                       2 * g->frameWidth());
}

class Repartiment : public QObject {
public:
    Repartiment(QTableView* graella, RepartimentColumnes regla)
        : QObject(graella)
        , graella_(graella)
        , regla_(std::move(regla))
    {
        graella->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == graella_ && event->type() == QEvent::Resize) aplica();
        return QObject::eventFilter(watched, event);
    }

    void aplica()
    {
        for (const auto& [columna, amplada] : regla_(graella_->width() * 15))
            graella_->setColumnWidth(
                columna, qMax(Pixels(qMax(0, amplada)), minimaColumna(graella_, columna, {})));
    }

private:
    QTableView* graella_;
    RepartimentColumnes regla_;
};

} // namespace

QString MostraCodi(int caracters)
{
    return QString(caracters + 1, '0');
}

int AmpladaPerText(QWidget* control, const QString& text)
{
    // A style sheet's font reaches the control when it is polished.
    control->ensurePolished();
    const int amplada = avanc(control->font(), text);
    if (const auto* e = qobject_cast<const QLineEdit*>(control)) return ampladaCaixa(e, amplada);
    if (const auto* l = qobject_cast<const QLabel*>(control)) return ampladaEtiqueta(l, amplada);
    return amplada;
}

void AmpladaFixa(QWidget* control, int twips, const QString& mostra)
{
    new AmpladaControl(control, twips, mostra, true);
}

void AmpladaMinima(QWidget* control, int twips, const QString& mostra)
{
    new AmpladaControl(control, twips, mostra, false);
}

void AmpladesColumnes(QTableView* graella, const QList<AmpladaColumna>& columnes)
{
    for (int i = 0; i < columnes.size(); ++i)
        graella->setColumnWidth(
            i, qMax(Pixels(columnes[i].twips),
                    minimaColumna(graella, i, columnes[i].mostra, columnes[i].negreta)));
}

void AmpladaMinimaColumnes(QTableView* graella)
{
    QHeaderView* h = graella->horizontalHeader();
    const auto aplica = [graella] { ampladaMinimaGraella(graella); };
    QObject::connect(h, &QHeaderView::sectionResized, graella, aplica);
    QObject::connect(h, &QHeaderView::sectionCountChanged, graella, aplica);
    aplica();
}

void AlcadaMinimaFiles(QTableView* graella, int files)
{
    const QHeaderView* titols = graella->horizontalHeader();
    const int capcalera = titols->isHidden() ? 0 : titols->sizeHint().height();
    const int barra = graella->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                          ? 0
                          : graella->horizontalScrollBar()->sizeHint().height();
    graella->setMinimumHeight(capcalera + files * graella->verticalHeader()->defaultSectionSize() +
                              barra + 2 * graella->frameWidth());
}

void AlcadaLinies(QPlainTextEdit* memo, int linies)
{
    const QMargins m = memo->contentsMargins();
    const int marge = qCeil(2 * memo->document()->documentMargin());
    memo->setFixedHeight(linies * memo->fontMetrics().lineSpacing() + marge + m.top() + m.bottom());
}

int AmpladaCella(const QTableView* graella, const QString& mostra, bool negreta)
{
    if (mostra.isEmpty()) return 0;
    const int marge =
        graella->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, graella) + 1;
    QFont font = graella->font();
    if (negreta) font.setBold(true);
    return avanc(font, mostra) + 2 * marge + (graella->showGrid() ? 1 : 0);
}

int AmpladaCapcalera(const QTableView* graella, const QString& titol)
{
    const QHeaderView* h = graella->horizontalHeader();
    int paraula = 0;
    for (const QString& p : titol.split(' ', Qt::SkipEmptyParts))
        paraula = qMax(paraula, avanc(h->font(), p));
    return paraula + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2;
}

int AlcadaCapcalera(const QTableView* graella, int twips)
{
    const QHeaderView* h = graella->horizontalHeader();
    const QAbstractItemModel* m = graella->model();
    const int marge = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    int alcada = Pixels(twips);
    for (int c = 0; m && c < m->columnCount(); ++c) {
        if (graella->isColumnHidden(c)) continue;
        const QString titol = m->headerData(c, Qt::Horizontal).toString();
        const QRect text = QFontMetrics(h->font()).boundingRect(
            QRect(0, 0, qMax(1, h->sectionSize(c) - marge), 1 << 20), Qt::TextWordWrap, titol);
        alcada = qMax(alcada, text.height() + marge + 2);
    }
    return alcada;
}

void EscalaDisseny::situa(QWidget* control, const QRect& twips)
{
    controls_.append({control, twips});
    control->setGeometry(Pixels(twips.x()), Pixels(twips.y()), Pixels(twips.width()),
                         twips.height() > 0 ? Pixels(twips.height()) : control->height());
}

namespace {

// How much wider and taller than the design a control needs to be at its
// font: a label for its text, a box, a list or a date for its line.
QPair<double, double> escalaControl(QWidget* w, const QRect& twips)
{
    double x = 1, y = 1;
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && twips.width() > 0)
        x = double(AmpladaPerText(l, l->text())) / Pixels(twips.width());
    if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) && twips.height() > 0)
        y = double(w->sizeHint().height()) / Pixels(twips.height());
    return {x, y};
}

} // namespace

QSize EscalaDisseny::aplica()
{
    for (const Situat& s : std::as_const(controls_)) {
        const auto [x, y] = escalaControl(s.control, s.twips);
        x_ = qMax(x_, x);
        y_ = qMax(y_, y);
    }
    // The design keeps a margin of 240 twips around its controls.
    QSize mida(ample(240), qRound(Pixels(240) * y_));
    for (const Situat& s : std::as_const(controls_)) {
        const QRect& r = s.twips;
        const int alt = r.height() > 0 ? qRound(Pixels(r.height()) * y_) : s.control->height();
        s.control->setGeometry(ample(r.x()), qRound(Pixels(r.y()) * y_), ample(r.width()), alt);
        mida = mida.expandedTo(QSize(s.control->geometry().right() + ample(240),
                                     s.control->geometry().bottom() + qRound(Pixels(240) * y_)));
    }
    return mida;
}

int EscalaDisseny::ample(int twips) const
{
    return qRound(Pixels(twips) * x_);
}

void AmpladaTitol(QWidget* finestra)
{
    if (!finestra->findChild<QObject*>(QStringLiteral("ampladaTitol"), Qt::FindDirectChildrenOnly))
        new AmpladaFinestra(finestra);
}

void RepartixColumnes(QTableView* graella, RepartimentColumnes regla)
{
    (new Repartiment(graella, std::move(regla)))->aplica();
}
