/*
 * Checks two copies made from the contract window: a movement duplicated under the next number,
 * and a contract passed to a negotiation. Helpers fill the database and open the window; the tests
 * queue their answers in p.dialegs in the order the questions will come, press the button, and
 * compare the messages, the tables and the window. EditorFals stands in for the movement editor
 * and records its openings in static members, which init clears before each test. Two tests
 * provoke a failure in the database to check that nothing half done remains.
 */
#include "CopiesContracteTest.h"

#include "EditorFals.h"
#include "ProvaContractes.h"
#include "contracts/frmCapcalera.h"
#include "db/Import.h"
#include "db/RowSet.h"

#include <QTableWidget>
#include <QTest>

namespace {

const QString Codi = QStringLiteral("MAD-01/0000001/24/01-FQS");
const QString PreguntaDuplicar = QStringLiteral(
    "¿Seguro que desea crear un nuevo movimiento idéntico al seleccionado actualmente?");
const QString PreguntaPas = QStringLiteral(
    "¿Seguro que quiere traspasar la información de este contrato a una negociación?");
const QString PreguntaRisc = QStringLiteral("¿Quiere crear un riesgo nuevo?");
// The clock of the tests stands on 1 June 2024.
const QString Avui = QStringLiteral("20240601");

// Whole euros are turned into cents, widened to 64 bits before the multiplication: euros(1000)
// holds 100000 cents.
QVariant euros(int n)
{
    return Import::deCentims(qint64(n) * 100).variant();
}

// Columns a copy repeats from its source movement.
const QStringList CampsRepetits{"DataInicial", "DataFinal",   "Tipus",        "ImportTotal",
                                "Concepte",    "Referencia",  "Observacions", "FormaPagament",
                                "CanviSigne",  "VeureDesglos"};

// Movement `num` of the contract, cancelled and settled, with a breakdown row
// per reinsurer whose amounts bordereaux and settlements have added up.
void creaMoviment(ProvaContractes& p, int num, const QStringList& reasseguradores)
{
    // The cedent C0009 differs from the C0001 of the contract header, which tells a cedent copied
    // from the movement from one taken from the header. The flags and dates that a copy must not
    // inherit are all filled in, so that a missed reset shows. idMEC equals the movement number,
    // which lets the tests name the ids already in use.
    insereix(p, "MovimentsEconomics",
             {{"Codi", Codi},
              {"NumMoviment", num},
              {"idMEC", num},
              {"CodiCedent", "C0009"},
              {"DataInicial", QDate(2024, 1, 1)},
              {"DataFinal", QDate(2024, 3, 31)},
              {"DataValidacio", QDate(2024, 2, 1)},
              {"DataVencimentPagament", QDate(2024, 2, 15)},
              {"DataReclamacio", QDate(2024, 3, 1)},
              {"Tipus", "P"},
              {"ImportTotal", euros(1000)},
              {"Concepte", QString("Prima %1").arg(num)},
              {"Referencia", "POL-7"},
              {"Observacions", "Trimestral"},
              {"FormaPagament", "Trimestral"},
              {"CanviSigne", 1},
              {"VeureDesglos", 1},
              {"ComisioSubAgent", 1},
              {"Anulat", 1},
              {"Cobrat", 1},
              {"Pagat", 1},
              {"Liquidat", 1},
              {"Modificable", 0}});
    int i = 0;
    for (const QString& reas : reasseguradores) {
        // The ++i of the first pair takes effect before the later uses of i, because a braced list
        // is evaluated from left to right. For movement 2 and two reinsurers this gives idMED 21
        // and 22 with amounts of 100 and 200 euros.
        Camps fila{{"idMED", num * 10 + ++i},
                   {"Codi", Codi},
                   {"NumMoviment", num},
                   {"CodiReasseguradora", reas},
                   {"NomReasseguradora", "Rea " + reas},
                   {"ImportMov", euros(100 * i)},
                   {"RetencioCed", euros(10 * i)},
                   {"RetencioRea", euros(5 * i)},
                   {"ImportSubAgent", euros(1)},
                   {"NomSubAgent", "Sub"},
                   {"DataBordereaux", QDate(2024, 4, 1)}};
        // These nine sums start at 3 euros each, so zeros in a copy cannot have come from its
        // source.
        for (const char* camp : {"ImportMovBorder", "RetencioCedBorder", "RetencioReaBorder",
                                 "ImportMovCobrat", "RetencioCedCobrada", "RetencioReaCobrada",
                                 "ImportMovPagat", "RetencioCedPagada", "RetencioReaPagada"})
            fila.append({camp, euros(3)});
        insereix(p, "MovimentsEconomicsDesglos", fila);
    }
}

// The movements tab of the contract, whose header names cedent C0001 and
// producer D0001, with movements 1, 2 and 5 of two breakdown rows each.
std::unique_ptr<frmCapcalera> obreMoviments(ProvaContractes& p)
{
    creaContracte(p.c(),
                  {Codi, "FQS", 2024, 1, {{"CodiCedent", "C0001"}, {"CodiDovrel", "D0001"}}});
    // The gap matters: the next number is the highest plus one, 6, whereas counting the movements
    // would give 4.
    for (const int num : {1, 2, 5})
        creaMoviment(p, num, {"00001", "00002"});
    auto w = obreContractes(p.sessio, "FQS");
    clica(*w, "optFields_6");
    prem(*w, "cmbModificar");
    return w;
}

// Stands on the grid's line of that movement, as the user does, and copies it.
void duplica(frmCapcalera& w, int num)
{
    QTableWidget* g = w.controls().grdMovimentsBis;
    // Column 1 shows the movement number as text, and a cell may hold no item, hence the null
    // check. If no line matches, the current cell stays where it was and the button is pressed all
    // the same, so num must be on the grid.
    for (int fila = 0; fila < g->rowCount(); ++fila)
        if (g->item(fila, 1) && g->item(fila, 1)->text() == QString::number(num))
            g->setCurrentCell(fila, 1);
    clica(w, "cmbDuplicarAux_0");
}

// Gives the first row that meets the condition, its values in the order of camps. A failed query
// and an empty result both give an empty list, so a comparison with expected values fails in
// either case. The table, columns and condition become part of the SQL text, while valors are
// bound to its question marks.
QVariantList fila(ProvaContractes& p, const QString& taula, const QStringList& camps,
                  const QString& on, const QVariantList& valors)
{
    RowSet rs(p.c(), QString("SELECT %1 FROM %2 WHERE %3").arg(camps.join(", "), taula, on),
              valors);
    if (!rs.obre() || !rs.teFila()) return {};
    QVariantList v;
    for (int i = 0; i < camps.size(); ++i)
        v << rs.valor(i);
    return v;
}

QVariantList moviment(ProvaContractes& p, int num, const QStringList& camps)
{
    return fila(p, "MovimentsEconomics", camps, "Codi = ? AND NumMoviment = ?", {Codi, num});
}

// The database refuses the breakdown row of that reinsurer in movement `num`.
void refusaDesglos(ProvaContractes& p, int num, const QString& reas)
{
    const QString condicio =
        QString("NEW.NumMoviment = %1 AND NEW.CodiReasseguradora = '%2'").arg(num).arg(reas);
    // SQLite takes the condition in the WHEN clause of the trigger and aborts from its body. The
    // other branch needs a plpgsql function that tests the condition itself.
    if (p.c().motor() == Motor::SQLite) {
        p.executa("CREATE TRIGGER refusa BEFORE INSERT ON MovimentsEconomicsDesglos WHEN " +
                  condicio + " BEGIN SELECT RAISE(ABORT, 'desglose refusado'); END");
        return;
    }
    // RETURN NEW lets the other rows in: a BEFORE trigger that returned null would drop them
    // silently.
    p.executa("CREATE FUNCTION refusa() RETURNS trigger AS $$ BEGIN IF " + condicio +
              " THEN RAISE EXCEPTION 'desglose refusado'; END IF; RETURN NEW; END $$ "
              "LANGUAGE plpgsql");
    // Comes second because the trigger names the function, which has to exist by then.
    p.executa("CREATE TRIGGER refusa BEFORE INSERT ON MovimentsEconomicsDesglos FOR EACH ROW "
              "EXECUTE FUNCTION refusa()");
}

// A contract to pass: its insured is 120 characters whose first 100 end in blanks.
const QString Assegurat = QString(98, 'A') + "  " + QString(20, 'B');

// The contract window on it, browsing.
std::unique_ptr<frmCapcalera> obrePassable(ProvaContractes& p)
{
    // The contract number 1234 must come back as CodiRiscPortafoli in the negotiation, and Tram 2
    // on both placement lines.
    creaContracte(p.c(), {Codi,
                          "FQS",
                          2024,
                          1234,
                          {{"CodiOrigen", "MAD"},
                           {"NomOrigen", "Madrid"},
                           {"CodiRam", "01"},
                           {"NomRam", "Incendios"},
                           {"Tram", 2},
                           {"CodiCedent", "C0001"},
                           {"NomCedent", "Cedente"},
                           {"CodiGestor", 7},
                           {"NomGestor", "Ana"},
                           {"Ordre", 50.0},
                           {"CarpetaOutlook1", "/correo/carpeta"},
                           {"Assegurat", Assegurat}}});
    // This line has no producer and the next one has, so both forms go through the passage. Their
    // shares of 40 and 60 must not reach the offers, whose written and signed percentages are
    // expected to be 0.
    insereix(p, "ColocacioComu",
             {{"Codi", Codi},
              {"CodiReasseguradora", "00001"},
              {"NomReasseguradora", "Rea A"},
              {"Percentatge", 40.0}});
    insereix(p, "ColocacioComu",
             {{"Codi", Codi},
              {"CodiReasseguradora", "00002"},
              {"NomReasseguradora", "Rea B"},
              {"CodiDovrel", "D0001"},
              {"NomDovrel", "Productor"},
              {"Percentatge", 60.0}});
    for (const int n : {1, 2})
        insereix(p, "LlistaFitxers",
                 {{"Codi", Codi},
                  {"Comptador", n},
                  {"URLFitxer", QString("/docs/%1.pdf").arg(n)},
                  {"DescripcioFitxer", QString("Fichero %1").arg(n)}});
    return obreContractes(p.sessio, "FQS");
}

// N, the risk padded with zeros to seven digits, the date of the tests' clock and the cedent. Risk
// 1 gives N000000120240601C0001, that is 1 + 7 + 8 + 5 = 21 characters.
QString codiNegociacio(int risc)
{
    return QString("N%1%2C0001").arg(risc, 7, 10, QChar('0')).arg(Avui);
}

QString generada(const QString& codi)
{
    return "Se ha generado la negociación " + codi + "\r\nRepase toda la información que contiene";
}

} // namespace

void CopiesContracteTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void CopiesContracteTest::init()
{
    EditorFals::registra();
    // The record is static and outlives a test; without this, openings of an earlier test would be
    // counted in the next.
    EditorFals::obertures.clear();
    // A step left by an earlier test may hold a reference to one of its local variables, which no
    // longer exists.
    EditorFals::pas = nullptr;
}

// Movements 1, 2 and 5: 2 gives 6, a fresh and open copy with the header's
// cedent and producer, its breakdown placed as the source's and settled
// nowhere; 2 cannot be copied again, and the copy 6 gives 7.
void CopiesContracteTest::aMovementCopiedOnceUnderTheNextNumber()
{
    ProvaContractes p;
    auto w = obreMoviments(p);
    qint64 editat = 0;
    // Notes which movement the editor was given. If the step does not run, editat stays 0 and the
    // comparison with 6 fails.
    EditorFals::pas = [&editat](EditorFals& e) {
        editat = e.tDades->valor("NumMoviment").toLongLong();
    };
    p.dialegs.respostes << Dialegs::Si;
    duplica(*w, 2);
    QCOMPARE(p.dialegs.texts(), QStringList{PreguntaDuplicar});
    // With No as the default answer, accepting the dialog by reflex makes no copy.
    QCOMPARE(p.dialegs.missatges[0].perDefecte, Dialegs::No);
    QCOMPARE(editat, 6);
    // value(0) gives an empty map when nothing was opened, so the comparisons below fail instead
    // of reading out of range.
    const QVariantMap obertura = EditorFals::obertures.value("frmMoviments").value(0);
    QCOMPARE(obertura.value("TipusTreball").toInt(), 2);
    QCOMPARE(obertura.value("CodiCedent").toString(), "C0001");
    QCOMPARE(obertura.value("CodiDovrel").toString(), "D0001");

    QCOMPARE(moviment(p, 6, CampsRepetits), moviment(p, 2, CampsRepetits));
    // The source keeps the number of its copy, which was 0 before; the copy itself starts again at
    // 0.
    QCOMPARE(moviment(p, 2, {"DuplicatEn"}), QVariantList{6});
    // The order is used by position below: 0 to 2 have expected values, 3 must be null, 4 to 9 are
    // Modificable at 1 followed by five zeros, and from 10 on every column must be null.
    const QStringList nous{"CodiCedent",     "CodiDovrel", "DataAlta",      "DataReclamacio",
                           "Modificable",    "Anulat",     "Cobrat",        "Pagat",
                           "Liquidat",       "DuplicatEn", "DataValidacio", "DataVencimentPagament",
                           "ComisioSubAgent"};
    const QVariantList copia = moviment(p, 6, nous);
    // This comparison has to come before copia[3] is read: if the movement were missing the list
    // would be empty, and the test stops here.
    QCOMPARE(copia.mid(0, 3), QVariantList({"C0001", "D0001", QDate(2024, 6, 1)}));
    QVERIFY(copia[3].isNull());
    QCOMPARE(copia.mid(4, 6), QVariantList({1, 0, 0, 0, 0, 0}));
    for (int i = 10; i < nous.size(); ++i)
        QVERIFY2(copia[i].isNull(), qPrintable(nous[i]));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomics WHERE idMEC IN (1, 2, 5)"), 3);
    // Three sources and one copy: four different ids mean that the copy did not reuse its
    // source's.
    QCOMPARE(p.compta("SELECT count(DISTINCT idMEC) FROM MovimentsEconomics"), 4);

    // Pairs each breakdown row of movement 6 with the row of movement 2 for the same reinsurer, so
    // 2 means that both rows meet every condition. The nine sums are added together, and a null
    // among them would make the total null and drop the row: they have to be stored as zeros.
    const QString desglos = "SELECT count(*) FROM MovimentsEconomicsDesglos D JOIN "
                            "MovimentsEconomicsDesglos O ON O.CodiReasseguradora = "
                            "D.CodiReasseguradora AND O.NumMoviment = 2 WHERE D.NumMoviment = 6 "
                            "AND D.ImportMov = O.ImportMov AND D.RetencioCed = O.RetencioCed AND "
                            "D.RetencioRea = O.RetencioRea AND D.NomReasseguradora = "
                            "O.NomReasseguradora AND D.idMED NOT IN (11, 12, 21, 22, 51, 52) "
                            "AND D.ImportMovBorder + D.RetencioCedBorder + D.RetencioReaBorder + "
                            "D.ImportMovCobrat + D.RetencioCedCobrada + D.RetencioReaCobrada + "
                            "D.ImportMovPagat + D.RetencioCedPagada + D.RetencioReaPagada = 0 AND "
                            "D.ImportSubAgent IS NULL AND D.NomSubAgent IS NULL AND "
                            "D.DataBordereaux IS NULL";
    QCOMPARE(p.compta(desglos), 2);
    // Six rows of the sources and two of the copy, with no idMED shared.
    QCOMPARE(p.compta("SELECT count(DISTINCT idMED) FROM MovimentsEconomicsDesglos"), 8);
    // The window has read its movements again: the three sources and the copy.
    QCOMPARE(w->fitxa().detall(Detall::Moviments).recordCount(), 4);

    // Clears the earlier messages, so that index 0 below is the refusal.
    p.dialegs.neteja();
    duplica(*w, 2);
    QCOMPARE(p.dialegs.texts(),
             QStringList{"No se puede duplicar un movimiento ya duplicado previamente"});
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    p.dialegs.respostes << Dialegs::Si;
    duplica(*w, 6);
    QCOMPARE(moviment(p, 6, {"DuplicatEn"}), QVariantList{7});
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE NumMoviment = 7"), 2);
    // One opening for movement 6 and one for 7; the refused attempt opened no editor.
    QCOMPARE(EditorFals::obertures.value("frmMoviments").size(), 2);
}

