#pragma once

#include <QString>
#include <QStyle>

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

// A toolbar button (`cmbGravar`, `cmbSortir`) with its tool tip and picture.
QToolButton* BotoEditor(QWidget* pare, const char* nom, const char* tip,
                        QStyle::StandardPixmap icona);
