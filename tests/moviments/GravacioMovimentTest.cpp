/*
 * Saves movements through ProvaGravacio::grava and compares the state returned, the messages shown
 * and the rows stored. A test builds a fresh ProvaGravacio, adds contract lines if it needs a
 * breakdown, queues the answers to the questions it expects and adjusts the entry given by
 * entrada(). The answers must be queued before grava, which uses them up during the call. Work
 * type 1 adds a movement and 2 modifies the current one, so the tests that modify save one first.
 */
#include "GravacioMovimentTest.h"

#include "BaseDadesProva.h"
#include "FallesProva.h"
#include "ProvaGravacio.h"

#include <QSqlQuery>
#include <QTest>

// Lets a whole entry travel in a data row through addColumn and QFETCH. It has to stand at global
// scope, ahead of the first use of the type in either of them.
Q_DECLARE_METATYPE(EntradaMoviment)

void GravacioMovimentTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

namespace {

// Each stored movement of the contract, by number: "dates amount charged
// description due sum-insured-counts".
QStringList movimentsDesats(Connexio& c)
{
    QSqlQuery q = ConsultaProva(
        c,
        "SELECT NumMoviment, DataInicial, DataFinal, ImportTotal, ImportCarrecContracte, Concepte,"
        " DataVencimentPagament, SumaAsseguradaSuma FROM MovimentsEconomics WHERE Codi = ?"
        " ORDER BY NumMoviment",
        {ProvaGravacio::Contracte});
    QStringList out;
    // A missing due date prints as nothing and leaves two spaces in a row, as in "Prima (2/4)  0".
    // The last number is the stored flag, -1 for true and 0 for false. The texts expected below
    // depend on this exact spacing.
    while (q.next())
        out << QString("%1 %2-%3 %4 %5 %6 %7 %8")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toDate().toString("dd/MM/yyyy"),
                        q.value(2).toDate().toString("dd/MM/yyyy"),
                        Import::deValor(q.value(3))->text(), Import::deValor(q.value(4))->text(),
                        q.value(5).toString(), q.value(6).toDate().toString("dd/MM"))
                   .arg(q.value(7).toInt());
    return out;
}

} // namespace

void GravacioMovimentTest::splitsByFrequency_data()
{
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("inici");
    QTest::addColumn<QString>("fi");
    QTest::addColumn<int>("resposta"); // to the split question; 0: none asked
    QTest::addColumn<QStringList>("moviments");
    const int Si = Dialegs::Si, No = Dialegs::No;
    // Twelve months in steps of three make four parts, and 1000 / 4 is 250 for each. The due date
    // and the sum insured flag go to the first part alone, so that neither counts four times.
    QTest::newRow("quarters of a year")
        << "Trimestral"
        << "01/01/2024"
        << "31/12/2024" << Si
        << QStringList{"1 01/01/2024-31/03/2024 250,00 250,00 Prima (1/4) 31/01 -1",
                       "2 01/04/2024-30/06/2024 250,00 250,00 Prima (2/4)  0",
                       "3 01/07/2024-30/09/2024 250,00 250,00 Prima (3/4)  0",
                       "4 01/10/2024-31/12/2024 250,00 250,00 Prima (4/4)  0"};
    // 1000 / 3 rounds to 333,33, and three of those make 999,99. The missing 0,01 is added to the
    // first part, which keeps the total at 1.000,00. February ends on the 29th because 2024 is a
    // leap year.
    QTest::newRow("the first takes the rounding")
        << "Mensual"
        << "01/01/2024"
        << "31/03/2024" << Si
        << QStringList{"1 01/01/2024-31/01/2024 333,34 333,34 Prima (1/3) 31/01 -1",
                       "2 01/02/2024-29/02/2024 333,33 333,33 Prima (2/3)  0",
                       "3 01/03/2024-31/03/2024 333,33 333,33 Prima (3/3)  0"};
    // April has no 31st, so the second part starts on 1 May and the first runs up to 30 April. The
    // third starts on 31 July again: part starts are counted from the original date and not from
    // the shifted one.
    QTest::newRow("a month-end start leaves no gap nor overlap")
        << "Trimestral"
        << "31/01/2024"
        << "30/01/2025" << Si
        << QStringList{"1 31/01/2024-30/04/2024 250,00 250,00 Prima (1/4) 31/01 -1",
                       "2 01/05/2024-30/07/2024 250,00 250,00 Prima (2/4)  0",
                       "3 31/07/2024-30/10/2024 250,00 250,00 Prima (3/4)  0",
                       "4 31/10/2024-30/01/2025 250,00 250,00 Prima (4/4)  0"};
    QTest::newRow("no to the question: one movement as typed")
        << "Trimestral"
        << "01/01/2024"
        << "31/12/2024" << No
        << QStringList{"1 01/01/2024-31/12/2024 1.000,00 1.000,00 Prima 31/01 -1"};
    // Twelve months paid every twelve make a single part, so there is nothing to ask and the
    // description gets no "(1/1)".
    QTest::newRow("a year paid yearly: no question")
        << "Anual"
        << "01/01/2024"
        << "31/12/2024" << 0
        << QStringList{"1 01/01/2024-31/12/2024 1.000,00 1.000,00 Prima 31/01 -1"};
    // The reversed dates are stored as typed, without a question or a refusal.
    QTest::newRow("an end before the start is never split")
        << "Mensual"
        << "01/06/2024"
        << "01/01/2024" << 0
        << QStringList{"1 01/06/2024-01/01/2024 1.000,00 1.000,00 Prima 31/01 -1"};
}

