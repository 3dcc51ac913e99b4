#pragma once

#include "placement/Calculadores.h"

#include <QDialog>
#include <QHash>
#include <array>

class QLabel;
class QLineEdit;
class QToolButton;

// What the calculators share: a small dialog of boxes and read-only results
// under their design names, centred when it loads and left by `cmbSortir`.
// It stores nothing. A box that loses the focus shows its number again in its
// format and the window recomputes; a box selects its whole text when it gets
// the focus. A data-entry window also takes Enter as Tab and the keypad's
// decimal key as a comma.
class FinestraCalculadora : public QDialog {
    Q_OBJECT
protected:
    // Entrada: Enter moves on and the keypad's decimal key types a comma.
    // Normals: the keys do in a box what they do in any text box.
    enum class Tecles { Entrada, Normals };

    FinestraCalculadora(const char* nom, const QString& titol, Tecles tecles, QWidget* parent);

    // `txtFields_<index>`, starting with `inicial` and taking at most `maxim`
    // typed characters (0: no limit).
    QLineEdit* caixa(int index, Contingut contingut, double inicial, int maxim = 0);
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
    std::optional<double> valor(const QLineEdit* caixa) const;
    // The numbers of the boxes in their order, when every one holds one.
    template <std::size_t N>
    std::optional<std::array<double, N>> valors(const std::array<QLineEdit*, N>& caixes) const
    {
        std::array<double, N> x{};
        for (std::size_t i = 0; i < N; ++i) {
            const std::optional<double> v = valor(caixes[i]);
            if (!v) return std::nullopt;
            x[i] = *v;
        }
        return x;
    }
    static void mostra(QLabel* resultat, Contingut contingut, double valor);

    // A box or date box has lost the focus, after its number was shown again.
    virtual void surt(QLineEdit* caixa) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Tecles tecles_;
    QHash<const QLineEdit*, Contingut> continguts_;
};
