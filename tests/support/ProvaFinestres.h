#pragma once

#include "app/Finestres.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// Driving a window by its controls' names, as the user would.

// Clicks a button of the window by its name.
void prem(QWidget& w, const QString& boto);
// Types into a box, replacing its text.
void escriuA(QWidget& w, const QString& caixa, const QString& text);
// The same, typing each decimal comma with the numeric keypad's decimal key.
void escriuAmbTeclat(QWidget& w, const QString& caixa, const QString& text);
// The text of a box or a label, as shown.
QString textDe(QWidget& w, const QString& caixa);
// Whether a control of the window is enabled.
bool activat(QWidget& w, const QString& control);
// Tells the control it lost the focus, as when the user leaves it.
void surtDe(QWidget& w, const QString& control);
// Double-clicks a line of a grid, standing on it first as the user does.
void dobleClicFila(QWidget& w, const QString& graella, int fila, int columna = 0);
// Double-clicks a grid's column heading.
void dobleClicTitol(QWidget& w, const QString& graella, int columna);
// The keyboard alone: Tab from the control that has the focus until `nom`
// has it; fails the test when Tab never gets there.
void tabulaFins(QWidget& w, const QString& nom);
// The names of the controls Tab goes through from `primer`, once round the
// window, keeping those of `noms` in the order they are met.
QStringList ordreTabulacio(QWidget& w, const QString& primer, const QStringList& noms);
// Shows the window and makes it the active one, where the keyboard types:
// whether it became active.
bool mostraActiva(QWidget& w);
// The name of the control that has the keyboard's focus; empty for none.
QString nomEnfocat();
// Puts each text into its control (name, text, name, text, …): a box as
// typed, a memo whole, a list's item of that text chosen; then gives the
// focus to the control `lluny` and clicks "cmbGravar". The name of the
// control that has the focus afterwards.
QString enfocatEnDesar(QWidget& w, const QStringList& escrits, const QString& lluny);
// Runs `accio` on the modal window that the next step opens, once it shows.
void alObrirModal(std::function<void(QWidget*)> accio);

// While it lives, records every opening of that kind, in order, before the
// window opens as it would without it: a test reads what the opener handed
// the window from the opening itself.
template <class Obertura> class OberturesVistes {
public:
    OberturesVistes()
        : anterior_(Finestres::obridor<Obertura>())
    {
        Finestres::registra<Obertura>([this](Sessio& s, QWidget* pare, const Obertura& o) {
            vistes_.append(o);
            if (anterior_)
                anterior_(s, pare, o);
            else
                Finestres::obrePendent(Obertura::Nom, pare);
        });
    }
    ~OberturesVistes() { Finestres::registra<Obertura>(anterior_); }
    OberturesVistes(const OberturesVistes&) = delete;
    OberturesVistes& operator=(const OberturesVistes&) = delete;

    const QList<Obertura>& vistes() const { return vistes_; }

private:
    Finestres::Obridor<Obertura> anterior_;
    QList<Obertura> vistes_;
};