void GravacioMovimentTest::splitsByFrequency()
{
    QFETCH(QString, forma);
    QFETCH(QString, inici);
    QFETCH(QString, fi);
    QFETCH(int, resposta);
    QFETCH(QStringList, moviments);
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    // With a single contract line a movement gets one breakdown row, so the counts of distinct
    // numbers in both tables must equal the number of movements.
    QVERIFY(p.afegeixLinia({"00010", "", 100}));
    if (resposta) p.dialegs.respostes.enqueue(Dialegs::Boto(resposta));
    EntradaMoviment e = ProvaGravacio::entrada();
    e.FormaPagament = forma;
    e.DataInicial = inici;
    e.DataFinal = fi;
    const EstatMoviment estat = p.grava(e);
    QVERIFY(estat.desat);
    QCOMPARE(movimentsDesats(p.c()), moviments);
    // An answer left in the queue would mean that the question was never asked.
    QVERIFY(p.dialegs.respostes.isEmpty());
    const qint64 n = moviments.size();
    QCOMPARE(p.compta("SELECT COUNT(DISTINCT idMEC) FROM MovimentsEconomics"), n);
    QCOMPARE(p.compta("SELECT COUNT(DISTINCT NumMoviment) FROM MovimentsEconomicsDesglos"), n);
    QCOMPARE(p.compta("SELECT COUNT(DISTINCT idMED) FROM MovimentsEconomicsDesglos"), n);
}

// From 1 January 2024 to 31 March 2025 there are 15 months, and 15 is not a multiple of 6 (the
// remainder is 3), so a half-yearly split has no whole number of parts. The save is refused before
// an idMEC is taken, which is why the counter row does not exist yet.
void GravacioMovimentTest::refusesSpanNotMultiple()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    EntradaMoviment e = ProvaGravacio::entrada();
    e.FormaPagament = "Semestral";
    e.DataFinal = "31/03/2025";
    const EstatMoviment estat = p.grava(e);
    QVERIFY(!estat.desat);
    QCOMPARE(estat.TipusTreball, 1);
    QCOMPARE(p.dialegs.texts(), QStringList{"15 (diferencia entre las fechas del movimento) no es "
                                            "múltiplo de 6 (forma de pago: Semestral)"});
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 0);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM Configuracio WHERE Parametre = 'idMEC'"), 0);
}

