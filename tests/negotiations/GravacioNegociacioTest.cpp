/*
 * Drives the negotiation window over a test database and checks what a save, a delete or a close
 * stores, shows and asks. A test builds a ProvaNegociacions, adds the master rows and opens a
 * FinestraNegociacio, with an empty code for a new negotiation or with a stored one. It then types
 * into boxes and presses buttons by object name. Answers and file paths are queued in p.dialegs
 * before the press that uses them, and the messages gathered there are compared afterwards. The
 * checks test alone leaves the window out and calls ComprovaNegociacio directly.
 */
#include "GravacioNegociacioTest.h"

#include "ProvaNegociacions.h"
#include "foundation/Registres.h"
#include "negotiations/FinestresNegociacions.h"
#include "negotiations/GravacioNegociacio.h"
#include "negotiations/frmAccio.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// A code is N, the risk in seven digits, the offer date as yyyymmdd and the cedent in five: N,
// 0000045, 20050107, 00012. The two constants differ only in the day, which is how a changed offer
// date shows.
const QString Codi7Gener = QStringLiteral("N00000452005010700012");
const QString Codi8Gener = QStringLiteral("N00000452005010800012");

// Risk 45 "Puerto", cedent 00012, producer 00034, origin MAD, branch INC;
// managers 7 "Marta" and 8 "Pere" come with the session.
void creaMestresNegociacio(ProvaNegociacions& p)
{
    p.executa("INSERT INTO NegociacionsRiscos (CodiRisc, NomRisc) VALUES (45, 'Puerto')");
    // The two companies differ in TipusCia, C and D. The refusals of a swapped pair rest on that:
    // each code exists, yet is wrong in the other's box.
    p.executa("INSERT INTO Companyies (CodiCompanyia, NomBreu, TipusCia) VALUES"
              " ('00012', 'Cedente Doce', 'C'), ('00034', 'Productor', 'D')");
    p.executa("INSERT INTO Origen (Codi, NomOrigen) VALUES ('MAD', 'Madrid')");
    p.executa("INSERT INTO Rams (CodiRam, NomRam) VALUES ('INC', 'Incendios')");
}

// A stored negotiation of risk 45 offered on 7 January 2005 to cedent 00012.
void insereixNegociacio(ProvaNegociacions& p, const QString& codi, const QDate& data)
{
    // The code is stored as given and not worked out from the date, so the caller must pass a pair
    // that agrees.
    p.executa("INSERT INTO Negociacions (Codi, CodiRisc, NomRisc, DataOferta, CodiCedent,"
              " NomCedent, CodiDovrel, CodiOrigen, CodiRam, Tipus, Ordre, CodiGestor, PortaFoli,"
              " DeadOffer, VeDePortafoli) VALUES (?, 45, 'Puerto', ?, '00012', 'Cedente Doce', '',"
              " 'MAD', 'INC', 'FQS', 50, 7, 0, 0, 0)",
              {codi, data});
}

// The risk picked from its list, unless `risc` is false, and the record's
// boxes typed.
void ompleNegociacio(frmNegociacioUna& w, const QString& cedent, const QString& dovrel,
                     bool risc = true)
{
    if (risc) {
        // The handler is set before the press, as it has to be waiting when the modal list
        // appears. Row 0 is risk 45, the one creaMestresNegociacio adds.
        alObrirModal([](QWidget* llista) { dobleClicFila(*llista, "grdLlista", 0); });
        prem(w, "cmbNavega_4");
    }
    escriuA(w, "mtxtFields_0", "07/01/2005");
    const QList<QPair<const char*, QString>> caixes{
        {"txtFields_5", cedent}, {"txtFields_10", dovrel}, {"txtFields_1", "MAD"},
        {"txtFields_2", "INC"},  {"txtFields_7", "7"},     {"txtFields_0", "50"}};
    // Boxes left out here, such as txtFields_4, stay as the window opened them.
    for (const auto& [caixa, text] : caixes)
        escriuA(w, caixa, text);
}

// Buttons expected to be off while the negotiation has no code and on once the first save gives it
// one.
const QStringList BotonsPrimerDesat{"cmbAfegirAux_0", "cmbAfegirAux_1", "cmbAfegirAux_8",
                                    "cmbBorrarAux_0", "cmbBorrarAux_1", "cmbBorrarAux_8",
                                    "cmbOutlook_0"};

int filesGraella(QWidget& w, const QString& graella)
{
    // Counts the rows of the model, so it tells what the window has loaded; a test that cares
    // about the table counts there too.
    return w.findChild<QTableView*>(graella)->model()->rowCount();
}

