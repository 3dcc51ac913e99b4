#pragma once

#include "foundation/Numeros.h"
#include "foundation/NumerosDialegs.h"
#include "placement/Calculadores.h"

#include <QDialog>
#include <QHash>
#include <utility>

class QLabel;
class QLineEdit;
class QToolButton;

// What the calculators share: a small dialog of boxes and read-only results
// under their design names, centred when it loads and left by `cmbSortir`.
// It stores nothing. A box that loses the focus shows its number again in its
// format and the window recomputes; a box selects its whole text when it gets
// the focus. An amount too large to hold is told to the user, and the results
// keep what they showed. A data-entry window also takes Enter as Tab and the
// keypad's decimal key as a comma.
class FinestraCalculadora : public QDialog {
    Q_OBJECT
protected:
    // Entrada: Enter moves on and the keypad's decimal key types a comma.
    // Normals: the keys do in a box what they do in any text box.
    enum class Tecles { Entrada, Normals };

    FinestraCalculadora(const char* nom, const QString& titol, Tecles tecles, Dialegs& dialegs,
                        QWidget* parent);

    // `txtFields_<index>`: an amount starting at 0, or a rate starting with
    // `inicial` and taking at most `maxim` typed characters (0: no limit).
    QLineEdit* caixaImport(int index, Contingut contingut);
    QLineEdit* caixaTaxa(int index, double inicial, int maxim = 0);
    // `lblFields_<index>`, empty.
    QLabel* resultat(int index);
    // A caption.
    QLabel* etiqueta(const QString& text);
    QToolButton* botoSortir();
    // A control of the window's own (a date box, an option) under the same
    // keys; a text box among them recomputes when it loses the focus.
    void vigila(QWidget* control);
    // Fits the window to its controls and centres it on the screen.
    void centra();

    // The number a box holds as it shows now; nullopt when it holds none.
    static std::optional<Import> import(const QLineEdit* caixa);
    static std::optional<double> taxa(const QLineEdit* caixa);
    static void mostra(QLabel* resultat, Contingut contingut, Import valor);
    static void mostra(QLabel* resultat, double taxa);

    // The result of a computation of amounts; nullopt, once the user has been
    // told, when an amount is beyond what an Import holds.
    template <class Calcul> auto calcula(Calcul&& calcul) const
    {
        return CalculaImport(dialegs_, std::forward<Calcul>(calcul));
    }

    // A box or date box has lost the focus, after its number was shown again.
    virtual void surt(QLineEdit* caixa) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* caixa(int index, Contingut contingut, const QString& text);

    const Tecles tecles_;
    Dialegs& dialegs_;
    QHash<const QLineEdit*, Contingut> continguts_;
};
