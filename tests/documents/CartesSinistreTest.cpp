/*
 * Tests the letters that tell the parties of a contract's placement about its claims: claim
 * advice, cash claim and reserve advice. Each test builds a fresh office, adds movements of
 * communication kind 'A', 'S' or 'R' and, where the letter carries an amount, their breakdown
 * rows. It then reads the merge data through CartesSinistre, or runs a generator directly or from
 * the contract documents window. What is checked is the letters' fields and codes, the files left
 * on disk and the claim mark left on the movement. Options 4, 5 and 8 stand for the three letters
 * in that order, both in the window and as indexes of TipusDocumentsContracte.
 */
#include "CartesSinistreTest.h"

#include "FallesProva.h"
#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"
#include "ProvaDocuments.h"
#include "documents/CartesSinistre.h"
#include "documents/frmImpressions.h"
#include "foundation/Documents.h"
#include "foundation/EstatLiquidacio.h"
#include "platform/Dialegs.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A treaty of the same cedent, beside the facultative CodiDocs.
const QString CodiTractat = QStringLiteral("ESP-IN/0000043/24/01-CQS");

// A movement of communication kind `comunicacio`, from 20/05/2024, of
// 10.000,00 in all, not claimed.
void creaMovimentCarta(ProvaSessio& p, int numero, const char* comunicacio,
                       const QString& referencia, const QString& codi = CodiDocs)
{
    // The observations carry quotes and a line break on purpose, since the letters treat them
    // differently. Movement numbers restart with each contract but idMEC is kept apart: movement 1
    // of CodiDocs gets 1 and movement 1 of the treaty gets 101. The claim date and Modificable are
    // left to their defaults, which reclamacio() reads as "1 no".
    p.executa("INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, Referencia,"
              " ConcepteCostos, Observacions, DataInicial, ImportTotal, TipusComunicacio)"
              " VALUES (?, ?, ?, 'C0001', ?, 'SU-REF', ?, '2024-05-20', 10000, ?)",
              {codi, numero, codi == CodiDocs ? numero : 100 + numero, referencia,
               "Incendio \"nave\" 3\r\nsegunda planta", QString::fromLatin1(comunicacio)});
}

// A breakdown row: one reinsurer's amount of a movement, tied to it by contract and number. An
// empty `dovrel` means placed directly, without an intermediary. The caller gives a different
// idMED to each row of a test.
void creaFilaCarta(ProvaSessio& p, int idMED, int numero, const QString& reasseguradora,
                   const QString& dovrel, double import, const QString& codi = CodiDocs)
{
    p.executa("INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment,"
              " CodiReasseguradora, CodiDovrel, ImportMov) VALUES (?, ?, ?, ?, ?, ?)",
              {idMED, codi, numero, reasseguradora, dovrel, import});
}

// The office of the contract documents with its three placement lines, the
// letters' folders under a folder of the test's own and the shipped templates.
struct OficinaCartes {
    ProvaSessio p;
    // Deleted together with the struct, so no test finds letters filed by another.
    QTemporaryDir docs;

