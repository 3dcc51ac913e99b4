#pragma once

#include "contracts/EditorSubRegistre.h"

class CampData;

// "Histórico de Siniestros": the claims of a contract at one date
// (`HistoricSiniestralitat`), one entry per date.
class frmHistSinis : public EditorSubRegistre {
    Q_OBJECT
public:
    explicit frmHistSinis(Sessio& sessio, QWidget* parent = nullptr);

protected:
    void buida() override;
    void mostra(const RowSet& fila) override;
    void protegeixClau(bool protegida) override;
    bool valida() override;
    bool clauLliure() override;
    CampsFila claus() override;
    CampsFila camps() override;

private:
    CampData* data_;
    QLineEdit* import_;
    QLineEdit* estat_;
    QLineEdit* observacions_;
    Import importLlegit_;
};