void GravacioMovimentTest::checksInOrder_data()
{
    QTest::addColumn<EntradaMoviment>("entrada");
    QTest::addColumn<QStringList>("missatges");
    // Starts from an empty entry, so the direction of the money flow is unset and gives its own
    // message. The blank mask is accepted as a claim date but not as a validation date, and an
    // empty due date is accepted as well.
    EntradaMoviment tot;
    tot.DataSinistre = "__/__/____";
    tot.DataValidacio = "__/__/____";
    tot.DataInicial = "31/02/2024";
    tot.DataFinal = "31/12/2024";
    tot.Tipus = "ZZ";
    tot.DataVencimentPagament = "";
    tot.ImportTotal = "";
    tot.ImportCarrecContracte = "mil";
    tot.SumaAssegurada = "1,2,3";
    QTest::newRow("every check fails, in order")
        << tot
        << QStringList{"Fecha validación incorrecta",
                       "Fecha movimiento incorrecta",
                       "Tipo de movimiento incorrecto",
                       "Es obligatorio marcar el sentido del flujo monetario",
                       "Importe total incorrecto",
                       "Importe a cargo del contrato incorrecto: el valor «mil» no es un "
                       "número válido",
                       "Suma asegurada incorrecta: el valor «1,2,3» no es un número "
                       "válido"};
    // The entry is a copy of the one above, so its first four faults are still reported. The
    // amounts are just as wrong, but none is mentioned: a due date that cannot be read ends the
    // checks there.
    EntradaMoviment venciment = tot;
    venciment.DataVencimentPagament = "40/01/2024";
    QTest::newRow("a wrong due date stops before the amounts")
        << venciment
        << QStringList{"Fecha validación incorrecta", "Fecha movimiento incorrecta",
                       "Tipo de movimiento incorrecto",
                       "Es obligatorio marcar el sentido del flujo monetario",
                       "Fecha vencimiento pago incorrecta"};
    EntradaMoviment sinistre = tot;
    sinistre.DataSinistre = "30/02/2024";
    QTest::newRow("a wrong claim date stops at once")
        << sinistre << QStringList{"Fecha siniestro incorrecta"};
    EntradaMoviment blanc = ProvaGravacio::entrada();
    blanc.Tipus = "  ";
    QTest::newRow("a blank type") << blanc << QStringList{"Tipo de movimiento incorrecto"};
    // The text is well formed in the notation used, with points for thousands and a comma for
    // decimals, so it is refused for its size and not as an invalid number.
    EntradaMoviment massa = ProvaGravacio::entrada();
    massa.ImportCarrecContracte = "100.000.000.000,00";
    QTest::newRow("an amount beyond the largest")
        << massa
        << QStringList{"Importe a cargo del contrato incorrecto: el valor «100.000.000.000,00» "
                       "está fuera de límites"};
    // Here the comma separates thousands and the point decimals. It has to be refused, because
    // reading it with the separators swapped would store another amount.
    EntradaMoviment altra = ProvaGravacio::entrada();
    altra.ImportTotal = "12,345.67";
    QTest::newRow("an amount in the other notation")
        << altra
        << QStringList{"Importe total incorrecto: el valor «12,345.67» no es un número válido"};
    // The charged amount the total would have filled is not told on its own.
    EntradaMoviment punt = ProvaGravacio::entrada();
    // The message quotes «0.5» without the leading space, so the text is trimmed before it is
    // reported.
    punt.ImportTotal = " 0.5";
    punt.ImportCarrecContracte = "";
    QTest::newRow("a decimal point in the total, nothing charged")
        << punt << QStringList{"Importe total incorrecto: el valor «0.5» no es un número válido"};
    EntradaMoviment buits = ProvaGravacio::entrada();
    buits.ImportTotal = "";
    buits.ImportCarrecContracte = "";
    QTest::newRow("no total, nothing charged") << buits << QStringList{"Importe total incorrecto"};
}