    OficinaCartes()
    {
        creaOficinaDocuments(p);
        creaColocacioDocuments(p);
        plantillesDelPrograma(p, docs);
        p.sessio.config.DocAvisSinistre = "Avisos/";
        p.sessio.config.DocSinistreComptat = "Contado/";
    }
    // A failure is logged and turned into an empty list, so the caller's check on size or codes
    // fails with the reason in the test's output.
    QList<CartaSinistre> cartes(TipusCartaSinistre tipus, const QString& codi = CodiDocs)
    {
        const Result<QList<CartaSinistre>> c = CartesSinistre(p.c(), codi, tipus, AvuiDocs);
        if (!c) qWarning() << c.failure().message();
        return c ? *c : QList<CartaSinistre>{};
    }
    // The contract documents window on CodiDocs with the option chosen and
    // "Crear el documento" pressed, left open to view what it made.
    std::unique_ptr<frmImpressions> creaDesDeLaFinestra(int opcio)
    {
        // The window belongs to the caller and closes when the pointer is dropped. Keep it to
        // press further buttons, as claimsOfOnePolicy does; tests that look only at files and
        // messages may discard it.
        auto w = std::make_unique<frmImpressions>(p.sessio);
        w->CodiContracte = CodiDocs;
        w->CodiAny = 2024;
        w->show();
        prem(*w, QString("optFields_%1").arg(opcio));
        prem(*w, "cmbImprimir_2");
        return w;
    }
    // The names of the letters of the window's option on file, sorted.
    QStringList fitxers(int opcio)
    {
        // Asks the program's own search for the contract's documents instead of listing the
        // folder, so a letter filed under a name that search does not recognise counts as missing.
        // `opcio` indexes the list of document types unchecked and must be within it.
        QStringList noms;
        for (const QString& f :
             DocumentsContracte(ConfiguracioDocuments(p.sessio), {CodiDocs, 2024},
                                TipusDocumentsContracte()[size_t(opcio)]))
            noms << QFileInfo(f).fileName();
        // Sorted by character code, capitals before small letters, and expected lists must follow
        // that: "B1 Ltd.R2.docx" comes before "B1 Ltd.docx" because 'R' sorts before 'd'.
        noms.sort();
        return noms;
    }
    // The movement's claim: Modificable, and whether it was claimed today.
    QString reclamacio(int numero)
    {
        // Gives "0 avui" for a movement claimed today and locked, "1 no" for one left untouched
        // and "1 abans" for one still modifiable with another date. The date is compared for
        // equality, so a stored time of day would not count as today. The search is by number
        // alone: use it only where a single contract has movements.
        return p.valor("SELECT Modificable FROM MovimentsEconomics WHERE NumMoviment = ?", {numero})
                   .toString() +
               (p.compta("SELECT COUNT(*) FROM MovimentsEconomics WHERE NumMoviment = ?"
                         " AND DataReclamacio = ?",
                         {numero, AvuiDocs}) == 1
                    ? " avui"
                : p.compta("SELECT COUNT(*) FROM MovimentsEconomics WHERE NumMoviment = ?"
                           " AND DataReclamacio IS NULL",
                           {numero}) == 1
                    ? " no"
                    : " abans");
    }
};

QStringList campsCarta(const QString& cua)
{
    // The eleven fields shared by the three letters, followed by the letter's own. Tests compare
    // the list in order and read the addressee's name at index 1. Blanks survive the split, so
    // "IBAN, Import" yields a field named " Import" with its leading space.
    return QString("DataActual,NomReass,ContacteReass,AdrecaReass,CPReass,PoblacioReass,"
                   "ProvinciaReass,PaisReass,Codi,RefSinistre,NomCedent," +
                   cua)
        .split(',');
}

// One text per letter, in the order received: the movement's number, a blank and the letter's
// code, such as "1 0000042/24/01.SIN-1.1.B1 Ltd".
QStringList codis(const QList<CartaSinistre>& cartes)
{
    QStringList out;
    for (const CartaSinistre& c : cartes)
        out << QString::number(c.NumMoviment) + ' ' + c.codi;
    return out;
}

} // namespace

void CartesSinistreTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Every placement line of the contract gets a letter for each movement of
// kind 'A' not claimed yet, cancelled ones too; the observations lose their
// quotes and line breaks.
void CartesSinistreTest::claimAdvicePerPlacementLine()
{
    OficinaCartes o;
    // No breakdown rows are added here: the claim advice is addressed from the placement lines
    // alone. Movement 3 drops out by its claim date and movement 4 by its kind.
    creaMovimentCarta(o.p, 1, "A", "SIN-1");
    creaMovimentCarta(o.p, 2, "A", "SIN-2");
    creaMovimentCarta(o.p, 3, "A", "SIN-3");
    creaMovimentCarta(o.p, 4, "S", "SIN-4");
    o.p.executa("UPDATE MovimentsEconomics SET Anulat = -1 WHERE NumMoviment = 2");
    o.p.executa(
        "UPDATE MovimentsEconomics SET DataReclamacio = '2024-05-01' WHERE NumMoviment = 3");
    const QList<CartaSinistre> cartes = o.cartes(TipusCartaSinistre::AvisSinistre);
    // The code is built from the contract's number, the movement's reference, the movement's
    // number and the addressee's short name. For movement 2 that makes "0000042/24/01" + ".SIN-2"
    // + ".2" + ".R3".
    const QString doc = "0000042/24/01.SIN-";
    QCOMPARE(codis(cartes), (QStringList{"1 " + doc + "1.1.Re Á&B.", "1 " + doc + "1.1.B1 Ltd",
                                         "1 " + doc + "1.1.R3", "2 " + doc + "2.2.Re Á&B.",
                                         "2 " + doc + "2.2.B1 Ltd", "2 " + doc + "2.2.R3"}));
    const MergeData& d = cartes[1].dades;
    QCOMPARE(d.fields, campsCarta("Observacions"));
    QCOMPARE(d.rows.size(), 1);
    // This line is placed through an intermediary, so the letter names Broker Uno and not the
    // reinsurer; the six blanks are its contact and address. The line break goes without leaving a
    // space, hence "3segunda".
    QCOMPARE(d.rows[0], (QStringList{"01-jun-24", "Broker Uno", "", "", "", "", "", "", CodiDocs,
                                     "SIN-1", "Mutua Cedente", "Incendio nave 3segunda planta"}));
    // Placed directly, so the addressee is the reinsurer itself.
    QCOMPARE(cartes[2].dades.rows[0][1], "Reaseguros Tres");
}

// The letters are filed and not opened; their movement is claimed today as
// a date and is no longer modifiable, its unsettled rows read as claimed,
// and a second run finds nothing to claim.
void CartesSinistreTest::lettersWrittenAndMovementsClaimed()
{
    OficinaCartes o;
    creaMovimentCarta(o.p, 1, "A", "SIN-1");
    creaMovimentCarta(o.p, 2, "A", "SIN-2");
    // The row gives the count below something to find, as it joins movements to their breakdown.
    // Movement 2 has none, so its earlier claim does not add to the count.
    creaFilaCarta(o.p, 1, 1, "R0001", "", 500);
    o.p.executa(
        "UPDATE MovimentsEconomics SET DataReclamacio = '2024-05-01' WHERE NumMoviment = 2");
    // Uses the program's own condition for the claimed state, so the test follows what the rest of
    // the program would show: 0 rows before the run and 1 after it.
    const QString reclamats = "SELECT COUNT(*) FROM MovimentsEconomics MEC"
                              " JOIN MovimentsEconomicsDesglos MED ON MED.Codi = MEC.Codi"
                              " AND MED.NumMoviment = MEC.NumMoviment"
                              " JOIN CapcaComu Cap ON Cap.Codi = MEC.Codi WHERE " +
                              CondicioEstat(o.p.c().dialecte(), o.p.rellotge, false, "Reclamat");
    QCOMPARE(o.p.compta(reclamats), 0);

    DocumentsFets fets = GeneraCartaAvisoSiniestro(o.p.sessio, {CodiDocs, 2024});
    QVERIFY(fets.fallits().isEmpty());
    QCOMPARE(fets.avisos, Notices());
    // Three placement lines for movement 1 and nothing for movement 2, already claimed. In the
    // file name the contract's number loses its slashes: 0000042/24/01 becomes 00000422401.
    QCOMPARE(o.fitxers(4).size(), 3);
    QVERIFY(o.fitxers(4).contains("CartaAvisoSiniestro_00000422401.SIN-1.1.B1 Ltd.docx"));
    QVERIFY(o.p.llancador.oberts.isEmpty());
    QCOMPARE(o.reclamacio(1), "0 avui");
    // The earlier claim keeps its date and its modifiable mark: the run updates just the movements
    // it wrote letters for.
    QCOMPARE(o.reclamacio(2), "1 abans");
    QCOMPARE(o.p.compta(reclamats), 1);
    const QString b1 =
        o.docs.filePath("Avisos/CartaAvisoSiniestro_00000422401.SIN-1.1.B1 Ltd.docx");
    // The list is searched for whole paragraphs, not for parts of them, so "Madrid, 01-jun-24"
    // must stand alone in its paragraph.
    const QStringList text = fixtures::paragraphs(fixtures::part(b1, "word/document.xml"));
    for (const char* v : {"Madrid, 01-jun-24", "Broker Uno", "Incendio nave 3segunda planta"})
        QVERIFY2(text.contains(QString::fromUtf8(v)), qPrintable(text.join('|')));

    // With nothing left to claim the run is silent, neither a failure nor a notice, and the three
    // letters stay.
    fets = GeneraCartaAvisoSiniestro(o.p.sessio, {CodiDocs, 2024});
    QVERIFY(fets.fallits().isEmpty());
    QCOMPARE(fets.avisos, Notices());
    QCOMPARE(o.fitxers(4).size(), 3);
}