// The second breakdown row is refused: neither the copy nor any of its
// breakdown lands, the source is not marked, and the window shows the
// movements as they stand, on the source.
void CopiesContracteTest::aCopyThatFailsLeavesNothing()
{
    ProvaContractes p;
    auto w = obreMoviments(p);
    // Movement 6 does not exist yet, so the trigger spares the rows already inserted and strikes
    // while the copy is being made.
    refusaDesglos(p, 6, "00002");
    p.dialegs.respostes << Dialegs::Si;
    duplica(*w, 2);
    QCOMPARE(p.dialegs.missatges.size(), 2);
    QVERIFY(p.dialegs.missatges[1].text.startsWith("No se ha podido duplicar el movimiento\r\n"));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomics"), 3);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE NumMoviment = 6"), 0);
    QCOMPARE(moviment(p, 2, {"DuplicatEn"}), QVariantList{0});
    // The window is checked apart from the tables, since its rowset and grid could still show a
    // copy that the database has taken back.
    RowSet& moviments = w->fitxa().detall(Detall::Moviments);
    QCOMPARE(moviments.recordCount(), 3);
    QCOMPARE(moviments.valor("DuplicatEn").toInt(), 0);
    QCOMPARE(w->controls().grdMovimentsBis->rowCount(), 3);
    QVERIFY(EditorFals::obertures.value("frmMoviments").isEmpty());
}

