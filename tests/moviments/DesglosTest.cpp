/*
 * Checks how a saved movement is split over the contract's placement lines: each line's share, its
 * two commissions and the sub-agents' amount. Except for halfCentShares, which only calls
 * CalculaDesglos, each test builds its own ProvaGravacio, so no rows pass from one test to the
 * next. Lines, sub-agents and marks are put in first, then grava saves the movement, and fila
 * reads the stored row back. importRules takes another path, through LlegeixColocacio and
 * ConstrueixDesglos, with the rules passed in.
 */
#include "DesglosTest.h"

#include "ProvaGravacio.h"
#include "moviments/Desglos.h"
#include "placement/SubAgentsComu.h"

#include <QSqlQuery>
#include <QTest>

void DesglosTest::initTestCase()
{
    // No database is prepared here, since the tests make their own.
    DOVREL_REQUIRE_ENGINE();
}

namespace {

// Amounts are held as the text Import gives, such as "6.000,00", so a comparison is exact to the
// cent and a failure reads like the screen.
struct Fila {
    QString ImportMov, RetencioCed, RetencioRea, ImportSubAgent, NomSubAgent;
    bool operator==(const Fila&) const = default;
};

QString text(const QVariant& v)
{
    // NULL is caught first and becomes the word null, which keeps a column never filled apart from
    // one holding 0,00.
    return v.isNull() ? QStringLiteral("null") : Import::deValor(v)->text();
}

Fila fila(Connexio& c, const QString& reasseguradora, int numMoviment = 1)
{
    QSqlQuery q = ConsultaProva(c,
                                "SELECT ImportMov, RetencioCed, RetencioRea, ImportSubAgent,"
                                " NomSubAgent FROM MovimentsEconomicsDesglos WHERE Codi = ?"
                                " AND NumMoviment = ? AND CodiReasseguradora = ?",
                                {ProvaGravacio::Contracte, numMoviment, reasseguradora});
    // A missing row gives five empty strings. They match neither an amount nor the word null, so
    // it cannot pass for a row with unset columns.
    if (!q.next()) return {};
    return {text(q.value(0)), text(q.value(1)), text(q.value(2)), text(q.value(3)),
            q.value(4).isNull() ? "null" : q.value(4).toString()};
}

// QCOMPARE finds this overload through the argument's type and prints all five columns when two
// rows differ. It also frees the string, so the result must come from QTest::toString.
char* toString(const Fila& f)
{
    return QTest::toString(
        QStringList{f.ImportMov, f.RetencioCed, f.RetencioRea, f.ImportSubAgent, f.NomSubAgent}
            .join(" | "));
}

} // namespace

// The office's own example: 60 % of 10.000,00 with both flags and one
// sub-agent of each kind.
void DesglosTest::workedExample()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    // 60 % of 10.000,00 is 6.000,00. The cedent's rates add up to 15 + 0, giving 900,00, and the
    // reinsurer's to 20 + 5, giving 1.500,00.
    QVERIFY(p.afegeixLinia({"00010", "", 60, 15, 0, 20, 5, true}));
    QVERIFY(p.afegeixLinia({"00011", "", 40, 15, QVariant(), 20, QVariant()}));
    QVERIFY(p.marcaSubAgentsContracte());
    // The contract's sub-agent earns 10 % of the difference between the commissions, 1.500,00 -
    // 900,00 = 600,00, so 60,00. The line's earns 2 % of 6.000,00, so 120,00. Together they make
    // 180,00, and two names are stored as VARIOS.
    QVERIFY(p.afegeixSubAgent(1, 0, 10));
    QVERIFY(p.afegeixSubAgent(2, 1, 2, "00010", ""));
    EntradaMoviment e = ProvaGravacio::entrada();
    e.ImportCarrecContracte = "10.000,00";
    e.ComisioSubAgent = true;
    QVERIFY(p.grava(e).desat);
    QCOMPARE(fila(p.c(), "00010"), (Fila{"6.000,00", "900,00", "1.500,00", "180,00", "VARIOS"}));
    // Empty rates count 0; the contract's sub-agent alone gives its name.
    QCOMPARE(fila(p.c(), "00011"), (Fila{"4.000,00", "600,00", "800,00", "20,00", "Agente Uno"}));
    QSqlQuery q =
        ConsultaProva(p.c(), "SELECT NomReasseguradora, NomDovrel, ImportMovBorder,"
                             " RetencioReaCobrada, ImportMovPagat, DataBordereaux"
                             " FROM MovimentsEconomicsDesglos WHERE CodiReasseguradora = '00010'");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), "Rea 00010");
    QCOMPARE(q.value(1).toString(), "Bro ");
    // The money columns of a new row start at 0,00 and not at NULL, because in SQL an amount added
    // to NULL stays NULL.
    for (int i = 2; i <= 4; ++i)
        QCOMPARE(text(q.value(i)), "0,00");
    QVERIFY(q.value(5).isNull());
    QVERIFY(p.compta("SELECT COUNT(*) FROM HistoricModificacions"
                     " WHERE NomTaula = 'MovimentsEconomicsDesglos'") > 0);
}