void GravacioMovimentTest::checksInOrder()
{
    QFETCH(EntradaMoviment, entrada);
    QFETCH(QStringList, missatges);
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    const EstatMoviment estat = p.grava(entrada);
    QVERIFY(!estat.desat);
    // Comparing the full list checks the order of the messages too, and that none is missing or
    // added.
    QCOMPARE(p.dialegs.texts(), missatges);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 0);
}

void GravacioMovimentTest::numbersAfterHighest()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    // The gap at 3 and 4 must stay: the next number is the highest plus one, 5 + 1 = 6, and not
    // the first one free.
    for (const int num : {1, 2, 5})
        ExecutaSQL(p.c(),
                   "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC)"
                   " VALUES (?, ?, ?)",
                   {ProvaGravacio::Contracte, num, 100 + num});
    // A number of another contract does not count.
    ExecutaSQL(p.c(), "INSERT INTO CapcaComu (Codi) VALUES ('ALTRE')");
    ExecutaSQL(p.c(),
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC) VALUES ('ALTRE', 9, 99)");
    const EstatMoviment estat = p.grava(ProvaGravacio::entrada());
    QVERIFY(estat.desat);
    QCOMPARE(estat.NumMoviment.toInt(), 6);
    QSqlQuery q = ConsultaProva(p.c(),
                                "SELECT DataAlta, Modificable, Liquidat, Cobrat, Pagat,"
                                " DuplicatEn, DataReclamacio, CodiCedent, CodiDovrel, idMEC"
                                " FROM MovimentsEconomics WHERE Codi = ? AND NumMoviment = 6",
                                {ProvaGravacio::Contracte});
    QVERIFY(q.next());
    // The entry date comes from the test's clock and not from the system date.
    QCOMPARE(q.value(0).toDate(), p.rellotge.avui());
    QCOMPARE(q.value(1).toInt(), 1);
    // Columns 2 to 5 are Liquidat, Cobrat, Pagat and DuplicatEn, all zero in a new movement.
    for (int i = 2; i <= 5; ++i)
        QCOMPARE(q.value(i).toInt(), 0);
    QVERIFY(q.value(6).isNull());
    QCOMPARE(q.value(7).toString(), "00001");
    QCOMPARE(q.value(8).toString(), "00002");
    QCOMPARE(q.value(9), estat.idMEC);
}

void GravacioMovimentTest::showsLastMovementAfterSave()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    // Answers the split question. Two half-years of 500 are stored, and the state returned must
    // describe the second: it starts on 1 July and has neither the due date nor the sum insured
    // flag, which stay with the first.
    p.dialegs.respostes.enqueue(Dialegs::Si);
    EntradaMoviment e = ProvaGravacio::entrada();
    e.FormaPagament = "Semestral";
    const EstatMoviment estat = p.grava(e);
    QVERIFY(estat.desat);
    // A successful save moves the form from adding to modifying; a refused one leaves the work
    // type at 1.
    QCOMPARE(estat.TipusTreball, 2);
    QCOMPARE(estat.NumMoviment.toInt(), 2);
    QVERIFY(estat.cmbAfegirAux);
    QVERIFY(!estat.cmbBorrarAux);
    QCOMPARE(estat.parts, 2);
    QCOMPARE(estat.valors.DataInicial, QDate(2024, 7, 1));
    QCOMPARE(estat.valors.DataFinal, QDate(2024, 12, 31));
    QCOMPARE(estat.valors.ImportTotal.text(), "500,00");
    QCOMPARE(estat.valors.Concepte, "Prima (2/2)");
    QVERIFY(!estat.valors.DataVencimentPagament.isValid());
    QVERIFY(!estat.valors.SumaAsseguradaSuma);
    // The movements recordset must stand on the same row as the state returned, since the next
    // save modifies the row it stands on.
    QCOMPARE(p.moviments().valor("NumMoviment").toInt(), 2);
    QCOMPARE(p.moviments().valor("idMEC"), estat.idMEC);
    QCOMPARE(p.moviments().recordCount(), 2);
    // A further save modifies the movement shown.
    EntradaMoviment canvi = e;
    // The entry still starts on 1 January. Moving it to 1 July makes it match the movement shown:
    // six months, which is exactly one half-yearly part.
    canvi.DataInicial = "01/07/2024";
    canvi.Observacions = "revisado";
    QVERIFY(p.grava(canvi, estat.TipusTreball).desat);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 2);
    QCOMPARE(ValorProva(p.c(), "SELECT Observacions FROM MovimentsEconomics WHERE NumMoviment = 2")
                 .toString(),
             "revisado");
}

