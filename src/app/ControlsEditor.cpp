/*
 * Builds the buttons, frames and layout of an editor window and sets up its keyboard use. Two
 * independent walks read the finished layout: one collects the controls in the order they show and
 * chains them for Tab, the other finds each "..." button, looks left along its row for the text
 * box it serves, and pairs them. Pairing leaves a named event filter as a child of the box, and
 * that name is how a later pass knows the box is already served. Both walks need the controls to
 * be in their layouts first.
 */
#include "ControlsEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

QToolButton* BotoEditor(QWidget* pare, const char* nom, const char* tip,
                        QStyle::StandardPixmap icona)
{
    auto* b = ControlAnomenat<QToolButton>(pare, QString::fromLatin1(nom));
    b->setToolTip(QString::fromUtf8(tip));
    b->setIcon(pare->style()->standardIcon(icona));
    b->setIconSize(QSize(28, 28));
    return b;
}

QToolButton* BotoPetit(QWidget* pare, const QString& nom, const QString& text)
{
    auto* b = ControlAnomenat<QToolButton>(pare, nom);
    b->setText(text);
    // Tab reaches it; a click leaves the focus in the box beside it.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

namespace {

// F4 or Alt+Down in a box presses the button of its first picker.
class ObreCercador : public QObject {
public:
    // Being a child of the box, the filter is destroyed with it. The button is only pointed to, so
    // it must exist as long as the box can receive keys.
    ObreCercador(QObject* caixa, QAbstractButton* cercador)
        : QObject(caixa)
        , cercador_(cercador)
    {
        setObjectName(QStringLiteral("obreCercador"));
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const bool obre = (tecla->key() == Qt::Key_F4 && tecla->modifiers() == Qt::NoModifier) ||
                          (tecla->key() == Qt::Key_Down && tecla->modifiers() == Qt::AltModifier);
        // With the button disabled or hidden the key goes on to the box as usual; once it has
        // pressed the button, the box does not see it.
        if (!obre || !cercador_->isEnabled() || !cercador_->isVisible()) return false;
        cercador_->click();
        return true;
    }

private:
    QAbstractButton* cercador_;
};

// Declared ahead because the two overloads call each other: a layout hands over its items, and an
// item that holds a layout comes back here.
void recullControls(QLayout* disposicio, QList<QWidget*>& controls);

// A control, or the controls of a frame, in the order they show.
void recullControls(QLayoutItem* element, QList<QWidget*>& controls)
{
    if (QLayout* interior = element->layout()) return recullControls(interior, controls);
    QWidget* w = element->widget();
    if (!w) return;
    // A widget that takes no focus but has a layout is treated as a frame and entered. A label has
    // neither focus nor layout and drops out, as does a spacer, which has no widget.
    if (w->focusPolicy() == Qt::NoFocus && w->layout())
        recullControls(w->layout(), controls);
    else if (w->focusPolicy() & Qt::TabFocus)
        controls << w;
}

void recullControls(QLayout* disposicio, QList<QWidget*>& controls)
{
    QList<QLayoutItem*> elements;
    for (int i = 0; i < disposicio->count(); ++i)
        elements << disposicio->itemAt(i);
    // A grid's items in rows, each from the left, whatever order they were added in.
    if (auto* graella = qobject_cast<QGridLayout*>(disposicio)) {
        const auto lloc = [graella](QLayoutItem* e) {
            int fila = 0, columna = 0, files = 0, columnes = 0;
            graella->getItemPosition(graella->indexOf(e), &fila, &columna, &files, &columnes);
            return std::pair(fila, columna);
        };
        // Pairs compare by row and then column, so (0, 3) comes before (1, 0); items starting in
        // the same cell keep the order they were added in.
        std::stable_sort(elements.begin(), elements.end(),
                         [&](QLayoutItem* a, QLayoutItem* b) { return lloc(a) < lloc(b); });
    }
    for (QLayoutItem* e : elements)
        recullControls(e, controls);
}

} // namespace

void AparellaCercadors(QWidget* caixa, const QList<QAbstractButton*>& cercadors)
{
    QWidget* anterior = caixa;
    // Each button is placed after the previous one, giving box, "...", "+" rather than every
    // button straight after the box.
    for (QAbstractButton* b : cercadors) {
        b->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(anterior, b);
        anterior = b;
    }
    if (!cercadors.isEmpty()) new ObreCercador(caixa, cercadors.first());
}

namespace {

// The layout among `l` and those within it that places `w` itself.
QLayout* disposicioDe(QLayout* l, const QWidget* w)
{
    // indexOf sees only a layout's direct items, so nested layouts are searched in turn. Widgets
    // are not entered, which is why the caller starts from the layout of the button's own parent.
    if (l->indexOf(w) >= 0) return l;
    for (int i = 0; i < l->count(); ++i)
        if (QLayout* interior = l->itemAt(i)->layout())
            if (QLayout* trobada = disposicioDe(interior, w)) return trobada;
    return nullptr;
}

// The widgets of the row `w` stands in, from the left: a grid's row, or a
// horizontal box; none in a column.
QList<QWidget*> filaDe(QLayout* l, QWidget* w)
{
    QList<QWidget*> fila;
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
        int r = 0, c = 0, files = 0, columnes = 0;
        g->getItemPosition(g->indexOf(w), &r, &c, &files, &columnes);
        // A widget spanning several columns is returned for each of them, hence the check that it
        // is not yet in the row.
        for (int i = 0; i < g->columnCount(); ++i)
            if (QLayoutItem* e = g->itemAtPosition(r, i);
                e && e->widget() && !fila.contains(e->widget()))
                fila << e->widget();
    } else if (auto* b = qobject_cast<QBoxLayout*>(l);
               b && (b->direction() == QBoxLayout::LeftToRight ||
                     b->direction() == QBoxLayout::RightToLeft)) {
        for (int i = 0; i < b->count(); ++i)
            if (QWidget* e = b->itemAt(i)->widget()) fila << e;
    }
    return fila;
}

bool teCercadors(const QWidget* caixa)
{
    return caixa->findChild<QObject*>(QStringLiteral("obreCercador"), Qt::FindDirectChildrenOnly);
}

} // namespace

