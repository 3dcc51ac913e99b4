#pragma once

#include "foundation/Sessio.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QRadioButton;

// The longest codes the selection dialogs' boxes take.
inline constexpr int LongitudContracte = 26, LongitudCompanyia = 5, LongitudRam = 3;

// The base of the candidate and search dialogs of bordereaux and settlements.
// They have no fields of their own: each starts from the session's selection
// filter state, and "Siguiente Paso" (`cmbSeguent`) runs its checks and, when
// every one passes, writes what the user accepted back into the state with
// `ResultatFiltre` 2. Leaving any other way (`cmbSortir`, the close box,
// Escape) is a cancel: `ResultatFiltre` 0 and nothing else written.
class DialegFiltre : public QDialog {
    Q_OBJECT
public:
    explicit DialegFiltre(Sessio& sessio, QWidget* parent = nullptr);

    // Shows the dialog modally; whether the opener goes on with the state.
    bool mostra();

    void reject() override;

protected:
    // An option pair "Todos"/"Uno" (or "Todas"/"Una") and the box it chooses by.
    struct Tria {
        QRadioButton *tots = nullptr, *un = nullptr;
        QLineEdit* caixa = nullptr;
        QString recordat = {}; // the box's text when it got the focus
        bool triat() const;
        // The box with "Uno", "" with "Todos".
        QString valor() const;
        // "Uno" with the value in the box, or "Todos" when it is blank.
        void posa(const QString& valor);
    };

    Sessio& sessio() const { return sessio_; }
    FiltreSeleccio& filtre() const { return sessio_.filtre; }
    // The dialog's checks in their order; false after the first failure's
    // message, and the dialog stays open.
    virtual bool comprova() = 0;
    // Writes what the user accepted into the state.
    virtual void escriu() = 0;
    // "Siguiente Paso" and the exit, for the dialog to place.
    QWidget* creaBotons();
    // The contract look-up of the settlement and search dialogs: every
    // contract but the pseudo-contract of generic actions. The code chosen.
    std::optional<QString> triaContracteQualsevol();
    // Shows the message of a failed check (error icon); false, for the check
    // to return.
    bool falla(const QString& missatge);
    // Whether a contract of that code exists; false after saying why not.
    bool comprovaCodiContracte(const QString& codi);
    // Whether the statement, whose one placeholder takes `codi`, finds a row
    // (its first column into `trobat`). False after showing `absent` when
    // none does, or the engine's failure when the table cannot be read.
    bool existeix(const QString& sql, const QString& codi, const QString& absent,
                  QVariant* trobat = nullptr);
    // For a dialog that keeps its choices to itself: the selection state's
    // outcome stays as it was, whichever way the dialog is left.
    void deixaEstat() { ambEstat_ = false; }

private:
    void seguent();

    Sessio& sessio_;
    bool ambEstat_ = true;
};