QStringList codisFills(ProvaNegociacions& p)
{
    // Offers come first, then actions by number, then files, all in one list. No query filters by
    // negotiation, so a row left under an old code turns up in the comparison instead of going
    // unseen.
    QStringList out;
    for (const char* sql : {"SELECT Codi FROM NegociacionsColocacio",
                            "SELECT CodiContracte FROM NegociacionsAccions ORDER BY Comptador",
                            "SELECT Codi FROM NegociacionsFitxers"}) {
        QSqlQuery q = ConsultaProva(p.c(), sql);
        while (q.next())
            out << q.value(0).toString();
    }
    return out;
}

void insereixFitxer(ProvaNegociacions& p, const QString& codi, int n, const QString& cami)
{
    // Only the path is written: the file itself need not exist unless the test goes on to copy or
    // delete it.
    p.executa("INSERT INTO NegociacionsFitxers (Codi, Comptador, URLFitxer, DescripcioFitxer)"
              " VALUES (?, ?, ?, 'Oferta')",
              {codi, n, cami});
}

} // namespace

void GravacioNegociacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    // Qt Test runs this slot once before the first test, so the registration is done by the time a
    // window opens.
    RegistraFinestresNegociacions();
}

void GravacioNegociacioTest::newNegotiationCode_data()
{
    QTest::addColumn<QString>("cedent");
    QTest::addColumn<QString>("dovrel");
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("nomCedent");
    QTest::addColumn<QString>("nomDovrel");
    QTest::newRow("cedent") << "00012"
                            << "" << Codi7Gener << "Cedente Doce"
                            << "";
    // A producer adds its own five digits after the cedent's, so the code grows from 21 characters
    // to 26.
    QTest::newRow("cedent and producer") << "00012"
                                         << "00034"
                                         << "N0000045200501070001200034"
                                         << "Cedente Doce"
                                         << "Productor";
    // A blank cedent is allowed: its five places are filled with 00000 and its name becomes TBA.
    QTest::newRow("no cedent") << " "
                               << ""
                               << "N00000452005010700000"
                               << "TBA"
                               << "";
}