// An intermediary in front of two reinsurers: each cash claim names the
// second reinsurer after the intermediary; the claim advice, which would
// repeat itself, is refused the second time and the movement still claimed.
void CartesSinistreTest::oneIntermediaryForTwoReinsurers()
{
    OficinaCartes o;
    // A fourth placement line, whose intermediary B0001 already stands in front of R0002.
    o.p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, Percentatge)"
                " VALUES (?, 'R0001', 'B0001', 5)",
                {CodiDocs});
    creaMovimentCarta(o.p, 1, "S", "SIN-1");
    creaFilaCarta(o.p, 1, 1, "R0002", "B0001", 200);
    creaFilaCarta(o.p, 2, 1, "R0001", "B0001", 100);
    creaMovimentCarta(o.p, 2, "A", "SIN-2");
    // Cash claims follow the movement's breakdown rows, here two through one intermediary. Without
    // the added ".R2" both letters would have the same file name.
    QCOMPARE(codis(o.cartes(TipusCartaSinistre::SinistreComptat)),
             (QStringList{"1 0000042/24/01.SIN-1.1.B1 Ltd", "1 0000042/24/01.SIN-1.1.B1 Ltd.R2"}));

    DocumentsFets fets = GeneraCartaSiniestroContado(o.p.sessio, {CodiDocs, 2024});
    QVERIFY(fets.fallits().isEmpty());
    QCOMPARE(fets.avisos, Notices());
    QCOMPARE(o.fitxers(5), (QStringList{"CartaSiniestroContado_00000422401.SIN-1.1.B1 Ltd.R2.docx",
                                        "CartaSiniestroContado_00000422401.SIN-1.1.B1 Ltd.docx"}));
    QCOMPARE(o.reclamacio(1), "0 avui");

    fets = GeneraCartaAvisoSiniestro(o.p.sessio, {CodiDocs, 2024});
    QVERIFY(fets.fallits().isEmpty());
    // Four placement lines ask for four letters, but two of them share the name of B1 Ltd, so
    // three files remain. The refusal arrives as an information notice and not as a failed
    // document, which is why the movement is still marked as claimed.
    QCOMPARE(fets.avisos, (Notices{{Notice::Kind::Information, "El documento ya existe"}}));
    QCOMPARE(o.fitxers(4).size(), 3);
    QCOMPARE(o.reclamacio(2), "0 avui");
}

// Two reinsurers of one short name placed directly: a letter each, both
// named after their codes as well, the movement claimed with both.
void CartesSinistreTest::reinsurersOfOneShortName()
{
    OficinaCartes o;
    // Shares the short name R3 with R0003, which the office already has among its placement lines.
    o.p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
                "VALUES ('R0004', 'R', 'Reaseguros Cuatro', 'R3')");
    o.p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, Percentatge)"
                " VALUES (?, 'R0004', '', 5)",
                {CodiDocs});
    creaMovimentCarta(o.p, 1, "A", "SIN-1");
    const DocumentsFets fets = GeneraCartaAvisoSiniestro(o.p.sessio, {CodiDocs, 2024});
    QVERIFY(fets.fallits().isEmpty());
    QCOMPARE(fets.avisos, Notices());
    const QString carta = "CartaAvisoSiniestro_00000422401.SIN-1.1.";
    // The code in brackets goes to both letters that share a name, and names that are unique stay
    // bare. The double dot in the last one is the short name's own final dot followed by the
    // extension.
    QCOMPARE(o.fitxers(4), (QStringList{carta + "B1 Ltd.docx", carta + "R3(R0003).docx",
                                        carta + "R3(R0004).docx", carta + "Re Á&B..docx"}));
    QCOMPARE(o.reclamacio(1), "0 avui");
}