// The first risk ever is 1, named after the insured cut to 100 characters and
// trimmed; each placement line is an offer not answered yet, and each linked
// file points at the same file.
void CopiesContracteTest::passageUnderANewRisk()
{
    ProvaContractes p;
    auto w = obrePassable(p);
    // One answer for the passage and one for the new risk, in the order they are asked.
    p.dialegs.respostes << Dialegs::Si << Dialegs::Si;
    prem(*w, "cmbNegociacio");
    const QString codi = codiNegociacio(1);
    QCOMPARE(codi.size(), 21);
    QCOMPARE(p.dialegs.texts(), QStringList({PreguntaPas, PreguntaRisc, generada(codi)}));
    QCOMPARE(p.dialegs.missatges[0].perDefecte, Dialegs::No);
    QCOMPARE(p.dialegs.missatges[2].icona, Dialegs::Icona::Informacio);
    // The first 100 characters are 98 letters and two blanks, and trimming leaves 98. The cut has
    // to come before the trim: the other way round, the two blanks would stay at the end of the
    // name.
    const QString nom(98, 'A');
    QCOMPARE(fila(p, "NegociacionsRiscos", {"NomRisc", "DeadOffer", "PortaFoli", "VeDePortafoli"},
                  "CodiRisc = 1", {}),
             QVariantList({nom, 0, 0, 1}));
    // Columns and expected values are matched by position, so a change in one list needs the same
    // change in the other.
    QCOMPARE(fila(p, "Negociacions",
                  {"CodiRisc", "NomRisc", "DataOferta", "CodiCedent", "NomCedent", "NomRam",
                   "CodiGestor", "Ordre", "CarpetaOutlook1", "PortaFoli", "DeadOffer",
                   "VeDePortafoli", "CodiRiscPortafoli"},
                  "Codi = ?", {codi}),
             QVariantList({1, nom, QDate(2024, 6, 1), "C0001", "Cedente", "Incendios", 7, 50.0,
                           "/correo/carpeta", 0, 0, 1, 1234}));
    QCOMPARE(p.compta("SELECT count(*) FROM NegociacionsColocacio WHERE Codi = ? AND "
                      "PercentatgeEscrit = 0 AND PercentatgeSignat = 0 AND Resposta = '' AND "
                      "VeDePortafoli = 1 AND Tram = 2",
                      {codi}),
             2);
    QCOMPARE(fila(p, "NegociacionsColocacio", {"NomCia", "CodiDovrel", "NomDovrel"},
                  "Codi = ? AND CodiCia = '00002'", {codi}),
             QVariantList({"Rea B", "D0001", "Productor"}));
    // The join compares number, path and description, so a count of 2 means that both links
    // arrived whole.
    QCOMPARE(p.compta("SELECT count(*) FROM NegociacionsFitxers N JOIN LlistaFitxers L ON "
                      "L.Comptador = N.Comptador AND L.URLFitxer = N.URLFitxer AND "
                      "L.DescripcioFitxer = N.DescripcioFitxer WHERE N.Codi = ?",
                      {codi}),
             2);
    QVERIFY(w->navegant());
}