void DesglosTest::sharesAddUpToTheMovement_data()
{
    QTest::addColumn<QString>("import");
    QTest::addColumn<QList<double>>("percentatges"); // of the lines 00010, 00011, ...
    QTest::addColumn<double>("colocat");
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QStringList>("retencions"); // RetencioRea at 50 %, line by line
    // Half of 12.345,67 is 6.172,835, which rounds to 6.172,84 twice, a cent over, and the first
    // line drops to 6.172,83. Its commission is taken after that: half of it is 3.086,415, so
    // 3.086,42.
    QTest::newRow("halves: the first of equal shares takes the cent")
        << "12.345,67" << QList<double>{50, 50} << 100.0 << "00010=6.172,83 00011=6.172,84"
        << QStringList{"3.086,42", "3.086,42"};
    QTest::newRow("thirds: the largest share gives it back")
        << "3.086,42" << QList<double>{33.3333, 33.3333, 33.3334} << 100.0
        << "00010=1.028,81 00011=1.028,81 00012=1.028,80"
        << QStringList{"514,41", "514,41", "514,40"};
    // A share is the percentage over the placed total, 33.3333 / 99.9999, so the three lines split
    // 100,00 whole. Three times 33,33 leaves one cent, and the first line takes it.
    QTest::newRow("placed short of the order: the whole placed share")
        << "100,00" << QList<double>{33.3333, 33.3333, 33.3333} << 99.9999
        << "00010=33,34 00011=33,33 00012=33,33" << QStringList{"16,67", "16,67", "16,67"};
}

// Each line's share is rounded to the cent on its own; what that leaves over
// or short goes to one line, so that the rows cede what the movement does,
// and its commission follows from its share.
void DesglosTest::sharesAddUpToTheMovement()
{
    QFETCH(QString, import);
    QFETCH(QList<double>, percentatges);
    QFETCH(double, colocat);
    QFETCH(QString, parts);
    QFETCH(QStringList, retencions);
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    QStringList reasseguradores;
    // Codes run 00010, 00011 and on in the order of the percentages, the order in which parts and
    // retencions are written.
    for (qsizetype i = 0; i < percentatges.size(); ++i) {
        reasseguradores << QString("000%1").arg(10 + i);
        QVERIFY(p.afegeixLinia({reasseguradores.last(), "", percentatges[i], 0, 0, 50}));
    }
    EntradaMoviment e = ProvaGravacio::entrada();
    e.ImportCarrecContracte = import;
    // The placed total is passed apart from the lines, so each data row has to give the sum of its
    // own percentages.
    QVERIFY(p.grava(e, 1, colocat).desat);
    QCOMPARE(p.imports(1), parts);
    QStringList retingut;
    for (const QString& r : reasseguradores)
        retingut << fila(p.c(), r).RetencioRea;
    QCOMPARE(retingut, retencions);
}

// A share that falls on an exact half cent, 0,0150 × 10 / 30, rounds up.
void DesglosTest::halfCentShares()
{
    MovimentDesglos m{ProvaGravacio::Contracte, 1, *Import::llegeix("0,015"), 30};
    ColocacioDesglos colocacio;
    colocacio.linies << LiniaDesglos{};
    colocacio.linies[0].Percentatge = 10;
    // The line holds 10 of the 30 placed, so its share is 0,005 and goes up to 0,01.
    QCOMPARE(CalculaDesglos(m, colocacio)[0].ImportMov.text(), "0,01");
    // With the sign turned, -0,005 becomes 0,00 and not -0,01: a half goes towards the greater
    // number, not away from zero.
    m.ImportCarrecContracte = -m.ImportCarrecContracte;
    QCOMPARE(CalculaDesglos(m, colocacio)[0].ImportMov.text(), "0,00");
}