// The first save codes and stores the record with the names of its codes,
// the type chosen and the flags cleared, and opens the lists to changes;
// later the type list no longer reaches the record.
void GravacioNegociacioTest::newNegotiationCode()
{
    QFETCH(QString, cedent);
    QFETCH(QString, dovrel);
    QFETCH(QString, codi);
    QFETCH(QString, nomCedent);
    QFETCH(QString, nomDovrel);
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    FinestraNegociacio n(p, {});
    ompleNegociacio(*n, cedent, dovrel);
    n->findChild<QComboBox*>("comboFields_0")->setCurrentText("CXL");
    // Checked before the press as well as after it, so that the change is seen to come from the
    // save.
    for (const QString& b : BotonsPrimerDesat)
        QVERIFY(!activat(*n, b));
    prem(*n, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(n->Codi, codi);
    QCOMPARE(n->TipusTreball, 2);
    QCOMPARE(textDe(*n, "lblFields_0"), codi);
    QCOMPARE(textDe(*n, "lblFields_2"), nomCedent);
    for (const QString& b : BotonsPrimerDesat)
        QVERIFY2(activat(*n, b), qPrintable(b));
    const QString fila = "SELECT CodiRisc, NomRisc, DataOferta, CodiCedent, NomCedent, NomDovrel,"
                         " NomOrigen, NomRam, NomGestor, Ordre, Tipus, PortaFoli, DeadOffer,"
                         " VeDePortafoli, CodiRiscPortafoli FROM Negociacions WHERE Codi = ?";
    // The query lives only inside this block, so its result is released before the second save
    // runs. Each row adds fifteen values, so a second record under the same code would make the
    // list too long and fail the comparison.
    QStringList valors;
    {
        QSqlQuery q = ConsultaProva(p.c(), fila, {codi});
        while (q.next())
            for (int i = 0; i < 15; ++i)
                valors << q.value(i).toString();
    }
    // The cedent is read out of the code: N, seven digits of risk and eight of date fill positions
    // 0 to 15, so mid(16, 5) gives 00012. In the row without cedent it gives 00000, which means
    // the record keeps the zeros and not the blank typed.
    QCOMPARE(valors,
             QStringList({"45", "Puerto", "2005-01-07", codi.mid(16, 5), nomCedent, nomDovrel,
                          "Madrid", "Incendios", "Marta", "50", "CXL", "0", "0", "0", "0"}));
    QVERIFY(p.compta("SELECT COUNT(*) FROM HistoricModificacions WHERE NomTaula = 'Negociacions'"
                     " AND ValorClau1 = ?",
                     {codi}) > 0);
    // Type and reference are changed together. REF-1 in the table proves that the second save did
    // write, so a type still at CXL was left out on purpose and not for want of a save.
    n->findChild<QComboBox*>("comboFields_0")->setCurrentText("FAY");
    escriuA(*n, "txtFields_4", "REF-1");
    prem(*n, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.valor("SELECT Tipus FROM Negociacions WHERE Codi = ?", {codi}).toString(), "CXL");
    QCOMPARE(p.valor("SELECT ReferenciaCedent FROM Negociacions WHERE Codi = ?", {codi}).toString(),
             "REF-1");
}

void GravacioNegociacioTest::checks_data()
{
    // The boxes spoilt ("box=text") over a right negotiation, every message
    // in order, the field of the first, the risk's name found whatever the
    // outcome and, passed, the code.
    QTest::addColumn<QStringList>("caixes");
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<QString>("camp");
    QTest::addColumn<QString>("nomRisc");
    QTest::addColumn<QString>("codi");
    QTest::newRow("all good") << QStringList{} << QStringList{} << QString() << "Puerto"
                              << Codi7Gener;
    QTest::newRow("no cedent is TBA")
        << QStringList{"cedent= "} << QStringList{} << QString() << "Puerto"
        << "N00000452005010700000";
    // Risk 46 does exist, added by the test with a blank for a name, and is refused just as a
    // missing risk would be.
    QTest::newRow("a risk with no name")
        << QStringList{"risc=46"} << QStringList{"Es obligatorio indicar un riesgo"} << "CodiRisc"
        << QString() << QString();
    // Both codes are stored, but each under the other's kind of company. Two refusals follow, and
    // the field is that of the cedent, which is checked first.
    QTest::newRow("producer and cedent swapped")
        << QStringList{"cedent=00034", "dovrel=00012"}
        << QStringList{"Código de compañía cedente incorrecto",
                       "Código de R.I.Dovrel (Productor) incorrecto"}
        << "CodiCedent"
        << "Puerto" << QString();
    // The date is spoilt too, and it is checked before the manager, so the field expected is
    // DataOferta although the row is about the manager.
    QTest::newRow("manager not a whole number")
        << QStringList{"gestor=7,5", "data="}
        << QStringList{"Fecha de oferta incorrecta", "Código de gestor incorrecto"} << "DataOferta"
        << "Puerto" << QString();
    QTest::newRow("order over 100")
        << QStringList{"ordre=100,5"} << QStringList{"Orden incorrecto"} << "Ordre"
        << "Puerto" << QString();
}

// Every check runs, each refusal about its field, the names found kept for
// the window; passed, the code is made of the values checked.
void GravacioNegociacioTest::checks()
{
    QFETCH(QStringList, caixes);
    QFETCH(QStringList, missatges);
    QFETCH(QString, camp);
    QFETCH(QString, nomRisc);
    QFETCH(QString, codi);
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    p.executa("INSERT INTO NegociacionsRiscos (CodiRisc, NomRisc) VALUES (46, ' ')");
    // Filled by position: risk, offer date, cedent, producer, origin, branch, manager and order.
    // The date alone is already a typed value; the others are the texts of their boxes.
    EntradaNegociacio e{"45", QDate(2005, 1, 7), "00012", "", "MAD", "INC", "7", "50"};
    // Pointers into e, so a write through the map changes the entry. The date is missing because
    // it is no text, and the loop below treats it apart; any other box a new row spoils needs its
    // key here.
    const QHash<QString, QString*> perNom{{"risc", &e.codiRisc},
                                          {"cedent", &e.codiCedent},
                                          {"dovrel", &e.codiDovrel},
                                          {"gestor", &e.codiGestor},
                                          {"ordre", &e.ordre}};
    for (const QString& caixa : caixes) {
        const QString nom = caixa.section('=', 0, 0), text = caixa.section('=', 1);
        // An empty text does not match the format, so "data=" leaves an invalid QDate, which is
        // what the check has to refuse.
        if (nom == "data")
            e.dataOferta = QDate::fromString(text, "dd/MM/yyyy");
        else
            *perNom[nom] = text;
    }
    ValorsNegociacio trobats;
    const Result<ValorsNegociacio> v = ComprovaNegociacio(p.sessio.connexio(), e, trobats);
    QCOMPARE(v ? QStringList() : v.failure().linies(), missatges);
    // Compared before looking at the outcome, because the names found must reach trobats even when
    // the check refuses. With risk 46 the blank name stored has to come back empty.
    QCOMPARE(trobats.NomRisc, nomRisc);
    if (!v) {
        QCOMPARE(v.failure().field(), camp);
        return;
    }
    QCOMPARE(v->Codi, codi);
    QCOMPARE(v->NomCedent, e.codiCedent.trimmed().isEmpty() ? "TBA" : "Cedente Doce");
    QCOMPARE(v->NomOrigen, "Madrid");
    QCOMPARE(v->NomRam, "Incendios");
    QCOMPARE(v->CodiGestor, 7);
    QCOMPARE(v->NomGestor, "Marta");
    QCOMPARE(v->Ordre, 50.0);
}

// Every check fails and is told, in order; nothing is stored and the lists
// stay closed. A manager that is no number and a code with a quote are
// simply not found.
void GravacioNegociacioTest::everyCheckToldTogether()
{
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    FinestraNegociacio n(p, {});
    // Six boxes are typed, while the risk is not picked and the branch stays empty, which makes
    // eight refusals. 00012 is a real company but a cedent, so it fails as a producer, and 101 is
    // just over the limit of the order.
    escriuA(*n, "mtxtFields_0", "31/02/2005");
    escriuA(*n, "txtFields_5", "0'12");
    escriuA(*n, "txtFields_10", "00012");
    escriuA(*n, "txtFields_1", "XXX");
    escriuA(*n, "txtFields_7", "abc");
    escriuA(*n, "txtFields_0", "101");
    prem(*n, "cmbGravar");
    // The messages follow the order of the checks, with the risk first, whatever the order in
    // which the boxes were typed.
    QCOMPARE(p.dialegs.texts(),
             QStringList({"Es obligatorio indicar un riesgo", "Fecha de oferta incorrecta",
                          "Código de compañía cedente incorrecto",
                          "Código de R.I.Dovrel (Productor) incorrecto",
                          "Código de origen incorrecto", "Código de ramo incorrecto",
                          "Código de gestor incorrecto", "Orden incorrecto"}));
    for (const auto& m : std::as_const(p.dialegs.missatges))
        QCOMPARE(m.icona, Dialegs::Icona::Error);
    // This test inserts no negotiation, so the one counted came with p, and the refused save has
    // added none.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM Negociacions"), 1);
    QVERIFY(n->Codi.isEmpty());
    QVERIFY(!activat(*n, "cmbAfegirAux_0"));
}

void GravacioNegociacioTest::refusalGivesTheBoxTheFocus_data()
{
    // Whether the risk is picked, what is typed over the right boxes (box,
    // text, …), and the control that takes the focus.
    QTest::addColumn<bool>("risc");
    QTest::addColumn<QStringList>("escrits");
    QTest::addColumn<QString>("caixa");
    // Two things are wrong here, the risk and the origin. The risk is checked first, so its button
    // takes the focus and not txtFields_1.
    QTest::newRow("no risk: its list")
        << false << QStringList{"txtFields_1", "XXX"} << "cmbNavega_4";
    QTest::newRow("offer date") << true << QStringList{"mtxtFields_0", "31/02/2005"}
                                << "mtxtFields_0";
    // Again two refusals: the cedent's comes before the origin's, and only the first moves the
    // focus.
    QTest::newRow("cedent") << true << QStringList{"txtFields_5", "0'12", "txtFields_1", "XXX"}
                            << "txtFields_5";
    QTest::newRow("producer") << true << QStringList{"txtFields_10", "00012"} << "txtFields_10";
    QTest::newRow("origin") << true << QStringList{"txtFields_1", "XXX"} << "txtFields_1";
    QTest::newRow("branch") << true << QStringList{"txtFields_2", "XXX"} << "txtFields_2";
    QTest::newRow("manager") << true << QStringList{"txtFields_7", "abc"} << "txtFields_7";
    QTest::newRow("order") << true << QStringList{"txtFields_0", "101"} << "txtFields_0";
}

// A refused save gives the focus to the box of the first refusal, wherever
// it stood; the risk, which is only picked, to its list's button.
void GravacioNegociacioTest::refusalGivesTheBoxTheFocus()
{
    QFETCH(bool, risc);
    QFETCH(QStringList, escrits);
    QFETCH(QString, caixa);
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    FinestraNegociacio n(p, {});
    ompleNegociacio(*n, "00012", "", risc);
    // Qt gives keyboard focus only inside an active window, so the window is shown and activated
    // before the save is tried.
    QVERIFY(mostraActiva(*n));
    QCOMPARE(enfocatEnDesar(*n, escrits, "txtFields_3"), caixa);
    // The focus alone would not prove a refusal, so a message must have been told and no code
    // given.
    QVERIFY(!p.dialegs.texts().isEmpty());
    QVERIFY(n->Codi.isEmpty());
}

// A refused save still shows the name of each code its own check found.
void GravacioNegociacioTest::namesShownAsTheirChecksPass()
{
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    FinestraNegociacio n(p, {});
    // The date and the branch are wrong and no risk is picked, while cedent and origin are right.
    // The right ones lie between failed checks, so their names appear only if every check runs and
    // each result is kept.
    escriuA(*n, "mtxtFields_0", "31/02/2005");
    escriuA(*n, "txtFields_5", "00012");
    escriuA(*n, "txtFields_1", "MAD");
    escriuA(*n, "txtFields_2", "XXX");
    prem(*n, "cmbGravar");
    QVERIFY(p.dialegs.texts().contains("Fecha de oferta incorrecta"));
    QCOMPARE(textDe(*n, "lblFields_2"), QString("Cedente Doce"));
    QCOMPARE(textDe(*n, "lblFields_4"), QString("Madrid"));
    QVERIFY(n->Codi.isEmpty());
}

// A new offer date recodes the negotiation: its offer, actions and file
// follow and stay shown. A code another negotiation holds changes nothing.
void GravacioNegociacioTest::changedCodeCarriesItsRows()
{
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    insereixNegociacio(p, Codi7Gener, QDate(2005, 1, 7));
    // This one already holds the code that 9 January gives, N, 0000045, 20050109, 00012, and
    // serves the clash in the second half.
    insereixNegociacio(p, "N00000452005010900012", QDate(2005, 1, 9));
    InsereixOferta(p, {"00012", "", 1, "Cedente Doce", {}, 0, 0, 0, Codi7Gener});
    for (int i : {1, 2})
        p.executa("INSERT INTO NegociacionsAccions (CodiContracte, Comptador, DescripcioAccio)"
                  " VALUES (?, ?, 'Llamada')",
                  {Codi7Gener, i});
    insereixFitxer(p, Codi7Gener, 1, "/docs/oferta.pdf");
    FinestraNegociacio n(p, Codi7Gener);
    escriuA(*n, "mtxtFields_0", "08/01/2005");
    prem(*n, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(n->Codi, Codi8Gener);
    // One offer, two actions and one file make four codes, and all must be the new one. A row
    // forgotten by the recoding would show the old code or be missing.
    QCOMPARE(codisFills(p), QStringList(4, Codi8Gener));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM Negociacions WHERE Codi = ?", {Codi7Gener}), 0);
    // The grids are counted as well, since rows may follow in the tables and still vanish from a
    // window that goes on asking for the old code.
    QCOMPARE(filesGraella(*n, "grdColocacio"), 1);
    QCOMPARE(filesGraella(*n, "grdAccions"), 2);
    QCOMPARE(filesGraella(*n, "grdFitxers"), 1);

    // The date now leads to the code held by the second negotiation. The save must stop with a
    // single error and leave record, children and window as the first save left them.
    escriuA(*n, "mtxtFields_0", "09/01/2005");
    prem(*n, "cmbGravar");
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QCOMPARE(n->Codi, Codi8Gener);
    QCOMPARE(n->TipusTreball, 2);
    QCOMPARE(codisFills(p), QStringList(4, Codi8Gener));
    // The date is part of the code, so the two must move together: a refused recoding that still
    // stored the 9th would leave a code that contradicts its record.
    QCOMPARE(p.valor("SELECT DataOferta FROM Negociacions WHERE Codi = ?", {Codi8Gener}).toDate(),
             QDate(2005, 1, 8));
    QCOMPARE(textDe(*n, "lblFields_0"), Codi8Gener);
}

// Anything left under the negotiation is listed and keeps it; once empty
// it goes after the question, its risk stays, and the window closes.
void GravacioNegociacioTest::deleteOnlyWhenEmpty()
{
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    insereixNegociacio(p, Codi7Gener, QDate(2005, 1, 7));
    insereixFitxer(p, Codi7Gener, 1, "/docs/oferta.pdf");
    FinestraNegociacio n(p, Codi7Gener);
    prem(*n, "cmbBorrar");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"Antes de poder borrar la negociación ha de borrar los registros "
                         "relacionados en:\n   - Ficheros"});
    QCOMPARE(p.compta("SELECT COUNT(*) FROM Negociacions WHERE Codi = ?", {Codi7Gener}), 1);
    // The entry is removed behind the window's back, so the next press gets past the refusal only
    // if what is left is looked up in the tables and not in the grid loaded at opening.
    p.executa("DELETE FROM NegociacionsFitxers");
    // Forgets the refusal, so that the comparison below sees just the two questions. The No
    // answers the first press and the Yes the second.
    p.dialegs.neteja();
    p.dialegs.respostes << Dialegs::No << Dialegs::Si;
    prem(*n, "cmbBorrar");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM Negociacions WHERE Codi = ?", {Codi7Gener}), 1);
    QVERIFY(n->isVisible());
    prem(*n, "cmbBorrar");
    QCOMPARE(p.dialegs.texts(), QStringList(2, PreguntaEsborrar));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM Negociacions WHERE Codi = ?", {Codi7Gener}), 0);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricBorrats WHERE NomTaula = 'Negociacions'"), 1);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM NegociacionsRiscos WHERE CodiRisc = 45"), 1);
    // The window may be destroyed only in a later turn of the event loop, so the condition is
    // tried again for a while instead of once.
    QTRY_VERIFY(n.w.isNull());
}

