/*
 * Checks the debit note at two levels. The data tests seed a fresh session, change the contract or
 * its lines by SQL and compare the merge records that DadesDebitNote builds, one per placement
 * line. The document tests go through the window or GeneraDebitNote and read back the file, the
 * messages or the failure. Each test owns its session, so its SQL changes do not reach the next
 * one.
 */
#include "DebitNoteTest.h"

#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"
#include "ProvaDocuments.h"
#include "documents/DebitNote.h"
#include "documents/frmImpressions.h"
#include "platform/Dialegs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString& Codi = CodiDocs;
const QDate& Avui = AvuiDocs;

// The documents' office with three placement lines: an intermediary alone
// (no rate, no share), a reinsurer alone and a reinsurer through an
// intermediary.
void creaOficina(ProvaSessio& p)
{
    creaOficinaDocuments(p);
    // The Nulls are part of the case. A Null ComisioCedent leaves the rate blank even though the
    // other commission is 1, whereas a Null ComisioDovrelCedent beside a 10 counts as nothing and
    // gives 10 %.
    p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, ComisioCedent, "
              "ComisioDovrelCedent, Percentatge) VALUES "
              "(?, '', 'B0002', NULL, 1, NULL), (?, 'R0001', '', 10, 2.5, 25), "
              "(?, 'R0002', 'B0001', 10, NULL, 25)",
              {Codi, Codi, Codi});
}

MergeData dades(ProvaSessio& p, const QString& codi = Codi)
{
    // A failure is logged and turned into an empty MergeData, so callers check the row or field
    // count before indexing and fail there instead of dereferencing a result without a value.
    Result<MergeData> d = DadesDebitNote(p.c(), codi, Avui);
    if (!d) qWarning() << d.failure().message();
    return d ? *d : MergeData{};
}

QString valor(const MergeData& d, int fila, const QString& camp)
{
    return d.value(fila, d.fieldIndex(camp));
}

// The first 21 fields of a record, in the template's order; a line's own values follow them. The
// English period puts the month first, 12/31/07, unlike the Spanish one.
const QStringList Comuns = {
    "01-jun-24",
    Codi,
    "Reaseguro Facultativo Proporcional",
    "Facultative Proportional Reinsurance",
    "Mutua Cedente",
    "Productor SL",
    "Hotel \"Sol\", S.A.\r\nPlaya",
    "Incendios",
    "Fire",
    "a las 00:00 H del 01 de enero de 2007 hasta las 24:00 H del 31 de diciembre de 2007",
    "from 00:00 H of 01/01/07 until 24:00 H of 12/31/07",
    "30",
    "50,0000%",
    "100.000,00 €",
    "Productor SL",
    "Marie",
    "Rue 1",
    "75001",
    "Paris",
    "IdF",
    "Francia"};

} // namespace

void DebitNoteTest::initTestCase()
{
    // Qt Test runs none of the other slots if this one fails or skips.
    DOVREL_REQUIRE_ENGINE();
}

// The terms and the addressee (the producer's documentation contact, the
// producer's country) alike in every record; the lines in key order.
void DebitNoteTest::oneRecordPerLine()
{
    ProvaSessio p;
    creaOficina(p);
    const MergeData d = dades(p);
    // 21 fields from the contract and its addressee, then 8 of the line, Darrer included.
    QCOMPARE(d.fields.size(), 29);
    QCOMPARE(d.fields.first(), "DataActual");
    QCOMPARE(d.fields.last(), "Darrer");
    // An intermediary alone takes the reinsurer's place and leaves its own column empty. The share
    // applies to the whole premium, not to the 50 % order: 25 % of 100.000 is 25.000, the
    // commission of 10 + 2,5 % is 3.125 and the net 21.875. A missing rate prints as a bare "%", a
    // missing amount as one space.
    const QList<QStringList> linies = {{"Broker Dos", "", "%", "%", " ", " ", " ", "N"},
                                       {"Reaseguros Uno", "", "12,5000%", "25,0000%", "25.000,00 €",
                                        "3.125,00 €", "21.875,00 €", "N"},
                                       {"Reaseguros Dos", "Broker Uno", "10,0000%", "25,0000%",
                                        "25.000,00 €", "2.500,00 €", "22.500,00 €", "S"}};
    QCOMPARE(d.rows.size(), linies.size());
    for (int i = 0; i < linies.size(); ++i)
        QCOMPARE(d.rows[i], Comuns + linies[i]);
}