void CartesSinistreTest::claimsOfOnePolicy_data()
{
    QTest::addColumn<int>("opcio");
    QTest::addColumn<QString>("comunicacio");
    // Claim advice goes to each of the three placement lines; the other two letters follow the
    // breakdown rows, one per movement in this test.
    QTest::addColumn<int>("perMoviment"); // letters of each claim
    QTest::newRow("claim advice") << 4 << "A" << 3;
    QTest::newRow("cash claim") << 5 << "S" << 1;
    QTest::newRow("reserve advice") << 8 << "R" << 1;
}

// Two claims of one policy, whose movements share its number as their
// reference, made from the contract documents window: each gets its own
// letters and is claimed, and the window shows them all.
void CartesSinistreTest::claimsOfOnePolicy()
{
    QFETCH(int, opcio);
    QFETCH(QString, comunicacio);
    QFETCH(int, perMoviment);
    OficinaCartes o;
    // The reference is the same for both, so the movement's number is the part of the code that
    // keeps their letters apart.
    for (int numero : {1, 2}) {
        creaMovimentCarta(o.p, numero, qPrintable(comunicacio), "POL-7");
        creaFilaCarta(o.p, numero, numero, "R0002", "B0001", 1000);
    }
    const std::unique_ptr<frmImpressions> w = o.creaDesDeLaFinestra(opcio);
    QCOMPARE(o.p.dialegs.texts(), QStringList{"Proceso finalizado"});
    QCOMPARE(o.reclamacio(1), "0 avui");
    QCOMPARE(o.reclamacio(2), "0 avui");
    // Making the letters and viewing them are separate buttons; this one opens those on file for
    // the chosen option.
    prem(*w, "cmbImprimir_0");
    const QStringList oberts = o.p.llancador.oberts;
    QCOMPARE(oberts.size(), 2 * perMoviment);
    // The closing dot makes the number match whole: ".POL-7.1" without it would also be found in a
    // movement 10.
    for (const char* claim : {".POL-7.1.", ".POL-7.2."})
        QCOMPARE(oberts.filter(claim).size(), perMoviment);
}

void CartesSinistreTest::cashClaimAccountAndAmount_data()
{
    // When false, the accounts exist but none is marked as default. The expected texts are
    // "field=value" pairs, and a row lists just the fields it is about.
    QTest::addColumn<bool>("comptes");
    QTest::addColumn<double>("import");
    QTest::addColumn<QStringList>("esperats");
    QTest::newRow("first default account")
        << true << 1234.5
        << QStringList{"TitularBanc=Mutua", "NomBanc=Banco Dos", "IBAN=ES21", " Import=1.234,50 €"};
    QTest::newRow("no default account, zero")
        << false << 0.0 << QStringList{"TitularBanc=", "NomBanc=", "IBAN=", " Import= "};
    QTest::newRow("negative") << false << -50.0 << QStringList{" Import=-50,00 €"};
}

// The cedent's first default account by number, one letter all the same;
// none gives empty bank fields. A zero amount is one blank.
void CartesSinistreTest::cashClaimAccountAndAmount()
{
    QFETCH(bool, comptes);
    QFETCH(double, import);
    QFETCH(QStringList, esperats);
    OficinaCartes o;
    creaMovimentCarta(o.p, 1, "S", "SIN-1");
    creaFilaCarta(o.p, 1, 1, "R0003", "", import);
    // Account 1 is not a default, while 2 and 3 both are: the letter must skip the first, take
    // number 2, and not be repeated for number 3.
    o.p.executa("INSERT INTO CompanyiesBancs (CodiCompanyia, NumBanc, NomBanc, IBAN, Titular,"
                " BancDefecte) VALUES ('C0001', 1, 'Banco Uno', 'ES11', 'Mutua', 0),"
                " ('C0001', 2, 'Banco Dos', 'ES21', 'Mutua', -1),"
                " ('C0001', 3, 'Banco Tres', 'ES31', 'Mutua', -1)");
    // Clears the marks and keeps the accounts, so a letter that fell back on any account would
    // show its bank and fail the test.
    if (!comptes) o.p.executa("UPDATE CompanyiesBancs SET BancDefecte = 0");
    const QList<CartaSinistre> cartes = o.cartes(TipusCartaSinistre::SinistreComptat);
    QCOMPARE(cartes.size(), 1);
    QCOMPARE(cartes[0].dades.fields, campsCarta("TitularBanc,NomBanc,IBAN, Import"));
    QCOMPARE(cartes[0].dades.rows[0][1], "Reaseguros Tres");
    QCOMPARE(valorsDe(cartes[0].dades, 0, esperats), esperats);
}

