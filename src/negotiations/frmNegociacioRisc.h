#pragma once

#include "negotiations/RiscNegociacio.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class Sessio;

// The small modal editor of a negotiated risk: a new one (mode 1, risk 0)
// takes the next number at its save; a stored one (mode 2) is renamed,
// deleted while no negotiation uses it, or dropped and recovered with all
// its negotiations at once. The opener reads the database again when it
// closes.
class frmNegociacioRisc : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int TipusTreball MEMBER TipusTreball)
    Q_PROPERTY(int CodiRisc MEMBER CodiRisc)
public:
    explicit frmNegociacioRisc(Sessio& sessio, QWidget* parent = nullptr);

    // 1 add, 2 modify; 2 after a save.
    int TipusTreball = 1;
    // The risk shown; after a new risk's save, its number.
    int CodiRisc = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carrega();
    void MostraEstatRisc();
    void grava();
    void esborra();
    void mata();

    Sessio& s_;
    EstatRisc estat_;
    QLineEdit* txtFields_[2];
    QLabel* lblFields_[2];
    QPushButton* cmbMatar_;
    QToolButton* cmbGravar_;
    QToolButton* cmbBorrar_;
    QToolButton* cmbSortir_;
};
