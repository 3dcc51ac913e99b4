#pragma once

#include "contracts/EditorSubRegistre.h"

class QLabel;

// "Límite de siniestros": one claim limit of a contract (`LimitSinistres`),
// numbered after the last limit of the opener's row set.
class frmLimitSinistres : public EditorSubRegistre {
    Q_OBJECT
public:
    explicit frmLimitSinistres(Sessio& sessio, QWidget* parent = nullptr);

protected:
    void buida() override;
    void mostra(const RowSet& fila) override;
    bool valida() override;
    CampsFila claus() override;
    CampsFila camps() override;
    void desada(bool nova) override;

private:
    QLabel* numero_;
    QLineEdit* concepte_;
    QLineEdit* import_;
    Import importLlegit_;
};