void CartesSinistreTest::reserveAdviceValues_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<double>("import");
    QTest::addColumn<QStringList>("esperats");
    // The total of 10.000,00 is the movement's own, the 2.000,00 is the amount of the breakdown
    // row, and the date is the movement's initial date.
    QTest::newRow("facultative: the insured")
        << CodiDocs << 2000.0
        << QStringList{"Modalitat=Facultative Proportional Reinsurance",
                       "NomRam=Fire",
                       "NomAssegurat=Hotel \"Sol\", S.A.",
                       "Referencia=RES-1",
                       "DataSinistre=20/05/2024",
                       "ConcepteCostos=SU-REF",
                       "ImportTotal=10.000,00 €",
                       "PercReass=20,0000",
                       "ImportReass=2.000,00 €"};
    // A treaty shows the first line of the observations in the insured's place, quotes included,
    // where the claim advice strips them. A zero share is printed as "0,00 €", unlike the single
    // blank of a cash claim.
    QTest::newRow("treaty: the observations, a zero share")
        << CodiTractat << 0.0
        << QStringList{"Modalitat=Quota-Share Reinsurance Treaty",
                       "NomAssegurat=Incendio \"nave\" 3", "ImportReass=0,00 €"};
    QTest::newRow("negative share") << CodiDocs << -50.0 << QStringList{"ImportReass=-50,00 €"};
}

// A CQS with no Fac-Oblig mark is a plain quota-share treaty.
void CartesSinistreTest::reserveAdviceValues()
{
    QFETCH(QString, codi);
    QFETCH(double, import);
    QFETCH(QStringList, esperats);
    OficinaCartes o;
    // Created for the facultative rows as well, where it has no movements. Its insured "Nadie"
    // must not appear in a treaty's letter, which expects the observations there.
    creaContracte(o.p.c(), {CodiTractat,
                            "CQS",
                            2024,
                            43,
                            {{"CodiRam", "IN"},
                             {"CodiCedent", "C0001"},
                             {"FacultatiuObligatori", QVariant()},
                             {"Assegurat", "Nadie"}}});
    o.p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, Percentatge)"
                " VALUES (?, 'R0001', '', 20)",
                {CodiTractat});
    creaMovimentCarta(o.p, 1, "R", "RES-1", codi);
    creaFilaCarta(o.p, 1, 1, "R0001", "", import, codi);
    const QList<CartaSinistre> cartes = o.cartes(TipusCartaSinistre::AvisReserva, codi);
    QCOMPARE(cartes.size(), 1);
    QCOMPARE(cartes[0].dades.fields,
             campsCarta("Modalitat,NomRam,NomAssegurat,Referencia,DataSinistre,ConcepteCostos,"
                        "ImportTotal,PercReass,ImportReass"));
    QCOMPARE(valorsDe(cartes[0].dades, 0, esperats), esperats);
}

// The merge cannot be made: told once, with where the template was looked
// for; the run ends, nothing claimed.
void CartesSinistreTest::missingTemplateClaimsNothing()
{
    OficinaCartes o;
    QTemporaryDir buida;
    // Redirected after the office is set up, because its constructor installs the shipped
    // templates.
    o.p.sessio.CamiPrograma = buida.path();
    // Two movements are pending so that the single failed document below shows the run stopping at
    // the first, not failing once for each.
    creaMovimentCarta(o.p, 1, "R", "RES-1");
    creaMovimentCarta(o.p, 2, "R", "RES-2");
    creaFilaCarta(o.p, 1, 1, "R0001", "", 100);
    creaFilaCarta(o.p, 2, 2, "R0001", "", 100);
    const DocumentsFets fets = GeneraCartaAvisoReserva(o.p.sessio, {CodiDocs, 2024});
    QCOMPARE(fets.documents.size(), 1);
    QCOMPARE(fets.documents[0].motiu,
             "Documento inexistente: " + buida.path() + "/templates/CartaAvisoReserva.docx");
    QVERIFY(fets.avisos.isEmpty());
    QVERIFY(o.fitxers(8).isEmpty());
    QCOMPARE(o.reclamacio(1), "1 no");
    QCOMPARE(o.reclamacio(2), "1 no");
}

