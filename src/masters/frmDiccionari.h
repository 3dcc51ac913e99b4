#pragma once

#include "app/FinestraManteniment.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The dictionary's concepts: the attributes a contract can carry, each with
// its kind of value and, for a list, the values it offers. Opened modally
// from the main menu; hands nothing back.
class frmDiccionari : public FinestraManteniment {
    Q_OBJECT
public:
    explicit frmDiccionari(Sessio& sessio, QWidget* parent = nullptr);

    RowSet* datDiccionariRS() const { return dades(); }

protected:
    void canviaMode(int mode) override;
    void onBorrar() override;
    bool valida() override;
    Result<> desa() override;
    void mostraRegistre() override;

private:
    void mostraLlista();

    QLineEdit* codi_;
    QLineEdit* descripcio_;
    QComboBox* tipus_;
    QLabel* lblLlista_;
    QPlainTextEdit* llista_;
};