namespace {

// The engine's refusal of the contract's movements, as a lost connection or a
// full disk would refuse them.
void falla(Connexio& c, const QString& operacio, const QString& condicio)
{
    // The condition gets a single "NEW." in front, so it must begin with a column name and can
    // test one column.
    RefusaEscriptura(c, "MovimentsEconomics", operacio, "NEW." + condicio, "sin espacio");
}

void treuFalla(Connexio& c, const QString& operacio)
{
    // The name has to match the trigger that RefusaEscriptura created, in lower case. SQLite drops
    // a trigger by name alone, while the other branch must also name its table.
    const QString nom = "refusa_movimentseconomics_" + operacio.toLower();
    ExecutaSQL(c, c.motor() == Motor::SQLite ? "DROP TRIGGER " + nom
                                             : "DROP TRIGGER " + nom + " ON MovimentsEconomics");
}

} // namespace

void GravacioMovimentTest::failureLeavesNothing()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    QVERIFY(p.afegeixLinia({"00010", "", 60}));
    QVERIFY(p.afegeixLinia({"00011", "", 40}));
    // The first two quarters are written before this refusal, so the test shows that rows already
    // inserted are undone with the rest.
    falla(p.c(), "INSERT", "NumMoviment = 3");
    p.dialegs.respostes.enqueue(Dialegs::Si);
    EntradaMoviment e = ProvaGravacio::entrada();
    e.FormaPagament = "Trimestral";
    const EstatMoviment estat = p.grava(e);
    QVERIFY(!estat.desat);
    QCOMPARE(estat.TipusTreball, 1);
    // The first message is the split question and the second the failure, which must carry the
    // engine's own reason.
    QCOMPARE(p.dialegs.missatges.size(), 2);
    QVERIFY2(p.dialegs.missatges[1].text.contains("sin espacio"),
             qPrintable(p.dialegs.missatges[1].text));
    for (const char* taula :
         {"MovimentsEconomics", "MovimentsEconomicsDesglos", "HistoricModificacions"})
        QCOMPARE(p.compta(QString("SELECT COUNT(*) FROM %1").arg(taula)), 0);
    // The recordset in memory must be as empty as the tables, or the form would show a movement
    // that was never stored.
    QCOMPARE(p.moviments().recordCount(), 0);
    // The numbers taken are gaps: the next save goes on from them.
    treuFalla(p.c(), "INSERT");
    // The question comes up again on the second attempt, and the first one used up its answer.
    p.dialegs.respostes.enqueue(Dialegs::Si);
    QVERIFY(p.grava(e).desat);
    // The failed save used idMEC 1 to 4 and, with two lines for each of four quarters, idMED 1 to
    // 8. The next save therefore begins at 5 and 9. The fourth number was gone although the third
    // insert failed, so the numbers are taken ahead of the inserts.
    QCOMPARE(p.compta("SELECT MIN(idMEC) FROM MovimentsEconomics"), 5);
    QCOMPARE(p.compta("SELECT MIN(idMED) FROM MovimentsEconomicsDesglos"), 9);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomicsDesglos"), 8);
}