// A contract that an earlier negotiation was passed to portfolio from takes
// that negotiation's risk without a question, and the risk is alive again.
void CopiesContracteTest::passageReusesTheEarlierRisk()
{
    ProvaContractes p;
    auto w = obrePassable(p);
    // The three flags start opposite to the values expected later: 1, 1 and 0 must become 0, 0 and
    // 1. The name Antiguo must stay, not give way to that of the insured.
    insereix(p, "NegociacionsRiscos",
             {{"CodiRisc", 7},
              {"NomRisc", "Antiguo"},
              {"DeadOffer", 1},
              {"PortaFoli", 1},
              {"VeDePortafoli", 0}});
    // CodiContractePortaFoli is what ties risk 7 to this contract. The code carries the date
    // 20230101, so it does not collide with the new one, dated 20240601.
    insereix(
        p, "Negociacions",
        {{"Codi", "N000000720230101C0001"}, {"CodiRisc", 7}, {"CodiContractePortaFoli", Codi}});
    p.dialegs.respostes << Dialegs::Si;
    prem(*w, "cmbNegociacio");
    QCOMPARE(p.dialegs.texts(), QStringList({PreguntaPas, generada(codiNegociacio(7))}));
    QCOMPARE(fila(p, "NegociacionsRiscos", {"NomRisc", "DeadOffer", "PortaFoli", "VeDePortafoli"},
                  "CodiRisc = 7", {}),
             QVariantList({"Antiguo", 0, 0, 1}));
    // The earlier negotiation and the new one, both under risk 7.
    QCOMPARE(p.compta("SELECT count(*) FROM Negociacions WHERE CodiRisc = 7"), 2);
}

