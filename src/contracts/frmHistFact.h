#pragma once

#include "contracts/EditorSubRegistre.h"

// "Histórico de facturación": what a contract billed in one year
// (`HistoricFacturacio`), one entry per year.
class frmHistFact : public EditorSubRegistre {
    Q_OBJECT
public:
    explicit frmHistFact(Sessio& sessio, QWidget* parent = nullptr);

protected:
    void buida() override;
    void mostra(const RowSet& fila) override;
    void protegeixClau(bool protegida) override;
    bool valida() override;
    bool clauLliure() override;
    CampsFila claus() override;
    CampsFila camps() override;

private:
    QLineEdit* any_;
    QLineEdit* import_;
    int anyLlegit_ = 0;
    Import importLlegit_;
};