void GravacioMovimentTest::partialSaveOfUnmodifiable()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    QVERIFY(p.afegeixLinia({"00010", "", 100}));
    const EntradaMoviment original = ProvaGravacio::entrada();
    QVERIFY(p.grava(original).desat);
    ExecutaSQL(p.c(), "UPDATE MovimentsEconomics SET Modificable = 0, Liquidat = 1");
    // The flags were changed by direct SQL, so the recordset must be read again before the save
    // can see that the movement is no longer modifiable.
    QVERIFY(p.moviments().resincronitza());
    const qint64 historic = p.compta("SELECT COUNT(*) FROM HistoricModificacions");
    EntradaMoviment e = original;
    // From here to the settlement type the fields are locked, and their new values must be
    // ignored. The flags, references, notes and claim data after them may still change. The
    // monthly frequency would bring up the split question in a full save, so the lack of messages
    // shows that this path never reaches it.
    e.ImportTotal = "9.999,00";
    e.ImportCarrecContracte = "9.999,00";
    e.Concepte = "Otra";
    e.FormaPagament = "Mensual";
    e.TipusLiquidacio = 2;
    e.SumaAsseguradaSuma = false;
    e.ImportTotalSuma = false;
    e.CalFerSuplements = true;
    e.Referencia = "POL-7";
    e.ConcepteCostos = "REA-7";
    e.Observacions = "nota";
    e.ReferenciaSinistre = "S-1";
    e.DataSinistre = "10/02/2024";
    const EstatMoviment estat = p.grava(e, 2);
    QVERIFY(estat.desat);
    QCOMPARE(estat.TipusTreball, 2);
    QVERIFY(p.dialegs.texts().isEmpty());
    QSqlQuery q = ConsultaProva(
        p.c(),
        "SELECT ImportTotal, ImportCarrecContracte, Concepte, FormaPagament, TipusLiquidacio,"
        " SumaAsseguradaSuma, ImportTotalSuma, CalFerSuplements, Referencia, ConcepteCostos,"
        " Observacions, ReferenciaSinistre, DataSinistre FROM MovimentsEconomics");
    QVERIFY(q.next());
    QCOMPARE(Import::deValor(q.value(0))->text(), "1.000,00");
    QCOMPARE(Import::deValor(q.value(1))->text(), "1.000,00");
    QCOMPARE(q.value(2).toString(), "Prima");
    QCOMPARE(q.value(3).toString(), "Único");
    QCOMPARE(q.value(4).toInt(), 0); // settled: its settlement type stays
    QCOMPARE(q.value(5).toInt(), 0);
    QCOMPARE(q.value(6).toInt(), 0);
    QCOMPARE(q.value(7).toInt(), -1);
    QCOMPARE(q.value(8).toString(), "POL-7");
    QCOMPARE(q.value(9).toString(), "REA-7");
    QCOMPARE(q.value(10).toString(), "nota");
    QCOMPARE(q.value(11).toString(), "S-1");
    QCOMPARE(q.value(12).toDate(), QDate(2024, 2, 10));
    // A partial save adds no history row and leaves the breakdown at 1.000,00, despite the
    // 9.999,00 typed.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions"), historic);
    QCOMPARE(p.imports(1), "00010=1.000,00");
    QCOMPARE(p.moviments().valor("Referencia").toString(), "POL-7");

    // A partial save the database refuses says why and changes nothing.
    falla(p.c(), "UPDATE", "Referencia = 'POL-8'");
    e.Referencia = "POL-8";
    // The value stored by the save before, POL-7, must survive. No message had been shown until
    // now, so the single one in the list belongs to this refusal.
    const EstatMoviment refusat = p.grava(e, 2);
    QVERIFY(!refusat.desat);
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QVERIFY(p.dialegs.missatges[0].text.contains("sin espacio"));
    QCOMPARE(ValorProva(p.c(), "SELECT Referencia FROM MovimentsEconomics").toString(), "POL-7");
}

void GravacioMovimentTest::refusedWithoutTheRight()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    // Replaces the profile once the database is ready, so the refusal can come from the missing
    // right alone.
    p.sessio.AccessosPerfil = "EEEEEELEEEEEE";
    QVERIFY(!p.grava(ProvaGravacio::entrada()).desat);
    QCOMPARE(p.dialegs.texts(), QStringList{"No tiene permiso para modificar estos datos"});
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 0);
}

