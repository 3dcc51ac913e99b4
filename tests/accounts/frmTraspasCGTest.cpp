/*
 * Tests the window that posts bordereaux and collection entries to the accounting database. A test
 * writes the sources and settings first, then opens the window with a fake or real server, types
 * dates, presses Traspassa and compares the dialogs in order. The outcome is read from the stamps
 * on the sources: a completed run stamps both, and a refused or failed one leaves both without.
 * The keyring decides whether a password question comes before everything else.
 */
#include "frmTraspasCGTest.h"

#include "../app/ProvaInici.h"
#include "ProvaComptes.h"
#include "accounts/frmTraspasCG.h"

#include <QTest>

namespace {

const QString TraspasRealitzat = "Traspaso Realizado";
// The user and server named here are the ones creaFontsTraspas stores, so the two must change
// together.
const QString PreguntaContrasenya =
    "Contraseña del usuario dovrel en el servidor de contabilidad sqlcompta:";

// A finalised bordereau and a collection entry of May, for the company code
// "ABC" and the accounting login "dovrel" on "sqlcompta".
void creaFontsTraspas(ProvaTraspas& p)
{
    creaBorderTraspas(p.c(), {1});
    creaLiniaBorderTraspas(p.c(), {1, 1});
    // The last value, 90, is the amount run() expects in the lines of this entry, 90,00 €.
    creaApunt(p.c(), {1, 1, "C", "00001", 1, {}, 0, 90});
    creaLinia(p.c(), {1, 1, "C", "00001"}, Linia{101, "C", "R", 100, 10, 0});
    p.executa("DELETE FROM Configuracio WHERE Parametre LIKE 'Compta%'");
    // No ComptaBD row is written: run() checks that the fake server is then given an empty
    // database name, and adds the row itself when it uses a real one.
    p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES ('ComptaEmpresa', 'ABC'), "
              "('ComptaServidor', 'sqlcompta'), ('ComptaUsuari', 'dovrel')");
}

// Needs three dates, in the order of the boxes: start, end and posting date.
void escriuDatesTraspas(QWidget& w, const QStringList& dates)
{
    for (int i = 0; i < 3; ++i)
        escriuA(w, QString("mtxtFields_%1").arg(i), dates[i]);
}

// Each source is written as its key, an equals sign and its stamp, with a dash where there is
// none.
const QString SenseSegells = "1=- 1/1=-";

} // namespace

void frmTraspasCGTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmTraspasCGTest::loadDates_data()
{
    QTest::addColumn<QDate>("avui");
    QTest::addColumn<QString>("accessos");
    QTest::addColumn<QString>("fins");
    // 10 February lies in the first quarter, so the last one finished ended in the year before.
    QTest::newRow("February") << QDate(2024, 2, 10) << QString(13, 'E') << "31/12/2023";
    // The last day of a quarter still belongs to it: on 30 September the third quarter is not
    // over, and the date proposed is 30 June.
    QTest::newRow("September") << QDate(2024, 9, 30) << QString(13, 'E') << "30/06/2024";
    // On the first day of a quarter the one before already counts, giving 31 March. The L is the
    // eleventh letter, the right to write the transfer.
    QTest::newRow("read only") << QDate(2024, 4, 1) << "EEEEEEEEEELEE"
                               << "31/03/2024";
}

// The whole history up to the end of the last quarter; the run only with
// the right to write the transfer.
void frmTraspasCGTest::loadDates()
{
    QFETCH(QDate, avui);
    QFETCH(QString, accessos);
    QFETCH(QString, fins);
    ProvaTraspas p(accessos);
    // The clock is fixed before the window is built, because the proposed dates are worked out
    // from it.
    p.rellotge.fixa(QDateTime(avui, QTime(9, 0)));
    ClauerProva clauer;
    ServidorComptable servidor;
    frmTraspasCG w(p.sessio, clauer, FabricaFalsa(servidor));
    w.show();
    QCOMPARE(textDe(w, "mtxtFields_0"), "01/01/2000");
    QCOMPARE(textDe(w, "mtxtFields_1"), fins);
    QCOMPARE(textDe(w, "mtxtFields_2"), fins);
    QCOMPARE(activat(w, "Traspassa"), accessos[10] == 'E');
    QVERIFY(activat(w, "Cancelar"));
}

