#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

// The controls of "Control de acceso", without the check that needs the
// database: the launcher shows them before the rest of the program has
// loaded, so that the person types while it loads, and the check is given
// later (LligaLogin). Aceptar pressed before the check is there runs it as
// soon as it is given.
class FormulariLogin : public QDialog {
public:
    explicit FormulariLogin(QWidget* parent = nullptr);

    void enAcceptar(std::function<void()> comprova);
    QString usuari() const;
    QString password() const;
    // After a failed check: both boxes emptied, the user's code to be typed again.
    void tornaAComencar();

protected:
    void showEvent(QShowEvent* event) override;
    // Enter in the password box presses Aceptar at once; elsewhere it moves
    // on as Tab does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creaControls();
    void accepta();

    QLineEdit* txtUserName_;
    QLineEdit* txtPassword_;
    std::function<void()> comprova_;
    bool acceptatAbans_ = false;
};
