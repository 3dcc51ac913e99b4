#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStyle>

class QAbstractButton;
class QGroupBox;
class QLayout;
class QPushButton;
class QToolButton;
class QWidget;

// The controls of a small editor window, each under its design name so that
// the tests find it.

// A new control of the window named `nom`.
template <class T> T* ControlAnomenat(QWidget* pare, const QString& nom)
{
    auto* w = new T(pare);
    w->setObjectName(nom);
    return w;
}

// A control made elsewhere, given its design name.
template <class T> T* Anomena(T* w, const QString& nom)
{
    w->setObjectName(nom);
    return w;
}

// Where `control` stands among a window's boxes of one kind, or -1. Such a
// list may keep an empty slot where the design puts a control of another
// kind (the memo among the text boxes), and a control of another kind, or
// none, must not be taken for that slot.
template <class T> int PosicioCaixa(const QList<T*>& caixes, const QObject* control)
{
    const T* caixa = qobject_cast<const T*>(control);
    return caixa ? int(caixes.indexOf(caixa)) : -1;
}

// A frame titled `titol` around `contingut`.
QGroupBox* Marc(QWidget* pare, const QString& titol, QLayout* contingut);

// A push button under its design name, that Enter in a box does not press.
QPushButton* Boto(QWidget* pare, const QString& nom, const QString& text, const QString& tip = {});

// A small button beside a box ("..." opens a list): Tab reaches it, and a
// click leaves the focus in the box.
QToolButton* BotoPetit(QWidget* pare, const QString& nom, const QString& text);

// The buttons beside a box that open its pickers (the list "...", then the
// table "+"), reached from the keyboard: Tab goes from the box to each, and
// F4 or Alt+Down in the box opens the first, as they open a drop-down list.
void AparellaCercadors(QWidget* caixa, const QList<QAbstractButton*>& cercadors);
// The same for every "..." button of the window laid out in a row just after
// a box (past labels only), with the buttons that follow it in that row: a
// box whose pickers were paired already keeps them.
void AparellaCercadorsAlCostat(QWidget* finestra);

// Tab goes through the window's controls in the order its layout shows
// them: rows from the top, each from the left, a frame's controls where the
// frame stands.
void TabulacioSegonsDisposicio(QWidget* finestra);

// The window's whole layout: its controls above, and the save and exit
// buttons along the bottom at the right.
void DisposaEditor(QWidget* finestra, QLayout* controls, QToolButton* gravar, QToolButton* sortir);

// A toolbar button (`cmbGravar`, `cmbSortir`) with its tool tip and picture.
QToolButton* BotoEditor(QWidget* pare, const char* nom, const char* tip,
                        QStyle::StandardPixmap icona);