// The offer of the grid's line and the current action go with their history.
void GravacioNegociacioTest::offerAndActionDeletes()
{
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    insereixNegociacio(p, Codi7Gener, QDate(2005, 1, 7));
    p.executa("INSERT INTO Companyies (CodiCompanyia, NomBreu, TipusCia) VALUES"
              " ('00011', 'Alfa Re', 'R'), ('00013', 'Gamma Re', 'R')");
    InsereixOferta(p, {"00011", "", 1, "Alfa Re", {}, 0, 0, 0, Codi7Gener});
    InsereixOferta(p, {"00013", "", 2, "Gamma Re", {}, 0, 0, 0, Codi7Gener});
    p.executa("INSERT INTO NegociacionsAccions (CodiContracte, Comptador, DescripcioAccio)"
              " VALUES (?, 1, 'Llamada')",
              {Codi7Gener});
    FinestraNegociacio n(p, Codi7Gener);
    auto* ofertes = n->findChild<QTableView*>("grdColocacio");
    // The second line is made current, and 00011 must be the offer that stays. A delete that took
    // the first line whatever the choice would leave 00013.
    ofertes->setCurrentIndex(ofertes->model()->index(1, 0));
    // One Yes for each of the two deletes, the offer's and then the action's.
    p.dialegs.respostes << Dialegs::Si << Dialegs::Si;
    prem(*n, "cmbBorrarAux_0");
    QCOMPARE(p.valor("SELECT CodiCia FROM NegociacionsColocacio").toString(), "00011");
    QCOMPARE(n->findChild<QComboBox*>("comboFields_1")->count(), 2);
    QCOMPARE(filesGraella(*n, "grdColocacio"), 1);
    prem(*n, "cmbBorrarAux_1");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM NegociacionsAccions"), 0);
    QCOMPARE(filesGraella(*n, "grdAccions"), 0);
    // One history row for the offer and one for the action. The offer that stays must leave none.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricBorrats WHERE NomTaula IN"
                      " ('NegociacionsColocacio', 'NegociacionsAccions')"),
             2);
}

