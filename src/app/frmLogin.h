#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class Sessio;

// "Control de acceso": identifies the person who uses the program. On success
// the session holds the user's code and the rights of his profile, and the
// window closes; closed any other way it leaves them untouched.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(Sessio& s, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void creaControls();
    void comprova();

    Sessio& sessio_;
    std::optional<quint8> mascara_;
    QLineEdit* txtUserName_;
    QLineEdit* txtPassword_;
};