// The three switches are the movement's flag and the marks on the contract and on the line. Both
// sub-agents are stored in every case, so what keeps one out is a switch and not a missing record.
void DesglosTest::subAgents_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("contracteMarcat");
    QTest::addColumn<bool>("liniaMarcada");
    QTest::addColumn<QString>("importSubAgent");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QVariant>("tipusContracte");
    // Contract sub-agent 1 at 10 % "s/corretaje" (of 100,00 on 1.000,00),
    // line sub-agent 2 at 2 % "s/prima" (of 1.000,00).
    QTest::newRow("both") << true << true << true << "30,00"
                          << "VARIOS" << QVariant(0);
    // A kind that is none of the two adds nothing, and still names.
    QTest::newRow("the contract's of no kind") << true << true << true << "20,00"
                                               << "VARIOS" << QVariant(QMetaType::fromType<int>());
    // An unknown kind earns 0,00 but still leaves its name, whereas a sub-agent without its mark
    // leaves 0,00 and no name.
    QTest::newRow("the contract's of another kind") << true << true << false << "0,00"
                                                    << "Agente Uno" << QVariant(7);
    QTest::newRow("the contract's only") << true << true << false << "10,00"
                                         << "Agente Uno" << QVariant(0);
    QTest::newRow("the line's only") << true << false << true << "20,00"
                                     << "Agente Dos" << QVariant(0);
    QTest::newRow("neither marked") << true << false << false << "0,00"
                                    << "" << QVariant(0);
    QTest::newRow("flag off") << false << true << true << "0,00"
                              << "" << QVariant(0);
}

void DesglosTest::subAgents()
{
    QFETCH(bool, flag);
    QFETCH(bool, contracteMarcat);
    QFETCH(bool, liniaMarcada);
    QFETCH(QString, importSubAgent);
    QFETCH(QString, nom);
    QFETCH(QVariant, tipusContracte);
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    // On 1.000,00 the commissions are 50,00 and 150,00, and their difference is the 100,00 that
    // the contract's sub-agent earns on.
    QVERIFY(p.afegeixLinia({"00010", "00020", 100, 5, 0, 15, 0, liniaMarcada}));
    if (contracteMarcat) QVERIFY(p.marcaSubAgentsContracte());
    QVERIFY(p.afegeixSubAgent(1, tipusContracte, 10));
    // The two codes tie this sub-agent to the line above, so they must repeat its pair, 00010 and
    // 00020. The one added without codes belongs to the contract.
    QVERIFY(p.afegeixSubAgent(2, 1, 2, "00010", "00020"));
    EntradaMoviment e = ProvaGravacio::entrada();
    e.ComisioSubAgent = flag;
    QVERIFY(p.grava(e).desat);
    const Fila f = fila(p.c(), "00010");
    QCOMPARE(f.ImportSubAgent, importSubAgent);
    QCOMPARE(f.NomSubAgent, nom);
}

// A sub-agent saved into a placement line's list earns on the movements
// saved after it, before the line itself is saved again.
void DesglosTest::lineSubAgentEarnsOnceSaved()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    QVERIFY(p.afegeixLinia({"00010", "", 100, 5, 0, 15, 0}));
    // The same key opens the list and goes into the save. It names the line by contract and by
    // both of its codes, the second one empty here.
    const PareSubAgents linia{true, ProvaGravacio::Contracte, "00010", ""};
    const std::unique_ptr<RowSet> files = SubAgentsDe(p.c(), linia);
    QVERIFY(files->obre());
    QVERIFY(files->addNew());
    // Kind 1 at 2 % of the 1.000,00 movement gives the 20,00 expected below.
    QVERIFY(DesaSubAgent(p.sessio, *files, linia, SubAgentNou{2, "Agente Dos"}, {1, 2}));
    EntradaMoviment e = ProvaGravacio::entrada();
    e.ComisioSubAgent = true;
    QVERIFY(p.grava(e).desat);
    QCOMPARE(fila(p.c(), "00010"), (Fila{"1.000,00", "50,00", "150,00", "20,00", "Agente Dos"}));
}