void GravacioNegociacioTest::actionProposesTheManager_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<qint64>("gestor");
    QTest::addColumn<QString>("nom");
    QTest::newRow("manager") << "8" << qint64(8) << "Pere";
    QTest::newRow("no number") << "abc" << qint64(0) << "";
}

// A new action proposes the manager in the box, and none for a box that
// holds no whole number.
void GravacioNegociacioTest::actionProposesTheManager()
{
    QFETCH(QString, caixa);
    QFETCH(qint64, gestor);
    QFETCH(QString, nom);
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    insereixNegociacio(p, Codi7Gener, QDate(2005, 1, 7));
    FinestraNegociacio n(p, Codi7Gener);
    escriuA(*n, "txtFields_7", caixa);
    // The name is put in its label by hand, to go with the 8 typed, and the editor must receive
    // both.
    if (caixa == "8") n->findChild<QLabel*>("lblFields_7")->setText("Pere");
    QVariantList obert;
    // The handler runs while the editor is open, during the press below, and must close it for
    // that press to return. If another kind of window opens, obert stays empty and the comparison
    // fails.
    alObrirModal([&obert](QWidget* editor) {
        if (const auto* accio = qobject_cast<frmAccio*>(editor))
            obert = {accio->Negociacio, accio->TipusTreball, accio->CodiContracte,
                     accio->CodiGestor, accio->NomGestor};
        prem(*editor, "cmbSortir");
    });
    prem(*n, "cmbAfegirAux_1");
    QCOMPARE(obert, QVariantList({true, 1, Codi7Gener, gestor, nom}));
}

