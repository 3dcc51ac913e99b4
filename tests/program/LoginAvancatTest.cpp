#include "LoginAvancatTest.h"

#include "BaseDadesProva.h"
#include "PortProva.h"
#include "ServeisProva.h"
#include "ServidorProva.h"
#include "app/frmLogin.h"
#include "db/SondaServidor.h"
#include "platform/Clauer.h"
#include "program/FinestresLoginAvancat.h"

#include <QLineEdit>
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

// Cancelar pressed on the login while the start-up waits for a server that
// does not answer gives the wait up.
void LoginAvancatTest::cancelGivesUpTheWaitForTheServer()
{
    PortProva mut(PortProva::Mut);
    QVERIFY(mut.ok());
    FormulariLogin login;
    login.show();
    FinestresLoginAvancat finestres(ClauerDelPrograma(), login);
    ParametresConnexio p = ServidorProva("postgres");
    p.servidor = mut.servidor();
    SondaServidor sonda(p);
    finestres.mentreConnecta(sonda);
    QTimer::singleShot(0, &login, [&login] {
        QTest::mouseClick(login.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    const Result<bool> resposta = sonda.espera(std::chrono::minutes(1));
    QVERIFY2(resposta, qPrintable(resposta ? QString() : resposta.failure().message()));
    QVERIFY(!*resposta);
}
