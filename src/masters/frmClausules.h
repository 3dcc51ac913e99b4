#pragma once

#include "app/FinestraManteniment.h"

class QLineEdit;
class QToolButton;

// The catalogue of standard contract clauses, with the annex file of each.
// Opened modally from the main menu; hands nothing back.
class frmClausules : public FinestraManteniment {
    Q_OBJECT
public:
    explicit frmClausules(Sessio& sessio, QWidget* parent = nullptr);

    RowSet* dcDadesRS() const { return dades(); }

    // "...": chooses the annex file; a cancelled choice leaves the box as it was.
    void triaAnnex();
    // "V": opens the annex; silent when there is none.
    void veuAnnex();

protected:
    void canviaMode(int mode) override;
    void onAfegir() override;
    void onBorrar() override;
    bool valida() override;
    Result<> desa() override;

private:
    QWidget* creaLiniaAnnex();

    QLineEdit* codi_;
    QLineEdit* descripcio_;
    QLineEdit* annex_;
    QToolButton* cmbCanviaDir_;
    // The row being edited is a new clause, numbered when it is saved.
    bool AltaEnCurs = false;
};