void GravacioNegociacioTest::fileEntryDeleted_data()
{
    QTest::addColumn<bool>("ambDisc");
    QTest::newRow("entry only") << false;
    QTest::newRow("with its file") << true;
}

// Two questions, both No by default: the entry, then its file.
void GravacioNegociacioTest::fileEntryDeleted()
{
    QFETCH(bool, ambDisc);
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    insereixNegociacio(p, Codi7Gener, QDate(2005, 1, 7));
    // The file is a real one in a temporary folder, which is removed with whatever is left in it
    // when dir goes out of scope.
    QTemporaryDir dir;
    const QString cami = CreaFitxerOferta(dir, "oferta.pdf");
    insereixFitxer(p, Codi7Gener, 1, cami);
    FinestraNegociacio n(p, Codi7Gener);
    // The first answer is Yes in both rows, so the entry and its grid line go either way. Only the
    // second, about the disk, changes with the row.
    p.dialegs.respostes << Dialegs::Si << (ambDisc ? Dialegs::Si : Dialegs::No);
    prem(*n, "cmbBorrarAux_8");
    QCOMPARE(p.dialegs.texts(),
             QStringList({PreguntaEsborrar,
                          QString::fromUtf8("¿Quiere eliminar también el fichero de disco?")}));
    for (const auto& m : std::as_const(p.dialegs.missatges))
        QCOMPARE(m.perDefecte, Dialegs::No);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM NegociacionsFitxers"), 0);
    QCOMPARE(
        p.compta("SELECT COUNT(*) FROM HistoricBorrats WHERE NomTaula = 'NegociacionsFitxers'"), 1);
    QCOMPARE(QFile::exists(cami), !ambDisc);
    QCOMPARE(filesGraella(*n, "grdFitxers"), 0);
}