void GravacioMovimentTest::counterThatGivesNoNumberRefuses()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    // The counter exists but holds no number. The save must stop there and not start again from 1,
    // which could repeat an idMEC already in use.
    ExecutaSQL(p.c(), "INSERT INTO Configuracio (Parametre, Valor) VALUES ('idMEC', 'x')");
    const EstatMoviment estat = p.grava(ProvaGravacio::entrada());
    QVERIFY(!estat.desat);
    QCOMPARE(estat.TipusTreball, 1);
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 0);
}

// The contract lines take 60 and 40 per cent, so 1.000,00 gives 600 and 400, and 2.000,00 gives
// 1.200 and 800. A 7,00 in the expected text is the amount edited by hand and shows that the
// breakdown was kept. With the grid hidden that edit is lost even though the amount is unchanged.
void GravacioMovimentTest::modifyRebuildsAsDecided_data()
{
    QTest::addColumn<bool>("graella");
    QTest::addColumn<QString>("carrec");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("imports");
    QTest::newRow("grid hidden: rebuilt without a question")
        << false << "1.000,00" << 0 << "00010=600,00 00011=400,00";
    QTest::newRow("grid shown, amount unchanged: hand edits kept")
        << true << "1.000,00" << 0 << "00010=7,00 00011=400,00";
    QTest::newRow("grid shown, amount changed, yes: rebuilt")
        << true << "2.000,00" << int(Dialegs::Si) << "00010=1.200,00 00011=800,00";
    QTest::newRow("grid shown, amount changed, no: kept")
        << true << "2.000,00" << int(Dialegs::No) << "00010=7,00 00011=400,00";
}

void GravacioMovimentTest::modifyRebuildsAsDecided()
{
    QFETCH(bool, graella);
    QFETCH(QString, carrec);
    QFETCH(int, resposta);
    QFETCH(QString, imports);
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    QVERIFY(p.afegeixLinia({"00010", "", 60}));
    QVERIFY(p.afegeixLinia({"00011", "", 40}));
    QVERIFY(p.grava(ProvaGravacio::entrada()).desat);
    // Stands in for an edit made by hand in the grid: 7 is not 60 per cent of either amount, so a
    // rebuild always shows.
    ExecutaSQL(
        p.c(),
        "UPDATE MovimentsEconomicsDesglos SET ImportMov = 7 WHERE CodiReasseguradora = '00010'");
    if (resposta) p.dialegs.respostes.enqueue(Dialegs::Boto(resposta));
    EntradaMoviment e = ProvaGravacio::entrada();
    e.VeureDesglos = graella;
    e.ImportCarrecContracte = carrec;
    const EstatMoviment estat = p.grava(e, 2);
    QVERIFY(estat.desat);
    // The state's cmbBorrarAux follows whether the breakdown grid is shown.
    QCOMPARE(estat.cmbBorrarAux, graella);
    QCOMPARE(p.imports(1), imports);
    QCOMPARE(p.dialegs.missatges.size(), resposta ? 1 : 0);
    if (resposta) {
        QCOMPARE(p.dialegs.missatges[0].text, GravacioMoviment::PreguntaRecalcula());
        // The default answer is the one that loses nothing: accepting the question without reading
        // it keeps the edits.
        QCOMPARE(p.dialegs.missatges[0].perDefecte, Dialegs::No);
    }
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 1);
}

void GravacioMovimentTest::refusesNothingPlaced()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    // Without lines there is nothing to divide: the movement is saved bare.
    QVERIFY(p.grava(ProvaGravacio::entrada(), 1, 0).desat);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomicsDesglos"), 0);
    // Once the contract has a line there is something to divide, and the same call with 0 as its
    // third argument is now refused. The count stays at 1, the bare movement saved before, and the
    // list of messages shows that the first save gave none.
    QVERIFY(p.afegeixLinia({"00010", "", 100}));
    const EstatMoviment estat = p.grava(ProvaGravacio::entrada(), 1, 0);
    QVERIFY(!estat.desat);
    QCOMPARE(p.dialegs.texts(), QStringList{GravacioMoviment::MissatgeSenseColocat()});
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 1);
}
