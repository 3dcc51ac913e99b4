#include "LoginAvancatTest.h"

#include "BaseDadesProva.h"
#include "PortProva.h"
#include "ServeisProva.h"
#include "ServidorProva.h"
#include "app/frmLogin.h"
#include "db/SondaServidor.h"
#include "platform/Clauer.h"
#include "platform/Espera.h"
#include "program/FinestresLoginAvancat.h"
#include "upgrade/Bloqueig.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The login as the launcher shows it, with the test database's ADMIN typed.
struct LoginMostrat {
    BaseDadesProva db;
    ServeisProva s;
    FormulariLogin login;

    LoginMostrat()
    {
        s.sessio.ConnexioBD = db.altra();
        login.show();
        QTest::keyClicks(login.findChild<QLineEdit*>("txtUserName"), "admin");
        QTest::keyClicks(login.findChild<QLineEdit*>("txtPassword"), "admin");
    }

    void prem(const char* boto)
    {
        QTest::mouseClick(login.findChild<QPushButton*>(boto), Qt::LeftButton);
    }

    // Its modal run, which a window left open would never end.
    int executa()
    {
        QTimer::singleShot(10000, &login, [this] { login.done(-1); });
        return login.exec();
    }
};

} // namespace

void LoginAvancatTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Aceptar pressed while the office still loads is checked once the login has
// its check, within its modal run.
void LoginAvancatTest::pressBeforeTheCheckIsCheckedOnceGiven()
{
    LoginMostrat l;
    l.prem("cmdOK");
    QVERIFY(l.login.isVisible());
    LligaLogin(l.login, l.s.sessio);
    QVERIFY(l.s.sessio.AccessosPerfil.isEmpty());
    QCOMPARE(l.executa(), int(QDialog::Accepted));
    QCOMPARE(l.s.sessio.CodiUsuariActual, "ADMIN");
    QCOMPARE(l.s.sessio.AccessosPerfil, QString(13, 'E'));
    QVERIFY(l.s.dialegs.missatges.isEmpty());
}

// A window of the start-up before the login hides the login, which shows
// again, with what was typed, when the start-up asks for it.
void LoginAvancatTest::windowsBeforeTheLoginHideIt()
{
    LoginMostrat l;
    FinestresLoginAvancat finestres(ClauerDelPrograma(), l.login);
    {
        QDialog abans;
        abans.show();
        QVERIFY(!l.login.isVisible());
    }
    bool visible = false;
    QTimer::singleShot(0, &l.login, [&] {
        visible = l.login.isVisible();
        l.prem("cmdOK");
    });
    finestres.mostraLogin(l.s.sessio);
    QVERIFY(visible);
    QCOMPARE(l.login.result(), int(QDialog::Accepted));
    QCOMPARE(l.s.sessio.CodiUsuariActual, "ADMIN");
}

void LoginAvancatTest::cancelGivesUpTheWaitForTheServer_data()
{
    QTest::addColumn<bool>("pregunta");
    QTest::newRow("the login still shown") << false;
    // The server's password, asked when the keyring holds none, hid it.
    QTest::newRow("after a question") << true;
}

// While the start-up waits for a server that does not answer the login is
// on the screen, and Cancelar pressed on it gives the wait up.
void LoginAvancatTest::cancelGivesUpTheWaitForTheServer()
{
    QFETCH(bool, pregunta);
    PortProva mut(PortProva::Mut);
    QVERIFY(mut.ok());
    FormulariLogin login;
    login.show();
    FinestresLoginAvancat finestres(ClauerDelPrograma(), login);
    if (pregunta) {
        QDialog contrasenya;
        contrasenya.show();
    }
    ParametresConnexio p = ServidorProva("postgres");
    p.servidor = mut.servidor();
    SondaServidor sonda(p);
    finestres.mentreEspera(sonda);
    bool visible = false;
    QTimer::singleShot(0, &login, [&] {
        visible = login.isVisible();
        QTest::mouseClick(login.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    const Result<bool> resposta = sonda.espera(std::chrono::minutes(1));
    QVERIFY(visible);
    QVERIFY2(resposta, qPrintable(resposta ? QString() : resposta.failure().message()));
    QVERIFY(!*resposta);
}

// Without the login (the command line asks for the data-access window
// alone) a window of its own, with Cancelar, is on the screen while the
// server is waited for, and goes with the wait.
void LoginAvancatTest::waitWindowWithoutTheLogin()
{
    PortProva mut(PortProva::Mut);
    QVERIFY(mut.ok());
    FinestresPrograma finestres(ClauerDelPrograma());
    ParametresConnexio p = ServidorProva("postgres");
    p.servidor = mut.servidor();
    QPointer<QWidget> espera;
    {
        SondaServidor sonda(p);
        finestres.mentreEspera(sonda);
        QTimer::singleShot(0, &sonda, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "frmEspera" && w->isVisible()) espera = w;
            if (espera)
                QTest::mouseClick(espera->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        const Result<bool> resposta = sonda.espera(std::chrono::minutes(1));
        QVERIFY(espera);
        QVERIFY2(resposta, qPrintable(resposta ? QString() : resposta.failure().message()));
        QVERIFY(!*resposta);
    }
    QVERIFY(!espera || !espera->isVisible());
}

// Through the wait for another workstation's upgrade the login is on the
// screen, again after a question hid it, and Cancelar pressed on it gives
// the wait up.
void LoginAvancatTest::cancelGivesUpTheWaitForAnUpgrade()
{
    BaseDadesProva db;
    auto altra = db.altra();
    BloqueigActualitzacio seu(*altra);
    const Result<bool> presSeu = seu.pren(std::chrono::milliseconds(0));
    QVERIFY(presSeu && *presSeu);
    FormulariLogin login;
    login.show();
    FinestresLoginAvancat finestres(ClauerDelPrograma(), login);
    {
        QDialog pregunta;
        pregunta.show();
    }
    QVERIFY(!login.isVisible());
    Espera espera("Esperando", [&finestres](Espera& e) { finestres.mentreEspera(e); });
    bool visible = false;
    QTimer::singleShot(500, &login, [&] {
        visible = login.isVisible();
        QTest::mouseClick(login.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    BloqueigActualitzacio meu(db.connexio());
    const Result<bool> pres = meu.pren(std::chrono::minutes(1), &espera);
    QVERIFY(visible);
    QVERIFY2(pres, qPrintable(pres ? QString() : pres.failure().message()));
    QVERIFY(!*pres);
    QVERIFY(espera.cancelada());
}