void frmTraspasCGTest::refusals_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("canvi");
    QTest::addColumn<QString>("missatge");
    QTest::addColumn<int>("obertures"); // of the accounting database
    // Valid dates, for the rows whose fault lies elsewhere.
    const QStringList bones{"01/01/2000", "31/05/2024", "31/05/2024"};
    QTest::newRow("first date") << QStringList{"", "31/05/2024", "31/05/2024"} << ""
                                << "Fecha inicial incorrecta" << 0;
    // 31 February does not exist. The empty posting date is wrong too, yet only the end date is
    // reported: the checks stop at the first failure.
    QTest::newRow("last date") << QStringList{"01/01/2000", "31/02/2024", ""} << ""
                               << "Fecha final incorrecta" << 0;
    QTest::newRow("posting date") << QStringList{"01/01/2000", "31/05/2024", "31/13/2024"} << ""
                                  << "Fecha de contabilización incorrecta" << 0;
    QTest::newRow("range reversed") << QStringList{"01/06/2024", "31/05/2024", "31/05/2024"} << ""
                                    << "Fecha inicial mayor que fecha final" << 0;
    // The account has seven digits where the default is eight, since the sources leave
    // ComptaDigits without a row. An account of the wrong length is refused like a missing one.
    QTest::newRow("a company one short")
        << bones << "UPDATE Companyies SET CompteComptable = '4300001' WHERE TipusCia = 'C'"
        << "Es necesario asignar una cuenta contable a TODAS las compañías antes de traspasar a "
           "contabilidad general"
        << 0;
    QTest::newRow("company code of 11")
        << bones
        << "UPDATE Configuracio SET Valor = 'ABCDEFGHIJK' WHERE Parametre = 'ComptaEmpresa'"
        << "El código de empresa no puede tener más de 10 caracteres" << 0;
    // The only row that passes the checks before the connection, so the only one that opens the
    // accounting database.
    QTest::newRow("server unreachable")
        << bones << ""
        << "Ha fallado la conexión con la base de datos de contabilidad\n08001 Servidor inaccesible"
        << 1;
}

// Each refusal with the error icon, the window left open with the dates
// typed and nothing stamped.
void frmTraspasCGTest::refusals()
{
    QFETCH(QStringList, dates);
    QFETCH(QString, canvi);
    QFETCH(QString, missatge);
    QFETCH(int, obertures);
    ProvaTraspas p;
    creaFontsTraspas(p);
    // Runs after the sources are made, as it alters rows written there.
    if (!canvi.isEmpty()) p.executa(canvi);
    ClauerProva clauer;
    // With a password in the keyring no question is asked, so the refusal is the only message.
    clauer.secrets.insert("ComptaPass", "secreta");
    ServidorComptable servidor;
    // The server fails in every row, so a check that let bad input through would show up as an
    // opening too many and a different message.
    servidor.falla = true;
    frmTraspasCG w(p.sessio, clauer, FabricaFalsa(servidor));
    w.show();
    escriuDatesTraspas(w, dates);
    prem(w, "Traspassa");
    QCOMPARE(p.dialegs.texts(), QStringList{missatge});
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    QCOMPARE(servidor.obertures.size(), obertures);
    QVERIFY(w.isVisible());
    QCOMPARE(textDe(w, "mtxtFields_1"), dates[1]);
    QCOMPARE(Segells(p.c()), SenseSegells);
}

void frmTraspasCGTest::run_data()
{
    QTest::addColumn<bool>("fallaConfirma");
    QTest::addColumn<bool>("odbc"); // the PostgreSQL test server through its ODBC driver
    QTest::newRow("completed") << false << false;
    QTest::newRow("accounting commit fails") << true << false;
    QTest::newRow("through ODBC") << false << true;
}