void DebitNoteTest::contractVariants_data()
{
    QTest::addColumn<QStringList>("sql"); // on the contract, its code bound to "?"
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QStringList>("valors"); // "Camp=valor" of the last record
    QTest::newRow("no producer")
        << QStringList{"UPDATE CapcaComu SET CodiDovrel = '' WHERE Codi = ?"} << Codi
        << QStringList{"NomCedentDovrel=Mutua Cedente", "NomDesti=Mutua Cedente",
                       "ContacteDesti=Pep", "AdrecaDesti=Mayor 1", "PaisDesti=España"};
    // A producer code of spaces counts as none, so the cedent is the addressee here too.
    QTest::newRow("blank producer")
        << QStringList{"UPDATE CapcaComu SET CodiDovrel = '   ' WHERE Codi = ?"} << Codi
        << QStringList{"NomCedentDovrel=Mutua Cedente", "NomDesti=Mutua Cedente",
                       "ContacteDesti=Pep"};
    // A branch code that matches no row must not drop the record: the Spanish name stays, and just
    // the English one is lost.
    QTest::newRow("branch without its row")
        << QStringList{"UPDATE CapcaComu SET CodiRam = 'XX' WHERE Codi = ?"} << Codi
        << QStringList{"NomRam=Incendios", "NomRamAngles=", "PrimaCedida=25.000,00 €"};
    // The line still has its 25 % share, but without a premium its three amounts are blanks.
    QTest::newRow("no premium, no order")
        << QStringList{"UPDATE CapcaComu SET PrimaTotal = NULL, Ordre = NULL WHERE Codi = ?"}
        << Codi
        << QStringList{"PrimaTotal=", "Ordre=%", "PrimaCedida= ", "ImportComisio= ", "PrimaNeta= "};
    // On the contract just the code changes, and the type follows it. The renamed contract has to
    // be read by its new code, hence the codi column.
    QTest::newRow("quota share, flag Null")
        << QStringList{"DELETE FROM ColocacioComu WHERE Codi = ?",
                       "UPDATE CapcaComu SET Codi = 'ESP-IN/0000042/24/01-CQS' WHERE Codi = ?"}
        << "ESP-IN/0000042/24/01-CQS"
        << QStringList{"Tipus=Contrato de reaseguro Quota-Share",
                       "TipusAngles=Quota-Share Reinsurance Treaty"};
}

void DebitNoteTest::contractVariants()
{
    QFETCH(QStringList, sql);
    QFETCH(QString, codi);
    QFETCH(QStringList, valors);
    ProvaSessio p;
    creaOficina(p);
    // Each statement binds the original code, even in the row that then reads the contract under
    // another.
    for (const QString& s : sql)
        p.executa(s, {Codi});
    const MergeData d = dades(p, codi);
    QVERIFY(!d.rows.isEmpty());
    for (const QString& esperat : valors) {
        const QString camp = esperat.section('=', 0, 0);
        // The field's name is put back before comparing, so that a mismatch shows which field it
        // was.
        QCOMPARE(camp + '=' + valor(d, int(d.rows.size()) - 1, camp), esperat);
    }
}

// One record all the same: the terms, the line's values empty, the last.
void DebitNoteTest::noLineOneRecord()
{
    ProvaSessio p;
    creaOficina(p);
    p.executa("DELETE FROM ColocacioComu");
    const MergeData d = dades(p);
    QCOMPARE(d.rows.size(), 1);
    // Without a line the seven values are truly empty, with neither the "%" nor the space that a
    // line lacking its figures gives.
    QCOMPARE(d.rows[0], Comuns + QStringList(7) << "S");
}

void DebitNoteTest::amountsToTheCent_data()
{
    QTest::addColumn<double>("prima");
    QTest::addColumn<double>("percentatge");
    QTest::addColumn<double>("comisioCedent");
    QTest::addColumn<double>("comisioDovrelCedent");
    QTest::addColumn<QStringList>("imports"); // ceded, commission, net
    // 2,25 % of 1.000,22 is 22,50495, which is 22,50 when rounded once; going through four
    // decimals, 22,5050, would end in 22,51.
    QTest::newRow("commission of half a cent and a little")
        << 1000.22 << 100.0 << 2.25 << 0.0
        << QStringList{"1.000,22 €", "22,50 €", "977,72 €"};
    // The net is the difference of the rounded amounts, 23.985,89 - 2.998,24 = 20.987,65. Rounding
    // 87,5 % of the unrounded 23.985,8925 would give 20.987,66.
    QTest::newRow("net as the breakdown's")
        << 95943.57 << 25.0 << 10.0 << 2.5
        << QStringList{"23.985,89 €", "2.998,24 €", "20.987,65 €"};
    // 25 % of 0,02 is exactly half a cent and goes up to 0,01. The commission then rounds to zero,
    // which prints as a space.
    QTest::newRow("ceded premium of half a cent")
        << 0.02 << 25.0 << 10.0 << 0.0 << QStringList{"0,01 €", " ", "0,01 €"};
}

