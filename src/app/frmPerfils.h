#pragma once

#include "app/FinestraAccessos.h"
#include "app/ReglesAccessos.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class RowSet;

// "Perfiles de acceso": the profiles and their rights, one letter per area,
// "E" to write and "L" to read only. A "D" stored by hand shows, and is saved
// again, as "L".
class frmPerfils : public FinestraAccessos {
    Q_OBJECT
public:
    explicit frmPerfils(Sessio& sessio, QWidget* parent = nullptr);

protected:
    bool valida() override;
    Result<> desa() override;
    void onBorrar() override;
    void mostraRegistre() override;

private:
    QWidget* creaCamps();
    QWidget* creaDrets();
    void afegeixDret(QGridLayout* grid, int posicio, int fila, int columna);

    RowSet* perfils_;
    QLineEdit* codi_;
    QLineEdit* descripcio_;
    std::array<QComboBox*, PosicionsAccessos> drets_{};
    QString accessos_; // the rights string checked last
};
