#pragma once

#include "app/FinestresPrograma.h"

#include <QObject>

class FormulariLogin;

// The program's windows of the start-up when the launcher showed the login
// before the start-up ran: the start-up's windows and questions that come
// before the login hide it while they are shown, as it would not be there
// yet; the login then takes its check and runs modally, with what was typed.
// While the start-up waits (for the server, another workstation's upgrade,
// another start's creation of the database) the login is on the screen,
// shown again if a question before the wait hid it.
class FinestresLoginAvancat : public FinestresPrograma {
public:
    FinestresLoginAvancat(Clauer& clauer, FormulariLogin& login);
    ~FinestresLoginAvancat() override;
    void mostraLogin(Sessio& s) override;
    // The login, on the screen, whose Cancelar gives the wait up.
    void mentreEspera(Espera& espera) override;

private:
    class AmagaLogin : public QObject {
    public:
        explicit AmagaLogin(FormulariLogin& login)
            : login_(login)
        {
        }
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        FormulariLogin& login_;
    };

    FormulariLogin& login_;
    AmagaLogin amaga_;
};