// Every line in a box of its own without icon, the password asked for when
// the keyring keeps none, then the stamps and "Traspaso Realizado"; a
// failing commit shows why, stamps nothing and keeps the window open. The
// posting date, not the end of the period, dates the stamps.
void frmTraspasCGTest::run()
{
    QFETCH(bool, fallaConfirma);
    QFETCH(bool, odbc);
    ProvaTraspas p;
    if (odbc && p.c().motor() != Motor::PostgreSQL) QSKIP("the ODBC server is the PostgreSQL one");
    creaFontsTraspas(p);
    ServidorComptable servidor;
    servidor.fallaConfirma = fallaConfirma;
    FabricaComptabilitat fabrica = FabricaFalsa(servidor);
    QString pregunta = PreguntaContrasenya;
    if (odbc) {
        const QString host = qEnvironmentVariable("DOVREL_PG_HOST");
        const QString usuari = qEnvironmentVariable("DOVREL_PG_USER");
        // The settings must name the real server and user, because the connection is built from
        // them and not from the test's variables.
        p.executa("UPDATE Configuracio SET Valor = ? WHERE Parametre = 'ComptaServidor'", {host});
        p.executa("UPDATE Configuracio SET Valor = ? WHERE Parametre = 'ComptaUsuari'", {usuari});
        // A real server needs a database to open, unlike the fake one.
        p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES ('ComptaBD', 'postgres')");
        fabrica = FabricaComptabilitatOdbc(
            {"PostgreSQL Unicode", "PORT=" + qEnvironmentVariable("DOVREL_PG_PORT")});
        pregunta =
            "Contraseña del usuario " + usuari + " en el servidor de contabilidad " + host + ":";
    }
    ClauerProva clauer;
    // A cancelled password question does not stop the run, which goes on without a password.
    p.dialegs.entrades << std::nullopt;
    frmTraspasCG w(p.sessio, clauer, fabrica);
    w.show();
    // Only the end of the period moves, to take in the entry of May. The posting date keeps its
    // proposed value, 31/03/2024, which is why the stamps below read 31/03/24.
    escriuA(w, "mtxtFields_1", "31/05/2024");
    prem(w, "Traspassa");
    // Two postings of two lines each, and each balances: 90,00 at Haber against 90,00 at Debe.
    // "Nou Assentament" opens a posting and "Seguim assentament" continues it.
    QStringList vistos{pregunta,
                       "Nou Assentament:\n90,00 € al Haber  del compte 43000003\n"
                       "Saldo Tecnico a 31/03/2024",
                       "Seguim assentament:\n90,00 € al Debe  del compte 43000001\n"
                       "Saldo Tecnico a 31/03/2024",
                       "Nou Assentament:\n90,00 € al Debe  del compte 57200001\n",
                       "Seguim assentament:\n90,00 € al Haber  del compte 43000001\n"};
    // The lines are shown before the commit, so a failing commit still comes after all four of
    // them.
    vistos << (fallaConfirma ? "08S01 Conexión perdida" : TraspasRealitzat);
    QCOMPARE(p.dialegs.texts(), vistos);
    // Skips the password question at the start and the closing message at the end; with six
    // messages these are indexes 1 to 4.
    for (qsizetype i = 1; i < vistos.size() - 1; ++i) {
        QCOMPARE(p.dialegs.missatges[i].icona, Dialegs::Icona::Cap);
        QCOMPARE(p.dialegs.missatges[i].botons, Dialegs::Acceptar);
    }
    QCOMPARE(p.dialegs.missatges.last().icona,
             fallaConfirma ? Dialegs::Icona::Error : Dialegs::Icona::Cap);
    QCOMPARE(w.isVisible(), fallaConfirma);
    // "ABC" leaves seven of the ten characters to the number, 0000001, and both sources carry the
    // same stamp. After a failed commit neither has one, so they can be transferred again.
    QCOMPARE(Segells(p.c()),
             fallaConfirma ? SenseSegells : "1=ABC 0000001 31/03/24 1/1=ABC 0000001 31/03/24");
    // The ODBC row never touches the fake server, whose counters would say nothing there.
    if (!odbc) QCOMPARE(servidor.confirmades, fallaConfirma ? 0 : 1);
    // A database never named is none.
    if (!odbc) QCOMPARE(servidor.obertures.value(0).baseDades, QString());
}