// risc is the risk the typed text must lead to, with 0 for an entry that ends the passage.
void CopiesContracteTest::aTypedRiskNumber_data()
{
    QTest::addColumn<QString>("escrit");
    QTest::addColumn<int>("risc");
    QTest::newRow("an existing risk, blanks around") << " 5 " << 5;
    QTest::newRow("digits and letters") << "12abc" << 0;
    // Risk 5 exists in the test, so reading just the digits before the comma would wrongly go
    // through.
    QTest::newRow("a decimal") << "5,5" << 0;
    QTest::newRow("zero") << "0" << 0;
    // Dropping the sign would also reach risk 5.
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("blank") << "  " << 0;
    // A well-formed number, turned down because the table holds risk 5 alone.
    QTest::newRow("no such risk") << "99" << 0;
}

// Only a plain positive number naming a risk goes on; anything else ends the
// passage without a word and without a row.
void CopiesContracteTest::aTypedRiskNumber()
{
    QFETCH(QString, escrit);
    QFETCH(int, risc);
    ProvaContractes p;
    auto w = obrePassable(p);
    insereix(p, "NegociacionsRiscos", {{"CodiRisc", 5}, {"NomRisc", "Cinco"}, {"DeadOffer", 1}});
    // Answering No to the new risk leads to the prompt for a number, which takes its text from
    // entrades.
    p.dialegs.respostes << Dialegs::Si << Dialegs::No;
    p.dialegs.entrades << escrit;
    prem(*w, "cmbNegociacio");
    // The prompt is recorded among the messages like the questions, so three texts are expected in
    // every case and a fourth, the result, when the number names a risk.
    QStringList texts{PreguntaPas, PreguntaRisc, "Código del riesgo"};
    if (risc) texts << generada(codiNegociacio(risc));
    QCOMPARE(p.dialegs.texts(), texts);
    QCOMPARE(p.compta("SELECT count(*) FROM Negociacions"), risc ? 1 : 0);
    QCOMPARE(p.compta("SELECT count(*) FROM NegociacionsRiscos"), 1);
    // The risk starts with DeadOffer at 1; a passage sets it to 0, and a rejected entry must leave
    // it alone.
    QCOMPARE(p.compta("SELECT DeadOffer FROM NegociacionsRiscos"), risc ? 0 : 1);
}

