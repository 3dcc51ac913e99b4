#include "LayOffSheetTest.h"

#include "ProvaDocuments.h"
#include "documents/CartaDebitNote.h"
#include "documents/LayOffSheet.h"

#include <QTest>

namespace {

// The contract's commissions, sum insured and brokerage, and the lines.
void creaLayOff(ProvaSessio& p)
{
    creaOficinaDocuments(p);
    p.executa("UPDATE CapcaComu SET ComisioCedent = 10, ComisioDovrel = 2.5, "
              "SumaAssegurada = '1.000.000 €', ImportCorretatge = 1500 WHERE Codi = ?",
              {CodiDocs});
    creaColocacioDocuments(p);
}

MergeData dadesLayOff(ProvaSessio& p)
{
    Result<MergeData> d = DadesLayOffSheet(p.c(), CodiDocs, AvuiDocs);
    if (!d) qWarning() << d.failure().message();
    return d ? *d : MergeData{};
}

const QStringList ComunsLayOff = {
    "01-jun-24",
    CodiDocs,
    "Hotel \"Sol\", S.A.\r\nPlaya",
    "Mutua Cedente",
    "Productor SL",
    "Juan",
    "a las 00:00 del 01 de enero de 2007 hasta las 24:00 del 31 de diciembre de 2007",
    "100.000,00 €",
    "12,5000%",
    "1.000.000 €",
    "1.500,00 €",
    "50,0000%"};

// A line of the intermediary B0002 alone, first in key order.
const QString IntermediariSol =
    QStringLiteral("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, PaisDovrel, "
                   "ComisioReasseguradora, ComisioDovrel, ReferenciaDovrel, Percentatge, "
                   "Observacions) VALUES (?, '', 'B0002', 'Italia', 5, NULL, 'B-7', 15, "
                   "'Solo broker')");

} // namespace

void LayOffSheetTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The terms alike in every record (the producer's name, the contact the
// contract holds for it, both cedent-side commissions summed); per line the
// reinsurer's values, or the intermediary's on a line through one; the
// observations gathered as the lines come, a blank text counting none.
void LayOffSheetTest::oneRecordPerLine()
{
    ProvaSessio p;
    creaLayOff(p);
    const MergeData d = dadesLayOff(p);
    QCOMPARE(d.fields.join(','),
             "DataActual,Codi,Assegurat,NomCedent,NomCedentDovrel,ContacteCedentDovrel,Vigencia,"
             "PrimaTotal,ComisioCedentDovrel,SumaAssegurada,ImportCorretatge,Ordre,"
             "ObservacionsGlobal,NomReasseguradoraDovrel,PaisReasseguradoraDovrel,"
             "ComisioReasseguradoraDovrel,ReferenciaReasseguradora,Percentatge,Darrer");
    const QList<QStringList> linies = {
        {"", "Re---B-", "Alemania", "10,0000%", "REF-1", "20,0000%", "N"},
        {ObservacionsDocs, "B1-Ltd", "Reino Unido", "12,5000%", "BRK-9", "20,0000%", "N"},
        {ObservacionsDocs, "R3", "Francia", "12,0000%", "", "10,0000%", "S"}};
    QCOMPARE(d.rows.size(), linies.size());
    for (int i = 0; i < linies.size(); ++i)
        QCOMPARE(d.rows[i], ComunsLayOff + linies[i]);
}

void LayOffSheetTest::contractAndLineVariants_data()
{
    QTest::addColumn<QString>("sql"); // on the contract, its code bound to every "?"
    QTest::addColumn<int>("fila");
    QTest::addColumn<QStringList>("valors"); // "Camp=valor" of that record
    QTest::newRow("no producer") << "UPDATE CapcaComu SET CodiDovrel = '' WHERE Codi = ?" << 0
                                 << QStringList{"NomCedentDovrel=Mutua Cedente",
                                                "ContacteCedentDovrel=Pep",
                                                "ComisioCedentDovrel=10,0000%"};
    QTest::newRow("producer's commission Null")
        << "UPDATE CapcaComu SET ComisioDovrel = NULL WHERE Codi = ?" << 0
        << QStringList{"ComisioCedentDovrel=10,0000%"};
    QTest::newRow("premium 0, cedent's commission 0")
        << "UPDATE CapcaComu SET PrimaTotal = 0, ComisioCedent = 0 WHERE Codi = ?" << 0
        << QStringList{"PrimaTotal=Null", "ComisioCedentDovrel=Null"};
    QTest::newRow("premium Null, cedent's commission Null")
        << "UPDATE CapcaComu SET PrimaTotal = NULL, ComisioCedent = NULL WHERE Codi = ?" << 0
        << QStringList{"PrimaTotal=Null", "ComisioCedentDovrel=Null"};
    // Its block heads the others, under no reinsurer's name.
    QTest::newRow("intermediary alone, with observations")
        << IntermediariSol << 3
        << QStringList{"ObservacionsGlobal=\r\n\r\nSolo broker\r\n\r\n" + ObservacionsDocs,
                       "NomReasseguradoraDovrel=R3", "Darrer=S"};
    QTest::newRow("intermediary alone, its values")
        << IntermediariSol << 0
        << QStringList{"ObservacionsGlobal=\r\n\r\nSolo broker\r\n\r\n",
                       "NomReasseguradoraDovrel=B2",
                       "PaisReasseguradoraDovrel=Italia",
                       "ComisioReasseguradoraDovrel=5,0000%",
                       "ReferenciaReasseguradora=B-7",
                       "Percentatge=15,0000%",
                       "Darrer=N"};
}

void LayOffSheetTest::contractAndLineVariants()
{
    QFETCH(QString, sql);
    QFETCH(int, fila);
    QFETCH(QStringList, valors);
    ProvaSessio p;
    creaLayOff(p);
    p.executa(sql, {CodiDocs});
    QCOMPARE(valorsDe(dadesLayOff(p), fila, valors), valors);
}

// One record: the terms, the line's values empty, the last.
void LayOffSheetTest::noLineOneRecord()
{
    ProvaSessio p;
    creaLayOff(p);
    p.executa("DELETE FROM ColocacioComu");
    const MergeData d = dadesLayOff(p);
    QCOMPARE(d.rows, QList<QStringList>{ComunsLayOff + QStringList(6) << "S"});
}

// A brokerage too large to read fails the sheet, never printed blank.
void LayOffSheetTest::brokerageThatCannotBeReadFails()
{
    ProvaSessio p;
    creaLayOff(p);
    p.executa("UPDATE CapcaComu SET ImportCorretatge = 999999999999999 WHERE Codi = ?", {CodiDocs});
    const Result<MergeData> d = DadesLayOffSheet(p.c(), CodiDocs, AvuiDocs);
    QVERIFY(!d);
    QCOMPARE(d.failure().message(), "Desbordamiento: el importe está fuera de límites");
}

void LayOffSheetTest::letterToTheAddressee_data()
{
    QTest::addColumn<QString>("codiDovrel");
    QTest::addColumn<QStringList>("desti");
    QTest::newRow("producer with a contact for documents")
        << "D0001"
        << QStringList{"Productor SL", "Marie", "Rue 1", "75001", "Paris", "IdF", "Francia"};
    QTest::newRow("cedent without one")
        << ""
        << QStringList{"Mutua Cedente", "Pep", "Mayor 1", "28001", "Madrid", "Madrid", "España"};
}

// The debit note's letter: one record, no "Darrer"; the producer's
// documentation contact gives its name and address, the country staying
// the company's; without a producer the cedent and the contract's contact.
void LayOffSheetTest::letterToTheAddressee()
{
    QFETCH(QString, codiDovrel);
    QFETCH(QStringList, desti);
    ProvaSessio p;
    creaOficinaDocuments(p);
    p.executa("UPDATE CapcaComu SET CodiDovrel = ? WHERE Codi = ?", {codiDovrel, CodiDocs});
    Result<MergeData> d = DadesCartaDebitNote(p.c(), CodiDocs, AvuiDocs);
    QVERIFY(d);
    QCOMPARE(d->fields.join(','), "DataActual,Codi,NomCedent,ContacteCedent,AdrecaCedent,CPCedent,"
                                  "PoblacioCedent,ProvinciaCedent,PaisCedent");
    QCOMPARE(d->rows, (QList<QStringList>{QStringList{"01-jun-24", CodiDocs} + desti}));
}