// A copy is numbered after the negotiation's highest entry, whichever is copied.
void GravacioNegociacioTest::duplicateTakesNextNumber()
{
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    insereixNegociacio(p, Codi7Gener, QDate(2005, 1, 7));
    QTemporaryDir dir;
    // The numbers leave a gap on purpose: the copy must get 6, where counting the entries would
    // give 4 and filling the gap 3.
    for (int i : {1, 2, 5})
        insereixFitxer(p, Codi7Gener, i, CreaFitxerOferta(dir, QString("f%1.pdf").arg(i)));
    FinestraNegociacio n(p, Codi7Gener);
    n->findChild<QTableView*>("grdFitxers")->selectRow(1);
    const QString desti = dir.filePath("copia.pdf");
    p.dialegs.fitxers << desti;
    prem(*n, "cmbEspFit_1");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.valor("SELECT URLFitxer FROM NegociacionsFitxers WHERE Comptador = 6").toString(),
             desti);
    QVERIFY(QFile::exists(desti));
    // The three entries and the copy, so the grid has been loaded again without reopening the
    // window.
    QCOMPARE(filesGraella(*n, "grdFitxers"), 4);
}

// "OA" writes the folder chosen into the record, which the save stores and
// "OI" opens; a cancelled choice unlinks it and "OI" goes off.
void GravacioNegociacioTest::mailFolderAssignedAndCleared()
{
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    insereixNegociacio(p, Codi7Gener, QDate(2005, 1, 7));
    FinestraNegociacio n(p, Codi7Gener);
    // Reads both columns from the table and keeps a null as an invalid QVariant, so that an
    // unlinked folder is told apart from one stored as empty text.
    const auto carpeta = [&p] {
        QSqlQuery q = ConsultaProva(
            p.c(), "SELECT CarpetaOutlook1, CarpetaOutlook2 FROM Negociacions WHERE Codi = ?",
            {Codi7Gener});
        QVariantList out;
        while (q.next())
            for (int i : {0, 1})
                out << (q.isNull(i) ? QVariant() : q.value(i));
        return out;
    };
    p.dialegs.fitxers << "/correo/puerto";
    prem(*n, "cmbOutlook_0");
    QVERIFY(activat(*n, "cmbOutlook_1"));
    // The choice has so far reached only the window: its button is on, but both columns stay null
    // until the save.
    QCOMPARE(carpeta(), QVariantList({QVariant(), QVariant()}));
    prem(*n, "cmbGravar");
    QCOMPARE(carpeta(), QVariantList({"/correo/puerto", "Carpeta"}));
    prem(*n, "cmbOutlook_1");
    QCOMPARE(p.llancador.oberts, QStringList{"/correo/puerto"});
    p.dialegs.fitxers << "";
    prem(*n, "cmbOutlook_0");
    QVERIFY(!activat(*n, "cmbOutlook_1"));
    prem(*n, "cmbGravar");
    QCOMPARE(carpeta(), QVariantList({QVariant(), QVariant()}));
    // A press on the button now off must open nothing, so the launcher still holds the single
    // folder opened before.
    prem(*n, "cmbOutlook_1");
    QCOMPARE(p.llancador.oberts.size(), 1);
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// Closed by its frame with a box typed, the window asks: Cancel keeps the
// edit, Yes saves it, No drops it. Nothing typed, it closes without asking.
void GravacioNegociacioTest::closeAsksBeforeDroppingAnEdit()
{
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    insereixNegociacio(p, Codi7Gener, QDate(2005, 1, 7));
    const auto referencia = [&p] {
        return p.valor("SELECT ReferenciaCedent FROM Negociacions WHERE Codi = ?", {Codi7Gener})
            .toString();
    };
    // The window is a temporary that lives until the end of this statement, so it is gone before
    // the next one opens on the same record.
    QVERIFY(FinestraNegociacio(p, Codi7Gener)->close());
    QCOMPARE(p.dialegs.texts(), QStringList());
    {
        FinestraNegociacio n(p, Codi7Gener);
        escriuA(*n, "txtFields_4", "REF-1");
        p.dialegs.respostes.enqueue(Dialegs::Cancellar);
        QVERIFY(!n->close());
        QCOMPARE(p.dialegs.texts(), QStringList{QString::fromUtf8("¿Desea grabar los cambios?")});
        QCOMPARE(textDe(*n, "txtFields_4"), QString("REF-1"));
        // The same window is closed again: Cancel has kept it open with its edit, and now Yes must
        // store REF-1 before it goes.
        p.dialegs.respostes.enqueue(Dialegs::Si);
        QVERIFY(n->close());
        QCOMPARE(referencia(), QString("REF-1"));
    }
    // A new window over the stored REF-1. After the No, the table must still say REF-1 and not
    // REF-2.
    FinestraNegociacio n(p, Codi7Gener);
    escriuA(*n, "txtFields_4", "REF-2");
    p.dialegs.respostes.enqueue(Dialegs::No);
    QVERIFY(n->close());
    QCOMPARE(referencia(), QString("REF-1"));
    // One question each for Cancel, Yes and No; the window closed untouched has added none.
    QCOMPARE(p.dialegs.texts().size(), 3);
}

// Escape leaves the window as its exit does, yet an edit pending is asked
// about first, as closing by the frame asks: an accidental key drops nothing.
void GravacioNegociacioTest::escapeAsksBeforeDroppingAnEdit()
{
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    insereixNegociacio(p, Codi7Gener, QDate(2005, 1, 7));
    FinestraNegociacio n(p, Codi7Gener);
    escriuA(*n, "txtFields_4", "REF-1");
    p.dialegs.respostes.enqueue(Dialegs::Cancellar);
    // The key is sent to the box being edited, as when someone is typing, so it has to be acted on
    // from there and not only with the focus elsewhere.
    QTest::keyClick(n->findChild<QWidget*>("txtFields_4"), Qt::Key_Escape);
    QCOMPARE(p.dialegs.texts(), QStringList{QString::fromUtf8("¿Desea grabar los cambios?")});
    QCOMPARE(textDe(*n, "txtFields_4"), QString("REF-1"));
    // The edit is still pending after Cancel, so this close asks again and needs an answer of its
    // own.
    p.dialegs.respostes.enqueue(Dialegs::No);
    QVERIFY(n->close());
}

void GravacioNegociacioTest::riskAsStored_data()
{
    QTest::addColumn<QString>("canvi");
    QTest::addColumn<QString>("nom");
    QTest::newRow("renamed") << "UPDATE NegociacionsRiscos SET NomRisc = 'Muelle'"
                             << "Muelle";
    QTest::newRow("deleted") << "DELETE FROM NegociacionsRiscos"
                             << "";
}

// The risk picked is saved with its name as stored when the save runs, not
// as the list showed it; a risk deleted meanwhile is no risk.
void GravacioNegociacioTest::riskAsStored()
{
    QFETCH(QString, canvi);
    QFETCH(QString, nom);
    ProvaNegociacions p;
    creaMestresNegociacio(p);
    FinestraNegociacio n(p, {});
    ompleNegociacio(*n, "00012", "");
    // The name shown when the risk is picked is the old one, so a save that trusted this label
    // would store Puerto.
    QCOMPARE(textDe(*n, "lblFields_1"), QString("Puerto"));
    // The table changes after the picking and before the save, without the window being told.
    p.executa(canvi);
    prem(*n, "cmbGravar");
    // An empty name marks the row in which the risk was deleted. The save is then refused with the
    // message for a risk never picked, and the negotiation gets no code.
    if (nom.isEmpty()) {
        QCOMPARE(p.dialegs.texts(), QStringList{"Es obligatorio indicar un riesgo"});
        QVERIFY(n->Codi.isEmpty());
        return;
    }
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.valor("SELECT NomRisc FROM Negociacions WHERE Codi = ?", {Codi7Gener}).toString(),
             nom);
    // The label must change from Puerto to Muelle as well, so that the window shows what the
    // record holds.
    QCOMPARE(textDe(*n, "lblFields_1"), nom);
}