void CartesSinistreTest::amountThatCannotBeReadClaimsNothing_data()
{
    QTest::addColumn<QString>("comunicacio");
    // Run after the movement and its row exist, and without a condition, so it changes each amount
    // of the test. The reserve advice prints both a share and a total, and each is made unreadable
    // on its own.
    QTest::addColumn<QString>("sql");
    QTest::newRow("a cash claim's amount")
        << "S" << "UPDATE MovimentsEconomicsDesglos SET ImportMov = 999999999999999";
    QTest::newRow("a reserve's share")
        << "R" << "UPDATE MovimentsEconomicsDesglos SET ImportMov = 999999999999999";
    QTest::newRow("a reserve's total")
        << "R" << "UPDATE MovimentsEconomics SET ImportTotal = 999999999999999";
}

// An amount too large to read fails the letters with its reason, never
// printed blank; nothing is claimed.
void CartesSinistreTest::amountThatCannotBeReadClaimsNothing()
{
    QFETCH(QString, comunicacio);
    QFETCH(QString, sql);
    OficinaCartes o;
    creaMovimentCarta(o.p, 1, qPrintable(comunicacio), "SIN-1");
    creaFilaCarta(o.p, 1, 1, "R0001", "", 100);
    o.p.executa(sql);
    const DocumentsFets fets = comunicacio == "S"
                                   ? GeneraCartaSiniestroContado(o.p.sessio, {CodiDocs, 2024})
                                   : GeneraCartaAvisoReserva(o.p.sessio, {CodiDocs, 2024});
    QVERIFY(fets.escrits().isEmpty());
    // One entry with the reason and no file: the amount is checked before a letter is left on
    // disk, and the movement stays as it was for a later run.
    QCOMPARE(fets.fallits().size(), 1);
    QCOMPARE(fets.fallits().first().motiu, "Desbordamiento: el importe está fuera de límites");
    QCOMPARE(o.reclamacio(1), "1 no");
    QVERIFY(o.fitxers(comunicacio == "S" ? 5 : 8).isEmpty());
}

// The engine refuses the claim: the movement's letters are taken back, the
// user told why, and the run ends, so that a later run writes them.
void CartesSinistreTest::refusedClaimKeepsNoLetter()
{
    OficinaCartes o;
    creaMovimentCarta(o.p, 1, "A", "SIN-1");
    creaMovimentCarta(o.p, 2, "A", "SIN-2");
    // Refuses updates alone, so the movements could be inserted and the letters can be written;
    // what fails is the step that marks movement 1 as claimed.
    RefusaEscriptura(o.p.c(), "MovimentsEconomics", "UPDATE", {}, "movimiento bloqueado");
    const DocumentsFets fets = GeneraCartaAvisoSiniestro(o.p.sessio, {CodiDocs, 2024});
    // The list is empty, with neither a written nor a failed letter: the reason travels in the
    // notice. As movement 2 was pending too, the single notice shows that the run ended at
    // movement 1.
    QVERIFY(fets.documents.isEmpty());
    const Notices& avisos = fets.avisos;
    QCOMPARE(avisos.size(), 1);
    QCOMPARE(avisos[0].kind, Notice::Kind::Error);
    QVERIFY2(avisos[0].text.startsWith("No se ha podido marcar como reclamado el movimiento 1 "
                                       "del contrato " +
                                       CodiDocs + ": ") &&
                 avisos[0].text.contains("movimiento bloqueado"),
             qPrintable(avisos[0].text));
    QVERIFY(o.fitxers(4).isEmpty());
    QCOMPARE(o.reclamacio(1), "1 no");
}