// The same contract passed again the same day under the same risk makes the
// same code: the key refuses it and nothing of the second passage stays,
// not even the risk's flags.
void CopiesContracteTest::theSamePassageTwiceADayIsRolledBack()
{
    ProvaContractes p;
    auto w = obrePassable(p);
    p.dialegs.respostes << Dialegs::Si << Dialegs::Si;
    prem(*w, "cmbNegociacio");
    // The first passage left DeadOffer at 0. Set back to 1, it would be cleared again by the
    // second passage, so a 1 at the end proves that this change was undone with the rest.
    p.executa("UPDATE NegociacionsRiscos SET DeadOffer = 1");
    p.dialegs.neteja();
    p.dialegs.respostes << Dialegs::Si << Dialegs::No;
    // Typing 1 picks the risk made by the first passage, which leads to the code
    // N000000120240601C0001 once more.
    p.dialegs.entrades << QString("1");
    prem(*w, "cmbNegociacio");
    // Two questions, the prompt and the error, which is therefore at index 3.
    QCOMPARE(p.dialegs.missatges.size(), 4);
    QVERIFY(p.dialegs.missatges[3].text.startsWith("No se ha podido generar la negociación\r\n"));
    QCOMPARE(p.dialegs.missatges[3].icona, Dialegs::Icona::Error);
    // What remains is the first passage: one negotiation, two placement lines and two files.
    QCOMPARE(p.compta("SELECT count(*) FROM Negociacions"), 1);
    QCOMPARE(p.compta("SELECT count(*) FROM NegociacionsColocacio"), 2);
    QCOMPARE(p.compta("SELECT count(*) FROM NegociacionsFitxers"), 2);
    QCOMPARE(p.compta("SELECT DeadOffer FROM NegociacionsRiscos"), 1);
}
