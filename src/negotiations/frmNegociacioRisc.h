#pragma once

#include "app/EditorFila.h"
#include "negotiations/RiscNegociacio.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The small modal editor of a negotiated risk: a new one (mode 1, risk 0)
// takes the next number at its save; a stored one (mode 2) is renamed,
// deleted while no negotiation uses it, or dropped and recovered with all
// its negotiations at once. It edits no row of its opener (tDades unused):
// the opener reads the database again when it closes. A name typed and not
// saved is asked about before the window closes.
class frmNegociacioRisc : public EditorFila {
    Q_OBJECT
public:
    explicit frmNegociacioRisc(Sessio& sessio, QWidget* parent = nullptr);

    // The risk shown; after a new risk's save, its number.
    int CodiRisc = 0;

    void onGravar() override;

protected:
    void carrega() override;

private:
    void MostraEstatRisc();
    void esborra();
    void mata();

    EstatRisc estat_;
    QLineEdit* txtFields_[2];
    QLabel* lblFields_[2];
    QPushButton* cmbMatar_;
    QToolButton* cmbGravar_;
    QToolButton* cmbBorrar_;
    QToolButton* cmbSortir_;
};