// Its failure, not a run that found nothing to claim.
void CartesSinistreTest::contractDeletedMeanwhile()
{
    OficinaCartes o;
    o.p.executa("DELETE FROM ColocacioComu");
    o.p.executa("DELETE FROM CapcaComu WHERE Codi = ?", {CodiDocs});
    const DocumentsFets fet = GeneraCartaSiniestroContado(o.p.sessio, {CodiDocs, 2024});
    QCOMPARE(fet.documents, DocumentsFets::Fallida(ContracteInexistent(CodiDocs)).documents);
    QCOMPARE(fet.fallits().first().motiu, "No existe el contrato " + CodiDocs);
    // The reason comes as a failed document and not as a notice, the reverse of a refused claim.
    QCOMPARE(fet.avisos, Notices());
}

void CartesSinistreTest::madeFromTheWindow_data()
{
    // Texts particular to each letter; the intermediary's name and the reference, expected in all
    // three, are added by the test.
    QTest::addColumn<int>("opcio");
    QTest::addColumn<QString>("comunicacio");
    QTest::addColumn<QStringList>("valors");
    QTest::newRow("claim advice") << 4 << "A" << QStringList{"Incendio nave 3segunda planta"};
    QTest::newRow("cash claim") << 5 << "S" << QStringList{"1.000,00 €", "Mutua Cedente"};
    QTest::newRow("reserve advice")
        << 8 << "R" << QStringList{"Fire", "20/05/2024", "Hotel \"Sol\", S.A."};
}

// Each kind from the contract documents window, as LibreOffice reads it.
void CartesSinistreTest::madeFromTheWindow()
{
    QFETCH(int, opcio);
    QFETCH(QString, comunicacio);
    QFETCH(QStringList, valors);
    OficinaCartes o;
    creaMovimentCarta(o.p, 1, qPrintable(comunicacio), "SIN-1");
    creaFilaCarta(o.p, 1, 1, "R0002", "B0001", 1000);
    o.creaDesDeLaFinestra(opcio);
    QCOMPARE(o.p.dialegs.texts(), QStringList{"Proceso finalizado"});
    QCOMPARE(o.reclamacio(1), "0 avui");
    // Full paths are needed here to open the file, so the search is made directly instead of
    // through fitxers(), which keeps names only.
    const QStringList fitxers =
        DocumentsContracte(ConfiguracioDocuments(o.p.sessio), {CodiDocs, 2024},
                           TipusDocumentsContracte()[size_t(opcio)]);
    QVERIFY(!fitxers.isEmpty());
    // The claim advice leaves one letter per placement line, so the intermediary's is picked out.
    // With no match value(0) gives an empty text, and the next check reports the files that were
    // found.
    const QString b1 = fitxers.filter("B1 Ltd").value(0);
    QVERIFY2(!b1.isEmpty(), qPrintable(fitxers.join('|')));

    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QString text = textLibreOffice(b1, o.docs.filePath("txt"), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    // Here the document is one text and each value may appear anywhere in it.
    for (const QString& v : valors + QStringList{"Broker Uno", "SIN-1"})
        QVERIFY2(text.contains(v), qPrintable(v + " in " + text));
}

// Movements whose reading stops half-way are told with the engine's word
// from the window: no letter of the movements read before it.
void CartesSinistreTest::movementsCutShortFromTheWindow()
{
    OficinaCartes o;
    creaMovimentCarta(o.p, 1, "A", "SIN-1");
    creaMovimentCarta(o.p, 2, "A", "SIN-2");
    // Movement 1 can still be read and the failure comes at movement 2, so a partial list exists
    // when the reading stops.
    TallaLecturaA(o.p.sessio.connexio(), "MovimentsEconomics", "NumMoviment = 2",
                  "Lectura tallada");
    o.creaDesDeLaFinestra(4);
    const QStringList texts = o.p.dialegs.texts();
    // The error is shown first, and the window still closes the run with its usual message.
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].contains("Lectura tallada"), qPrintable(texts[0]));
    QCOMPARE(o.p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QCOMPARE(texts[1], "Proceso finalizado");
    // Movement 1 was read without trouble, yet it gets no letter: a list cut short is discarded
    // whole.
    QVERIFY(o.fitxers(4).isEmpty());
}
