/*
 * Checks the notices a user gets once the manager of a risk has seen that user's changes. The
 * tests fill Negociacions and HistoricModificacions through one connection and call
 * InformaCanvisVistos, or CanvisVistosMarcats directly. They then compare the dialogs recorded
 * with the history rows whose Informada has become 1, because telling the user and marking the
 * rows have to agree.
 */
#include "AvisosCanvisTest.h"

#include "FallesProva.h"
#include "ProvaInici.h"
#include "app/AvisosCanvis.h"

#include <QSqlQuery>
#include <QTest>

namespace {

void negociacio(Connexio& c, const QString& codi, const QString& risc)
{
    ExecutaSQL(c, "INSERT INTO Negociacions (Codi, NomRisc) VALUES (?, ?)", {codi, risc});
}

// A history row of `usuari`; `vista` 0 stands for a row nobody has marked.
void canvi(Connexio& c, const QString& usuari, const QString& taula, const QString& codi,
           const QString& camp, int vista)
{
    // A vista of 0 is stored as NULL, so an unmarked row differs from one holding a number.
    // Informada is left out and keeps the column's default.
    ExecutaSQL(c,
               "INSERT INTO HistoricModificacions (NomTaula, ValorClau1, DataModificacio, "
               "NomCampModificat, CodiUsuari, Vista) VALUES (?, ?, ?, ?, ?, ?)",
               {taula, codi, QDateTime(QDate(2024, 5, 1), QTime(9, 0)), camp, usuari,
                vista ? QVariant(vista) : QVariant()});
}

QStringList informades(Connexio& c)
{
    // Joins table, key, field and user, as in NegociacionsColocacio:N1:NomCia:PERE, so one
    // comparison covers all four. Ordering by id keeps the result stable.
    QSqlQuery q =
        ConsultaProva(c, "SELECT NomTaula || ':' || ValorClau1 || ':' || NomCampModificat || ':' "
                         "|| CodiUsuari FROM HistoricModificacions WHERE Informada = 1 "
                         "ORDER BY id");
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString avis(const QString& risc)
{
    return "El gestor de la cuenta " + risc + " ha visto las modificaciones hechas por Ud.";
}

} // namespace

void AvisosCanvisTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void AvisosCanvisTest::oncePerRiskAndOnlyTheRowsFound()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    negociacio(c, "N1", "Risc A");
    negociacio(c, "N2", "Risc A");
    negociacio(c, "N3", "Risc B");
    // Of these seven rows three are to be marked. DataAccio, the row not yet seen, the Contractes
    // row and ANNA's row must stay as they are.
    canvi(c, "PERE", "NegociacionsColocacio", "N1", "Participacio", 1);
    canvi(c, "PERE", "NegociacionsColocacio", "N2", "NomCia", 1);
    canvi(c, "PERE", "NegociacionsAccions", "N3", "DescripcioAccio", 1);
    canvi(c, "PERE", "NegociacionsAccions", "N3", "DataAccio", 1);
    canvi(c, "PERE", "NegociacionsColocacio", "N3", "NomCia", 0);
    canvi(c, "PERE", "Contractes", "N1", "NomRisc", 1);
    canvi(c, "ANNA", "NegociacionsColocacio", "N1", "NomCia", 1);
    ServeisProva s;
    s.sessio.ConnexioBD = db.altra();
    s.sessio.CodiUsuariActual = "PERE";
    InformaCanvisVistos(s.sessio);
    // N1 and N2 both lead to Risc A, so their two rows give a single notice; N3 gives the one for
    // Risc B.
    QCOMPARE(s.dialegs.texts(), QStringList({avis("Risc A"), avis("Risc B")}));
    QCOMPARE(s.dialegs.missatges.first().icona, Dialegs::Icona::Informacio);
    QCOMPARE(informades(c), QStringList({"NegociacionsColocacio:N1:Participacio:PERE",
                                         "NegociacionsColocacio:N2:NomCia:PERE",
                                         "NegociacionsAccions:N3:DescripcioAccio:PERE"}));
    s.dialegs.neteja();
    // The rows found the first time now have Informada at 1, so a second call has nothing left to
    // tell.
    InformaCanvisVistos(s.sessio);
    QVERIFY(s.dialegs.missatges.isEmpty());
}

void AvisosCanvisTest::otherTablesGiveNoNotice()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    negociacio(c, "N1", "Risc A");
    // Seen, and by the right user: the table alone keeps this row from being told or marked.
    canvi(c, "PERE", "Contractes", "N1", "NomRisc", 1);
    ServeisProva s;
    s.sessio.ConnexioBD = db.altra();
    s.sessio.CodiUsuariActual = "PERE";
    InformaCanvisVistos(s.sessio);
    QVERIFY(s.dialegs.missatges.isEmpty());
    QVERIFY(informades(c).isEmpty());
}

void AvisosCanvisTest::userCodeWithQuote()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    negociacio(c, "N1", "Risc A");
    canvi(c, "O'NEIL", "NegociacionsColocacio", "N1", "NomCia", 1);
    // User O is what remains of O'NEIL before the quote. A code cut there would mark this row
    // instead of the one above.
    canvi(c, "O", "NegociacionsColocacio", "N1", "NomCia", 1);
    const Result<QStringList> riscos = CanvisVistosMarcats(c, "O'NEIL");
    // The message is asked for only on failure, since QVERIFY2 may evaluate its text even when the
    // check passes.
    QVERIFY2(riscos, qPrintable(riscos ? QString() : riscos.failure().message()));
    QCOMPARE(*riscos, QStringList{"Risc A"});
    QCOMPARE(informades(c), QStringList{"NegociacionsColocacio:N1:NomCia:O'NEIL"});
}

// Risks whose reading stops half-way are the engine's word shown to the
// user, never the notices of the risks read before: nothing is marked.
void AvisosCanvisTest::risksCutShortMarkNothing()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    negociacio(c, "N1", "Risc A");
    negociacio(c, "N2", "Risc B");
    canvi(c, "PERE", "NegociacionsColocacio", "N1", "NomCia", 1);
    canvi(c, "PERE", "NegociacionsColocacio", "N2", "NomCia", 1);
    ServeisProva s;
    s.sessio.ConnexioBD = db.altra();
    s.sessio.CodiUsuariActual = "PERE";
    // Set on the session's connection, the one InformaCanvisVistos reads through.
    TallaLecturaA(s.sessio.connexio(), "Negociacions", "Codi = 'N2'", "Lectura tallada");
    InformaCanvisVistos(s.sessio);
    QCOMPARE(s.dialegs.missatges.size(), 1);
    QVERIFY2(s.dialegs.texts().first().contains("Lectura tallada"),
             qPrintable(s.dialegs.texts().first()));
    QCOMPARE(s.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    // N1's row was readable, yet it stays unmarked too, so a later call can still find it.
    QVERIFY(informades(c).isEmpty());
}