// Each amount of a line rounded once to the cent, as the movement's
// breakdown holds the same share: the row adds up, and agrees with the
// endorsement, the bordereau and the notices of that share.
void DebitNoteTest::amountsToTheCent()
{
    QFETCH(double, prima);
    QFETCH(double, percentatge);
    QFETCH(double, comisioCedent);
    QFETCH(double, comisioDovrelCedent);
    QFETCH(QStringList, imports);
    ProvaSessio p;
    // The shared office without this file's three lines, so that the line inserted below gives the
    // single record expected.
    creaOficinaDocuments(p);
    p.executa("UPDATE CapcaComu SET PrimaTotal = ? WHERE Codi = ?", {prima, Codi});
    p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, ComisioCedent, "
              "ComisioDovrelCedent, Percentatge) VALUES (?, 'R0001', '', ?, ?, ?)",
              {Codi, comisioCedent, comisioDovrelCedent, percentatge});
    const MergeData d = dades(p);
    QCOMPARE(CampsRegistres(d, {"PrimaCedida", "ImportComisio", "PrimaNeta"}),
             QStringList{imports.join('|')});
}

// "Debit Note" in the contract's documents window writes the document with
// a row per line; made again, it is left alone.
void DebitNoteTest::madeOnceFromTheWindow()
{
    ProvaSessio p;
    creaOficina(p);
    QTemporaryDir docs;
    plantillesDelPrograma(p, docs);
    // The year and the document's own folder both enter the path expected below, 2024/Notas/.
    p.sessio.config.DocAfegirAny = true;
    p.sessio.config.DocDocDebitNote = "Notas/";
    frmImpressions w(p.sessio);
    w.CodiContracte = Codi;
    w.CodiAny = 2024;
    w.show();
    prem(w, "optFields_1");
    prem(w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(), QStringList{"Proceso finalizado"});
    const QString document = docs.filePath("2024/Notas/DebitNote_00000422401.docx");
    const QByteArray xml = fixtures::part(document, "word/document.xml");
    const QStringList text = fixtures::paragraphs(xml);
    // Each value must be a whole paragraph, not a part of one. The insured's CR LF arrives as a
    // single line break inside its paragraph.
    for (const QString& v :
         {QString("Att. Marie"), QString("Hotel \"Sol\", S.A.\nPlaya"), QString("Broker Dos"),
          QString("Reaseguros Uno"), QString("Broker Uno"), QString("21.875,00 €")})
        QVERIFY2(text.contains(v), qPrintable(v + " in " + text.join('|')));
    // Once as the contract's party and once as the addressee: three records do not repeat the
    // terms.
    QCOMPARE(text.count("Productor SL"), 2);
    QVERIFY(p.llancador.oberts.isEmpty());

    // Clears the first run's message, so that the texts compared next are the second run's alone.
    p.dialegs.neteja();
    prem(w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(), (QStringList{"El documento ya existe", "Proceso finalizado"}));
    QCOMPARE(fixtures::part(document, "word/document.xml"), xml);
}

void DebitNoteTest::readByLibreOffice()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    ProvaSessio p;
    creaOficina(p);
    QTemporaryDir docs;
    plantillesDelPrograma(p, docs);
    // Called without the window and without the year setting, so the file lies directly in the
    // documents folder.
    const DocumentsFets fets = GeneraDebitNote(p.sessio, {Codi, 2024});
    QVERIFY(fets.fallits().isEmpty());
    QVERIFY(fets.avisos.isEmpty());
    QString error;
    const QString txt = ConverteixAmbLibreOffice(docs.filePath("DebitNote_00000422401.docx"),
                                                 "txt:Text", docs.path(), &error);
    QVERIFY2(!txt.isEmpty(), qPrintable(error));
    QFile f(txt);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Here the text is one string, so a part of a paragraph is enough to match.
    for (const QString& v : {QString("Reaseguros Dos"), QString("22.500,00 €"),
                             QString("a las 00:00 H del 01 de enero de 2007")})
        QVERIFY2(text.contains(v), qPrintable(v + " in " + text));
}

void DebitNoteTest::contractDeletedMeanwhile()
{
    ProvaSessio p;
    creaOficina(p);
    QTemporaryDir docs;
    p.sessio.config.DocBase = docs.path() + '/';
    p.executa("DELETE FROM ColocacioComu");
    p.executa("DELETE FROM CapcaComu WHERE Codi = ?", {Codi});
    const DocumentsFets fet = GeneraDebitNote(p.sessio, {Codi, 2024});
    // The whole run must fail as a missing contract does, not yield an empty note as a contract
    // without lines would.
    QCOMPARE(fet.documents, DocumentsFets::Fallida(ContracteInexistent(Codi)).documents);
    QCOMPARE(fet.fallits().first().motiu, "No existe el contrato " + Codi);
    QCOMPARE(QDir(docs.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}
