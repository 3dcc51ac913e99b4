#pragma once

#include "contracts/EditorSubRegistre.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;

// "Desglose de Capital": one capital line of a contract (`Capitals`),
// numbered after the last line of the opener's row set.
class frmCapital : public EditorSubRegistre {
    Q_OBJECT
public:
    explicit frmCapital(Sessio& sessio, QWidget* parent = nullptr);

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
    QCheckBox* fix_;
    QCheckBox* acumula_;
    QLineEdit* import_;
    QLineEdit* taxa_;
    QRadioButton* percent_;
    QRadioButton* perMil_;
    Import importLlegit_;
    double taxaLlegida_ = 0;
};
