#pragma once

#include "app/FinestraAccessos.h"

class DataCombo;
class QLineEdit;
class RowSet;
struct UsuariEditat;

// "Definición de Usuarios": the people who may log in, with their profile.
// Passwords are never read back: the two password boxes start empty, a typed
// password is stored as its hash, and an empty box keeps the stored one.
class frmDefUsuaris : public FinestraAccessos {
    Q_OBJECT
public:
    explicit frmDefUsuaris(Sessio& sessio, QWidget* parent = nullptr);

protected:
    bool valida() override;
    Result<> desa() override;
    void onBorrar() override;
    void mostraRegistre() override;

private:
    QWidget* creaCamps();
    UsuariEditat editat() const;

    RowSet* usuaris_;
    QLineEdit* codi_;
    QLineEdit* nom_;
    QLineEdit* contrasenya_;
    QLineEdit* confirmacio_;
    DataCombo* perfil_;
};