// A line was replaced after the movement was saved: the rows stay with their
// reinsurers, the new line gets a row of its own and the gone line's row is
// left as it was.
void DesglosTest::rebuildKeepsEachReinsurerOnItsRow()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    QVERIFY(p.afegeixLinia({"00010", "", 50}));
    QVERIFY(p.afegeixLinia({"00030", "", 50}));
    QVERIFY(p.grava(ProvaGravacio::entrada()).desat);
    // Puts a known value in a column that the split does not work out. A row updated in place
    // keeps its 100, while a row deleted and made again would start at 0,00.
    ExecutaSQL(p.c(), "UPDATE MovimentsEconomicsDesglos SET ImportMovBorder = 100");
    const qint64 idA = p.compta("SELECT idMED FROM MovimentsEconomicsDesglos"
                                " WHERE CodiReasseguradora = '00010'");
    ExecutaSQL(p.c(), "DELETE FROM ColocacioComu WHERE CodiReasseguradora = '00030'");
    QVERIFY(p.afegeixLinia({"00020", "", 50}));
    EntradaMoviment e = ProvaGravacio::entrada();
    e.ImportCarrecContracte = "2.000,00";
    // The lines now are 00010 and 00020, so 2.000,00 gives 1.000,00 to each. The row of 00030
    // keeps the 500,00 of the first save.
    QVERIFY(p.grava(e, 2).desat);
    QCOMPARE(p.imports(1), "00010=1.000,00 00020=1.000,00 00030=500,00");
    QCOMPARE(p.compta("SELECT idMED FROM MovimentsEconomicsDesglos"
                      " WHERE CodiReasseguradora = '00010'"),
             idA);
    // The first save used ids 1 and 2, so a 3 shows that 00020 did not take over the row of 00030.
    QCOMPARE(p.compta("SELECT idMED FROM MovimentsEconomicsDesglos"
                      " WHERE CodiReasseguradora = '00020'"),
             3);
    // These are the rows of 00010 and 00030, the two that were there when the value was set.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomicsDesglos WHERE ImportMovBorder = 100"),
             2);
    QCOMPARE(p.dialegs.missatges.size(), 1);
    // The warning names the row by its two codes. The second is empty, so nothing follows the
    // slash.
    QCOMPARE(p.dialegs.missatges[0].text, AvisFilesSenseLinia({"00030 / "}));
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Exclamacio);
}

// The spreadsheet import's form: lines by share, commissions by its flag, the
// sub-agents' columns left unset and no history.
void DesglosTest::importRules()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    QVERIFY(p.afegeixLinia({"00012", "", 20, 10, 2.5, 0, 0, true}));
    QVERIFY(p.afegeixLinia({"00011", "", 30}));
    QVERIFY(p.afegeixLinia({"00010", "", 50}));
    QVERIFY(p.marcaSubAgentsContracte());
    QVERIFY(p.afegeixSubAgent(1, 1, 10));
    // grava is not used on this path, so the movement's own row is put in by hand.
    ExecutaSQL(p.c(),
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC)"
               " VALUES (?, 1, 1)",
               {ProvaGravacio::Contracte});
    // With both switches off, the contract's sub-agent is not read although it is stored and
    // marked, and no history is written.
    const ReglesDesglos regles{ReglesDesglos::Ordre::PerPercentatge, false, false};
    const Result<ColocacioDesglos> colocacio =
        LlegeixColocacio(p.c(), ProvaGravacio::Contracte, regles);
    QVERIFY(colocacio.ok());
    QVERIFY(colocacio->subAgentsContracte.isEmpty());
    const MovimentDesglos m{ProvaGravacio::Contracte, 1, *Import::llegeix("1000"), 100, true, true};
    // Three ids from 40 on, given out from the largest share down: 00010 with 50 takes 40, 00011
    // with 30 takes 41 and 00012 with 20 takes 42, the reverse of the order they were added in.
    BlocNumeros ids(40, 3);
    const Result<FetDesglos> fet = ConstrueixDesglos(p.sessio, m, *colocacio, ids, regles);
    QVERIFY2(fet.ok(), qPrintable(fet.ok() ? QString() : fet.failure().message()));
    QCOMPARE(fet->creades, 3);
    QCOMPARE(p.compta("SELECT idMED FROM MovimentsEconomicsDesglos"
                      " WHERE CodiReasseguradora = '00010'"),
             40);
    QCOMPARE(p.compta("SELECT idMED FROM MovimentsEconomicsDesglos"
                      " WHERE CodiReasseguradora = '00012'"),
             42);
    // 20 % of 1.000,00 is 200,00, and the rates 10 + 2,5 on it give 25,00. The sub-agent columns
    // are NULL here, not 0,00 as after grava.
    QCOMPARE(fila(p.c(), "00012"), (Fila{"200,00", "25,00", "0,00", "null", "null"}));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions"), 0);
}
