#pragma once

#include <QDialog>

class Clauer;
class QComboBox;
class QFormLayout;
class QFrame;
class QLineEdit;
class QRadioButton;
class Sessio;
struct EntradesConfig;

// "Configuración restringida": the workstation's data-access settings. The
// settings it accepts reach the connection only when the start-up next builds
// one.
class frmConfig : public QDialog {
    Q_OBJECT
public:
    frmConfig(Sessio& s, Clauer& clauer, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void creaControls();
    QFrame* creaFrameSQL();
    void carrega();
    void triaFitxer(QLineEdit* caixa, const QString& filtre);
    void actualitzaVisibilitat();
    EntradesConfig entrades() const;
    void accepta();

    Sessio& sessio_;
    Clauer& clauer_;
    QComboBox* Tipus_;
    QFormLayout* formulari_;
    QWidget* filaCami_;
    QWidget* filaCamiAccess_;
    QLineEdit* Cami_;
    QLineEdit* CamiAccess_;
    QFrame* frameSQL_;
    QFrame* frameUsuari_;
    QLineEdit* Servidor_;
    QLineEdit* BaseDades_;
    QLineEdit* Usuari_;
    QLineEdit* PasswordServidor_;
    QLineEdit* PasswordServidor2_;
    QRadioButton* optUserName_[2];
};

// The main window's entry: only a user who may write the general configuration
// opens the window; anyone else is told so.
void ObreConfiguracioDesDelMenu(Sessio& s, QWidget* parent);