void AparellaCercadorsAlCostat(QWidget* finestra)
{
    for (QAbstractButton* cerca : finestra->findChildren<QAbstractButton*>()) {
        if (cerca->text() != QLatin1String("...")) continue;
        QLayout* l = cerca->parentWidget() && cerca->parentWidget()->layout()
                         ? disposicioDe(cerca->parentWidget()->layout(), cerca)
                         : nullptr;
        if (!l) continue;
        const QList<QWidget*> fila = filaDe(l, cerca);
        // In a vertical box the row is empty and this is -1; the search to the left then does not
        // run, and the button is skipped for want of a box.
        const qsizetype lloc = fila.indexOf(cerca);
        QWidget* caixa = nullptr;
        // In a row of label, box, "...", "+", the search starts at position 1 and stops at the
        // box; had the label stood between box and button, it would be passed over, as it takes no
        // Tab focus.
        for (qsizetype i = lloc - 1; i >= 0 && !caixa; --i)
            if (fila[i]->focusPolicy() & Qt::TabFocus) caixa = fila[i];
        // The nearest control must itself be a text box: a second "..." in the row meets the first
        // button, already reachable by Tab, and is left to the pairing that included it.
        if (!qobject_cast<QLineEdit*>(caixa) || teCercadors(caixa)) continue;
        QList<QAbstractButton*> cercadors{cerca};
        for (qsizetype i = lloc + 1; i < fila.size(); ++i) {
            auto* b = qobject_cast<QAbstractButton*>(fila[i]);
            // The first widget that is not a button ends the group, so buttons belonging to a
            // later box in the row are not taken.
            if (!b) break;
            cercadors << b;
        }
        AparellaCercadors(caixa, cercadors);
    }
}

void TabulacioSegonsDisposicio(QWidget* finestra)
{
    QList<QWidget*> controls;
    if (finestra->layout()) recullControls(finestra->layout(), controls);
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void DisposaEditor(QWidget* finestra, QLayout* controls, QToolButton* gravar, QToolButton* sortir)
{
    auto* botons = new QHBoxLayout;
    botons->addStretch();
    botons->addWidget(gravar);
    botons->addWidget(sortir);
    // Constructing it on the window installs it as the window's layout, so the window must not
    // have one yet; the two inner layouts then belong to it.
    auto* tot = new QVBoxLayout(finestra);
    tot->addLayout(controls);
    tot->addLayout(botons);
}

QGroupBox* Marc(QWidget* pare, const QString& titol, QLayout* contingut)
{
    auto* g = new QGroupBox(titol, pare);
    // Qt moves the widgets in the layout under the frame, so their parent becomes the frame, even
    // if they were created on the window.
    g->setLayout(contingut);
    return g;
}

QPushButton* Boto(QWidget* pare, const QString& nom, const QString& text, const QString& tip)
{
    auto* b = Anomena(new QPushButton(text, pare), nom);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}
