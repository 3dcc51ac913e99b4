/*
 * Checks how a contract header is validated, numbered, coded and stored, and how its window works
 * with the lists, the code tables and the import. Most tests create a ProvaContractes database,
 * fill the master tables, open the window, type into boxes by name, press buttons and compare the
 * dialog texts and the stored rows. The masters must exist before a save that is meant to pass,
 * since typed codes are looked up in them. Modal windows run inside the button press, so the code
 * that closes them is set up beforehand.
 */
#include "GravacioCapcaleraTest.h"

#include "AltreUsuariRisc.h"
#include "ProvaContractes.h"
#include "app/Finestres.h"
#include "app/frmLlista.h"
#include "contracts/ConsultaContractes.h"
#include "contracts/GravacioCapcalera.h"
#include "contracts/Renovacio.h"
#include "contracts/frmCapcalera.h"
#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Comptadors.h"
#include "foundation/ComptadorsDialegs.h"
#include "foundation/TipusContractes.h"
#include "moviments/ImportacioMoviments.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Serves as both the premium and the capital of the valid entry, written as the text the checks
// read.
const QString Prima = QStringLiteral("0,00 €");

// An entry that passes the checks against the rows of creaMestresCapcalera. checkBoundaries
// changes one field of it at a time, so a value made wrong here would break cases that have
// nothing to do with it.
EntradaCapcalera entradaValida()
{
    // Designated initialisers must follow the order in which EntradaCapcalera declares its fields.
    // The empty `productor` is valid: a contract may have none.
    return {.origen = "ESP",
            .ram = "IN",
            .any = "2024",
            .tram = "1",
            .cedent = "C0001",
            .productor = {},
            .moneda = "EU",
            .dataEfecte = "01/01/2024",
            .dataVenciment = "31/12/2024",
            .horaEfecte = "00:00",
            .horaVenciment = "24:00",
            .ordre = "0,0000",
            .primaTotal = Prima,
            .capitalTotal = Prima,
            .gestor = "7",
            .clausulaPagament = "0"};
}

// Types a valid header into the window, which is adding a contract.
void escriuCapcalera(frmCapcalera& w)
{
    // Dates are typed as bare digits: 01012024 is stored as 1 January 2024. The year box,
    // txtFields_4, is not typed, yet the tests that save expect a contract of 2024.
    for (const auto& [caixa, text] : QList<QPair<const char*, QString>>{
             {"txtFields_1", "ESP"},
             {"txtFields_2", "IN"},
             {"txtFields_0", "1"},
             {"txtFields_5", "C0001"},
             {"txtFields_11", "7"},
             {"mtxtFields_0", "01012024"},
             {"mtxtFields_1", "31122024"},
         })
        escriuA(w, caixa, text);
}

// A column name cannot be a bound parameter, so `camp` goes into the SQL text and must be a plain
// column name; the code is bound.
QVariant columna(ProvaContractes& p, const QString& codi, const QString& camp)
{
    return p.valor(QString("SELECT %1 FROM CapcaComu WHERE Codi = ?").arg(camp), {codi});
}

// Hands back the window still adding, with nothing saved, so a test can change more boxes before
// it presses cmbGravar.
std::unique_ptr<frmCapcalera> afegeix(ProvaContractes& p, const QString& tipus)
{
    auto w = obreContractes(p.sessio, tipus);
    prem(*w, "cmbAfegir");
    escriuCapcalera(*w);
    return w;
}

// The import window as its opener sees it: what it was handed, and one
// movement it imports into the contract.
class ImportacioProva : public QDialog {
    Q_OBJECT
public:
    // The class has Q_OBJECT inside a .cpp file, so the .moc include at the end of the file is
    // needed for it to link.
    ImportacioProva(Sessio& s, QWidget* pare)
        : QDialog(pare)
        , s_(s)
    {
    }
    // The opener fills these three between construction and exec(); -1 would show in `rebut` if
    // the type were not handed over.
    int Tipus = -1;
    QString CodiContracte;
    double Colocat = 0;
    // Static because the dialog is gone by the time the button press returns, and the test reads
    // this afterwards.
    static inline QString rebut;
    // Number of the next movement. It outlives the dialogs, so a second import inserts 2; a test
    // that relies on the numbers sets it back to 1 first.
    static inline int seguent = 1;

    // Does its work and returns at once, without an event loop, so no one has to close the dialog.
    // Accepted tells the opener that the import was done.
    int exec() override
    {
        // For the import test this gives "0|A-B/0000001/24/01-FQS|25.5".
        rebut = QString("%1|%2|%3").arg(Tipus).arg(CodiContracte).arg(Colocat);
        ExecutaSQL(s_.connexio(),
                   "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC) VALUES (?, ?, ?)",
                   {CodiContracte, seguent, seguent});
        ++seguent;
        return Accepted;
    }

private:
    Sessio& s_;
};

// Reads the movement number from the second column of the first line. item() gives null for an
// empty cell or grid, which becomes an empty text here.
QString primerMoviment(frmCapcalera& w)
{
    const QTableWidgetItem* item = w.controls().grdMovimentsBis->item(0, 1);
    return item ? item->text() : QString();
}

} // namespace

void GravacioCapcaleraTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The risk is padded to seven digits and the layer to two, and the year keeps its last two: 42,
// 2024 and 1 give 0000042/24/01. Years 2000 and 2100 therefore both give 00. Blanks around origin
// and branch are dropped, so " ES" and "I  " give ES-I.
void GravacioCapcaleraTest::codeRule_data()
{
    QTest::addColumn<QString>("origen");
    QTest::addColumn<QString>("ram");
    QTest::addColumn<int>("risc");
    QTest::addColumn<int>("any");
    QTest::addColumn<int>("tram");
    QTest::addColumn<QString>("codi");
    QTest::newRow("example") << "ESP"
                             << "IN" << 42 << 2024 << 1 << "ESP-IN/0000042/24/01-CQS";
    QTest::newRow("layer of two digits") << "ESP"
                                         << "IN" << 42 << 2024 << 12 << "ESP-IN/0000042/24/12-CQS";
    QTest::newRow("largest risk") << "ESP"
                                  << "IN" << 9999999 << 2100 << 3 << "ESP-IN/9999999/00/03-CQS";
    QTest::newRow("blanks trimmed") << " ES"
                                    << "I  " << 7 << 2000 << 1 << "ES-I/0000007/00/01-CQS";
}

// The save and the renewal compose the code alike; the type is its last 3
// characters and the document code its 13 from position 8.
void GravacioCapcaleraTest::codeRule()
{
    QFETCH(QString, origen);
    QFETCH(QString, ram);
    QFETCH(int, risc);
    QFETCH(int, any);
    QFETCH(int, tram);
    QFETCH(QString, codi);
    QCOMPARE(ComponCodiContracte({origen, ram, risc, any, tram, "CQS"}), codi);
    QCOMPARE(codi.right(3), "CQS");

    ProvaContractes p;
    // Origin and branch are handed over with their blanks, so the renewal has to trim them just as
    // the save does.
    creaContracte(
        p.c(),
        {codi, "CQS", any, risc, {{"CodiOrigen", origen}, {"CodiRam", ram}, {"Tram", tram}}});
    RowSet capcalera(p.c(), "SELECT * FROM CapcaComu WHERE Codi = ?", {codi});
    QVERIFY(capcalera.obre());
    // True renews into the next year and false into the next layer. For the first row that is
    // ESP-IN/0000042/25/01-CQS and ESP-IN/0000042/24/02-CQS; for 2100 the next year gives 01.
    QCOMPARE(CodiContracteDuplicat(capcalera, true),
             ComponCodiContracte({origen, ram, risc, any + 1, tram, "CQS"}));
    QCOMPARE(CodiContracteDuplicat(capcalera, false),
             ComponCodiContracte({origen, ram, risc, any, tram + 1, "CQS"}));
}

// FXL and CSL are written as "capital xs priority" from the last two arguments, and a null first
// part leaves its side blank. CQS, FAY and FQS format the second argument and ignore the rest. A
// null amount gives an empty text, while an unknown type gives no value at all; the two results
// must stay distinct.
void GravacioCapcaleraTest::sumInsuredText()
{
    QCOMPARE(SumaAssegurada("FXL", {}, 1000000, 250000), "1.000.000,00 € xs 250.000,00 €");
    QCOMPARE(SumaAssegurada("CSL", {}, QVariant(), 250000), " xs 250.000,00 €");
    QCOMPARE(SumaAssegurada("CQS", 0, 5, 5), "0,00 €");
    QCOMPARE(SumaAssegurada("FAY", -1234.5, {}, {}), "-1.234,50 €");
    QCOMPARE(SumaAssegurada("FQS", QVariant(), {}, {}), QString());
    QCOMPARE(SumaAssegurada("XYZ", 1, 1, 1), std::nullopt);
}

// One field changed from a valid header at a time: the message it gives, or
// none at the edge that passes; then the copies a valid header takes.
void GravacioCapcaleraTest::checkBoundaries()
{
    struct Cas {
        // A pointer to member lets one loop change whichever field the case names.
        QString EntradaCapcalera::*camp;
        QString text;
        QString missatge; // empty: passes
    };
    const QString any = "Año incorrecto", dates = "Fechas de vigencia incorrectas",
                  ordre = "Orden incorrecto", gestor = "Código de gestor incorrecto",
                  clausula = "Cláusula de pago incorrecta";
    // Edges covered: year 2000 to 2100, layer from 1, order up to 100 and not below 0. The hour
    // 24:00 is valid as an end (it is in the valid entry) but not as a start. A negative premium
    // passes, an empty one does not. Some codes are well formed yet refused: manager 8 is not in
    // the masters, and C0001, accepted as cedent, is refused as producer. " ESP" is refused too,
    // although the code rule would trim it.
    const Cas casos[] = {
        {&EntradaCapcalera::any, "1999", any},
        {&EntradaCapcalera::any, "2000", {}},
        {&EntradaCapcalera::any, "2100", {}},
        {&EntradaCapcalera::any, "2101", any},
        {&EntradaCapcalera::any, "2024x", any},
        {&EntradaCapcalera::tram, "0", "Tramo incorrecto"},
        {&EntradaCapcalera::tram, "1", {}},
        {&EntradaCapcalera::horaEfecte, "24:00", dates},
        {&EntradaCapcalera::horaVenciment, "25:00", dates},
        {&EntradaCapcalera::horaVenciment, "23:59", {}},
        {&EntradaCapcalera::dataVenciment, "31/02/2024", dates},
        {&EntradaCapcalera::ordre, "100", {}},
        {&EntradaCapcalera::ordre, "100,5", ordre},
        {&EntradaCapcalera::ordre, "-1", ordre},
        {&EntradaCapcalera::primaTotal, "", "Prima total incorrecta"},
        {&EntradaCapcalera::primaTotal, "-1.000,50 €", {}},
        {&EntradaCapcalera::capitalTotal, "", "Capital total incorrecto"},
        {&EntradaCapcalera::gestor, "", gestor},
        {&EntradaCapcalera::gestor, "7a", gestor},
        {&EntradaCapcalera::gestor, "8", gestor},
        {&EntradaCapcalera::clausulaPagament, "30", {}},
        {&EntradaCapcalera::clausulaPagament, "-1", clausula},
        {&EntradaCapcalera::clausulaPagament, "1,5", clausula},
        {&EntradaCapcalera::origen, " ESP", "Código de origen incorrecto"},
        {&EntradaCapcalera::cedent, "O'B", "Código de compañía cedente incorrecto"},
        {&EntradaCapcalera::productor, "C0001", "Código de compañía dovrel incorrecto"},
        {&EntradaCapcalera::productor, "D0001", {}},
        {&EntradaCapcalera::moneda, "US", "Código de moneda incorrecto"},
    };
    ProvaContractes p;
    creaMestresCapcalera(p);
    const GravacioCapcalera gravacio(p.c());
    for (const Cas& cas : casos) {
        // Built anew for each case, so one case's wrong value cannot reach the next.
        EntradaCapcalera e = entradaValida();
        e.*cas.camp = cas.text;
        const Result<RevisioCapcalera> r = gravacio.revisa(e);
        // A false result means the check itself could not be carried out; a wrong field comes back
        // in `errors` instead.
        QVERIFY2(r, qPrintable(cas.text));
        const QStringList esperats =
            cas.missatge.isEmpty() ? QStringList() : QStringList{cas.missatge};
        // Compares the whole list, so an extra message fails the case as much as a missing one.
        QVERIFY2(r->errors == esperats, qPrintable(cas.text + ": " + r->errors.join(" | ")));
    }
    EntradaCapcalera e = entradaValida();
    // A producer is given so that its name and country are among the values copied.
    e.productor = "D0001";
    const Result<RevisioCapcalera> r = gravacio.revisa(e);
    QVERIFY(r);
    const QList<QPair<QString, QVariant>> noms{
        {"NomOrigen", "España"}, {"NomRam", "Incendios"},    {"NomCedent", "Cedente"},
        {"PaisCedent", ""},      {"NomDovrel", "Productor"}, {"PaisDovrel", "FR"},
        {"NomMoneda", "EURO"},   {"NomGestor", "Ana"},
    };
    // The size is checked first because the loop indexes both lists together.
    QCOMPARE(r->noms.size(), noms.size());
    for (int i = 0; i < noms.size(); ++i) {
        QCOMPARE(r->noms[i].first, noms[i].first);
        // Compared as text, so a null and an empty country count as equal.
        QCOMPARE(r->noms[i].second.toString(), noms[i].second.toString());
    }
}

// Every box wrong, non-numbers included: the thirteen messages in their
// order, nothing stored, the window still adding.
void GravacioCapcaleraTest::everyCheckToldInOrder()
{
    ProvaContractes p;
    creaMestresCapcalera(p);
    auto w = obreContractes(p.sessio, "FQS");
    prem(*w, "cmbAfegir");
    // Twelve boxes are typed and thirteen messages expected: no date is typed, and the period is
    // refused as the window left it.
    for (const auto& [caixa, text] : QList<QPair<const char*, QString>>{
             {"txtFields_1", "XXX"},
             {"txtFields_2", "ZZ"},
             {"txtFields_4", "1999"},
             {"txtFields_0", "0"},
             {"txtFields_5", "C9999"},
             {"txtFields_8", "D9999"},
             {"txtFields_12", "XX"},
             {"txtFields_13", "abc"},
             {"txtFields_18", ""},
             {"txtFields_21", "x"},
             {"txtFields_11", "siete"},
             {"txtFields_16", "1,5"},
         })
        escriuA(*w, caixa, text);
    prem(*w, "cmbGravar");
    QCOMPARE(
        p.dialegs.texts(),
        (QStringList{"Código de origen incorrecto", "Código de ramo incorrecto", "Año incorrecto",
                     "Tramo incorrecto", "Código de compañía cedente incorrecto",
                     "Código de compañía dovrel incorrecto", "Código de moneda incorrecto",
                     "Fechas de vigencia incorrectas", "Orden incorrecto", "Prima total incorrecta",
                     "Capital total incorrecto", "Código de gestor incorrecto",
                     "Cláusula de pago incorrecta"}));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM CapcaComu WHERE Tipus = 'FQS'"), 0);
    QVERIFY(w->ContracteNou());
    QVERIFY(!w->navegant());
    // No row for the risk counter: a refused save must stop before it takes a number.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM Configuracio WHERE Parametre = 'ComptadorRisc'"), 0);
}

// A new office's database has no origins, branches, cedents or managers:
// each refusal names the table to fill first and the menu entry that fills it.
void GravacioCapcaleraTest::emptyMastersNamed()
{
    // The masters are left out on purpose, while the boxes get the same codes that pass elsewhere.
    // Four refusals are expected, and the currency is not one of them.
    ProvaContractes p;
    auto w = afegeix(p, "FQS");
    prem(*w, "cmbGravar");
    // The first line of each message is the usual one. The second appears when there is nothing to
    // choose from: everyCheckToldInOrder has the masters filled and gets the first line alone.
    QCOMPARE(p.dialegs.texts(),
             (QStringList{"Código de origen incorrecto\r\nLa tabla Origen está vacía: llénela "
                          "desde Archivo > Tablas Auxiliares > Origen.",
                          "Código de ramo incorrecto\r\nLa tabla Rams está vacía: llénela desde "
                          "Archivo > Tablas Auxiliares > Ramos.",
                          "Código de compañía cedente incorrecto\r\nLa tabla Companyies no tiene "
                          "ninguna compañía cedente: añádala desde Archivo > Compañías.",
                          "Código de gestor incorrecto\r\nLa tabla Gestors está vacía: llénela "
                          "desde Archivo > Tablas Auxiliares > Gestores."}));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM CapcaComu WHERE Tipus = 'FQS'"), 0);
    QVERIFY(w->ContracteNou());
}

// Risks 1, 2 and 4 in use: the first new contract takes 3 and the next 5,
// each stored whole with its code, the masters' names and derived columns.
void GravacioCapcaleraTest::newContractsTakeLowestFreeRisk()
{
    ProvaContractes p;
    creaMestresCapcalera(p);
    // Leaves 3 as the gap. The number is padded with zeros, so risk 1 is stored as
    // ESP-IN/0000001/24/01-FXL.
    for (const int risc : {1, 2, 4})
        creaContracte(p.c(), {QString("ESP-IN/%1/24/01-FXL").arg(risc, 7, 10, QChar('0')), "FXL",
                              2024, risc});
    auto w = afegeix(p, "FXL");
    // For an FXL contract these two amounts make up the stored SumaAssegurada, 1.000.000,00 € xs
    // 250.000,00 €.
    escriuA(*w, "txtFields_79", "1.000.000");
    escriuA(*w, "txtFields_78", "250.000");
    prem(*w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    const QString codi = "ESP-IN/0000003/24/01-FXL";
    QVERIFY(w->navegant());
    QVERIFY(!w->ContracteNou());
    QCOMPARE(textDe(*w, "txtFields_3"), codi);
    QCOMPARE(textDe(*w, "lblFields_6"), "3");
    // The column name is a plain C string because QVERIFY2 also prints it as the failure message.
    const QList<QPair<const char*, QVariant>> columnes{
        {"CodiRisc", 3},
        {"Tipus", "FXL"},
        {"CodiAny", 2024},
        {"NomOrigen", "España"},
        {"NomRam", "Incendios"},
        {"NomCedent", "Cedente"},
        {"PaisCedent", ""},
        {"NomMoneda", "EURO"},
        {"NomGestor", "Ana"},
        {"HoraEfecte", "00:00"},
        {"HoraVenciment", "24:00"},
        {"TeSubAgents", 0},
        {"TipusLiquidacio", 0},
        {"TipusXL", 0},
        {"ClausulaPagament", 0},
        {"SumaAssegurada", "1.000.000,00 € xs 250.000,00 €"},
    };
    // Compared as text, whatever type the column has, so the number 3 equals "3" and a null equals
    // an empty text. The dates are compared as dates below, to keep clear of text formats.
    for (const auto& [camp, valor] : columnes)
        QVERIFY2(columna(p, codi, camp).toString() == valor.toString(), camp);
    QCOMPARE(columna(p, codi, "DataEfecte").toDate(), QDate(2024, 1, 1));
    QCOMPARE(columna(p, codi, "DataVenciment").toDate(), QDate(2024, 12, 31));

    // A second contract from the same window: 3 has just been stored and 4 was in use, so 5 is the
    // lowest free number.
    prem(*w, "cmbAfegir");
    escriuCapcalera(*w);
    prem(*w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(columna(p, "ESP-IN/0000005/24/01-FXL", "CodiRisc").toInt(), 5);
}

// The number is held by the counter until the save that took it ends: a
// second user saving meanwhile waits, then takes the next free one.
void GravacioCapcaleraTest::twoUsersAddingGetDifferentRisks()
{
    ProvaContractes p;
    for (const int risc : {1, 2, 4})
        creaContracte(p.c(), {QString("C%1").arg(risc), "FQS", 2024, risc});
    AltreUsuariRisc altre(p.db.parametres());
    // The other user takes the gap, 3, before this side opens its transaction.
    const int primer = altre.numero();
    // Must be open before the counter is asked: the number and the row that uses it are then
    // confirmed together.
    Transaccio t(p.c());
    // Gets 5, not 3: the first number went to the other user and 4 was in use from the start.
    const Result<int> segon =
        SeguentComptadorEnTransaccio(p.c(), p.dialegs, comptadors::ComptadorRisc);
    // failure() is read only when there is one.
    QVERIFY2(segon, qPrintable(segon ? QString() : segon.failure().message()));
    ExecutaSQL(p.c(), "INSERT INTO CapcaComu (Codi, CodiRisc) VALUES ('MEU', ?)", {*segon});
    QVERIFY(t.confirma());
    QCOMPARE(primer, 3);
    QCOMPARE(*segon, 5);
}

// A modify that moves a contract onto another's code is refused and keeps
// the edit; the stored contract is unchanged.
void GravacioCapcaleraTest::yearChangedOntoExistingCode()
{
    ProvaContractes p;
    creaMestresCapcalera(p);
    const QList<QPair<QString, QVariant>> parts = CapcaleraValida();
    // The two contracts share risk, layer and type, so the year is the one part that keeps their
    // codes apart.
    creaContracte(p.c(), {"ESP-IN/0000009/24/01-FQS", "FQS", 2024, 9, parts});
    creaContracte(p.c(), {"ESP-IN/0000009/25/01-FQS", "FQS", 2025, 9, parts});
    auto w = obreContractes(p.sessio, "FQS");
    // The edit has to start from the 2025 contract, so this makes sure that it is the one the
    // window shows.
    QCOMPARE(textDe(*w, "txtFields_3"), "ESP-IN/0000009/25/01-FQS");
    prem(*w, "cmbModificar");
    // Composes ESP-IN/0000009/24/01-FQS, the code of the other contract.
    escriuA(*w, "txtFields_4", "2024");
    prem(*w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{MissatgeCodiExistent});
    QVERIFY(!w->navegant());
    QCOMPARE(p.compta("SELECT COUNT(*) FROM CapcaComu WHERE CodiAny = 2025"), 1);

    // The refused edit goes on without pressing cmbModificar again; 2026 composes a free code.
    escriuA(*w, "txtFields_4", "2026");
    prem(*w, "cmbGravar");
    // Still the one message of the first attempt, so the second save added none.
    QCOMPARE(p.dialegs.texts().size(), 1);
    QVERIFY(w->navegant());
    QCOMPARE(columna(p, "ESP-IN/0000009/26/01-FQS", "CodiAny").toInt(), 2026);
}

// The new code reaches the placement lines, the movements and their
// breakdown rows in the save's transaction.
void GravacioCapcaleraTest::codeChangeCarriesSubRows()
{
    ProvaContractes p;
    creaMestresCapcalera(p);
    // The new branch must be in the masters, or the save would refuse it; its name is checked at
    // the end.
    p.executa("INSERT INTO Rams (CodiRam, NomRam) VALUES ('AU', 'Autos')");
    // Branch and layer change together, while risk 9 and the year stay.
    const QString vell = "ESP-IN/0000009/24/01-FQS", nou = "ESP-AU/0000009/24/02-FQS";
    creaContracte(p.c(), {vell, "FQS", 2024, 9, CapcaleraValida()});
    // One row in each dependent table, so the counts below must be exactly 1 under the new code
    // and 0 under the old.
    p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel) "
              "VALUES (?, 'R0001', '')",
              {vell});
    p.executa("INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC) VALUES (?, 1, 1)", {vell});
    p.executa("INSERT INTO MovimentsEconomicsDesglos (Codi, NumMoviment, idMED) VALUES (?, 1, 1)",
              {vell});
    auto w = obreContractes(p.sessio, "FQS");
    prem(*w, "cmbModificar");
    escriuA(*w, "txtFields_2", "AU");
    escriuA(*w, "txtFields_0", "2");
    prem(*w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(textDe(*w, "txtFields_3"), nou);
    for (const char* taula :
         {"CapcaComu", "ColocacioComu", "MovimentsEconomics", "MovimentsEconomicsDesglos"}) {
        const QString sql = QString("SELECT COUNT(*) FROM %1 WHERE Codi = ?").arg(taula);
        // Both halves matter: a row copied instead of moved would still be found under the old
        // code.
        QVERIFY2(p.compta(sql, {nou}) == 1 && p.compta(sql, {vell}) == 0, taula);
    }
    // The branch name is looked up again at the save, not kept from the old branch.
    QCOMPARE(columna(p, nou, "NomRam").toString(), "Autos");
}

// A stored code that its fields do not compose, of older data, takes the
// rule's form at the next save, whatever changed; its rows follow it.
void GravacioCapcaleraTest::storedCodeComposedAgain()
{
    ProvaContractes p;
    creaMestresCapcalera(p);
    // The old form lacks the padding: 9 for 0000009 and 1 for 01.
    const QString vell = "ESP-IN/9/24/1-FQS", nou = "ESP-IN/0000009/24/01-FQS";
    creaContracte(p.c(), {vell, "FQS", 2024, 9, CapcaleraValida()});
    p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel) "
              "VALUES (?, 'R0001', '')",
              {vell});
    auto w = obreContractes(p.sessio, "FQS");
    prem(*w, "cmbModificar");
    // Saved without typing anything, so the difference between the stored and the composed code is
    // enough to change it.
    prem(*w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(textDe(*w, "txtFields_3"), nou);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM CapcaComu WHERE Codi = ?", {nou}), 1);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM ColocacioComu WHERE Codi = ?", {nou}), 1);
}

// A quote in a typed code is a character of the code, found or not as such.
void GravacioCapcaleraTest::cedentCodeWithQuote()
{
    ProvaContractes p;
    creaMestresCapcalera(p);
    // Inside an SQL literal two quotes stand for one, so the stored code is O'B and the name
    // O'Brien.
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, NomBreu) "
              "VALUES ('O''B', 'C', 'O''Brien')");
    auto w = afegeix(p, "FQS");
    // Replaces the C0001 that afegeix typed.
    escriuA(*w, "txtFields_5", "O'B");
    prem(*w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.valor("SELECT NomCedent FROM CapcaComu WHERE CodiCedent = 'O''B'").toString(),
             "O'Brien");
}

// A list closed without moving hands back its first row; the contact list
// offers the contacts of the company typed at that moment.
void GravacioCapcaleraTest::pickersCopyCodeAndName()
{
    ProvaContractes p;
    creaMestresCapcalera(p);
    p.executa("INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte) "
              "VALUES ('C0001', 1, 'Marta')");
    auto w = obreContractes(p.sessio, "FQS");
    prem(*w, "cmbAfegir");
    // Must be called before the press: the press does not return until the list is closed. It is
    // called again for the second list.
    const auto tanca = [] { alObrirModal([](QWidget* llista) { llista->close(); }); };
    tanca();
    prem(*w, "cmbNavega_3");
    QCOMPARE(textDe(*w, "txtFields_5"), "C0001");
    QCOMPARE(textDe(*w, "lblFields_2"), "Cedente");
    // The contact list depends on the company, so it comes after the cedent list has put C0001 in
    // its box.
    tanca();
    prem(*w, "cmbNavega_2");
    QCOMPARE(textDe(*w, "txtFields_6"), "Marta");
    // Leaving while still adding must store nothing.
    prem(*w, "cmbSortir");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM CapcaComu WHERE Tipus = 'FQS'"), 0);
}

// The code tables' windows hand back the row current when they close, also
// when the user only browsed; the header takes its code and name.
void GravacioCapcaleraTest::tableButtonsHandBackTheCurrentRow()
{
    ProvaContractes p;
    creaMestresCapcalera(p);
    auto w = obreContractes(p.sessio, "FQS");
    prem(*w, "cmbAfegir");
    QString obert;
    // Notes which window opened and the property it was given before closing it without choosing:
    // cmbTaula_3 opens the companies with type C.
    alObrirModal([&](QWidget* m) {
        obert = m->objectName() + "|" + m->property("TipusCia").toString();
        m->close();
    });
    prem(*w, "cmbTaula_3");
    QCOMPARE(obert, "frmCies|C");
    QCOMPARE(textDe(*w, "txtFields_5"), "C0001");
    QCOMPARE(textDe(*w, "lblFields_2"), "Cedente");
    // Emptied first, so that EU in the box afterwards can only have come from the table window.
    escriuA(*w, "txtFields_12", "");
    alObrirModal([&](QWidget* m) {
        obert = m->objectName() + "|" + m->property("CodiPantalla").toString();
        m->close();
    });
    prem(*w, "cmbTaula_5");
    QCOMPARE(obert, "frmTaulesAuxiliars|Monedes");
    QCOMPARE(textDe(*w, "txtFields_12"), "EU");
    QCOMPARE(textDe(*w, "lblFields_7"), "EURO");
    QCOMPARE(p.dialegs.texts(), QStringList());
}

void GravacioCapcaleraTest::listFilterOfContracts()
{
    const FiltreLlista tots = FiltreLlistaContractes("Todos", "Todos");
    QCOMPARE(tots.sql, " Where Codi <> ?");
    QCOMPARE(tots.valors, QVariantList{ContracteGeneric});
    const FiltreLlista tipus = FiltreLlistaContractes("FQS", "Todos");
    QCOMPARE(tipus.sql, " Where Tipus = ?");
    // Values follow the order of the question marks, and the year, given as text, is expected as
    // the number 2024.
    const FiltreLlista amdos = FiltreLlistaContractes("CXL", "2024");
    QCOMPARE(amdos.sql, " Where Tipus = ? And CodiAny = ?");
    QCOMPARE(amdos.valors, (QVariantList{"CXL", 2024}));

    ProvaContractes p;
    creaContracte(p.c(), {"A-B/0000001/24/01-FQS", "FQS", 2024, 1});
    creaContracte(p.c(), {"A-B/0000002/24/01-FQS", "FQS", 2024, 2});
    auto w = obreContractes(p.sessio, "FQS");
    // Pressed twice so that the window ends on the second contract whichever one it opened on;
    // pressing on the last row stays there.
    prem(*w, "cmbSeguent");
    prem(*w, "cmbSeguent");
    QCOMPARE(textDe(*w, "txtFields_3"), "A-B/0000002/24/01-FQS");
    // Back to the first contract, so the move made later by the list can be seen.
    prem(*w, "cmbPrimer");
    QCOMPARE(textDe(*w, "txtFields_3"), "A-B/0000001/24/01-FQS");
    QString llista;
    alObrirModal([&](QWidget* m) {
        auto* l = qobject_cast<frmLlista*>(m);
        // A failed check here leaves the lambda alone; the comparisons after the press then fail
        // too.
        QVERIFY(l);
        llista = l->NomLlista + "|" + l->Filtre + "|" + l->ValorsFiltre.value(0).toString() + "|" +
                 l->ValorsFiltre.value(1).toString();
        // Picks a row other than the current one, so the window must follow the list to 0000002.
        l->llista()->moveLast();
        m->close();
    });
    prem(*w, "cmbLlista");
    QCOMPARE(llista, "Contractes| Where Tipus = ? And CodiAny = ?|FQS|2024");
    QCOMPARE(textDe(*w, "txtFields_3"), "A-B/0000002/24/01-FQS");
}

// Leaving the premium box changed redraws the summary with the order typed;
// leaving it unchanged does not.
void GravacioCapcaleraTest::changedPremiumRedrawsTheSummary()
{
    ProvaContractes p;
    creaMestresCapcalera(p);
    creaContracte(p.c(), {"A-B/0000001/24/01-FQS", "FQS", 2024, 1, CapcaleraValida()});
    auto w = obreContractes(p.sessio, "FQS");
    prem(*w, "cmbModificar");
    QLineEdit* prima = w->findChild<QLineEdit*>("txtFields_18");
    // An order of 50 is typed but not saved, so the summary has to use the box and not the stored
    // value.
    escriuA(*w, "txtFields_13", "50");
    // A marker text: it survives as long as nothing redraws the summary.
    w->findChild<QLabel*>("lblFields_22")->setText("sense");
    QFocusEvent entrada(QEvent::FocusIn);
    // Sent straight to the box, so the test does not depend on the window really having the focus.
    QApplication::sendEvent(prima, &entrada);
    surtDe(*w, "txtFields_18");
    QCOMPARE(textDe(*w, "lblFields_22"), "sense");
    QFocusEvent entra(QEvent::FocusIn);
    // Entered again before typing, so that the change falls between entering the box and leaving
    // it.
    QApplication::sendEvent(prima, &entra);
    escriuA(*w, "txtFields_18", "1.000");
    surtDe(*w, "txtFields_18");
    // 50 per cent of the 1.000 typed.
    QCOMPARE(textDe(*w, "lblFields_22"), "500,00 €");
}

// The import window opens with the contract and its placed share; the
// movements it imported show at once only when their tab is shown.
void GravacioCapcaleraTest::importRefreshesTheShownMovements()
{
    ProvaContractes p;
    const QString codi = "A-B/0000001/24/01-FQS";
    creaContracte(p.c(), {codi, "FQS", 2024, 1, {{"Colocat", 25.5}}});
    // Other tests may have moved the static number on, and the grid is expected to show 1.
    ImportacioProva::seguent = 1;
    // Registered before the button is pressed, so the window's request to open the import builds
    // the test dialog. It is a local variable and ends with the call, leaving just the static
    // members behind.
    Finestres::registra<OberturaImportacio>(
        [](Sessio& s, QWidget* pare, const OberturaImportacio& o) {
            ImportacioProva importacio(s, pare);
            importacio.Tipus = o.Tipus;
            importacio.CodiContracte = o.CodiContracte;
            importacio.Colocat = o.Colocat;
            importacio.exec();
        });
    auto w = obreContractes(p.sessio, "FQS");
    // Shows the movements, so the import that follows must refresh the grid at once.
    prem(*w, "optFields_6");
    prem(*w, "cmbImportarExcel");
    QCOMPARE(ImportacioProva::rebut, "0|" + codi + "|25.5");
    QCOMPARE(primerMoviment(*w), "1");
    // Leaves the movements tab. The rows are then deleted behind the window's back, and the second
    // import inserts number 2.
    prem(*w, "optFields_3");
    p.executa("DELETE FROM MovimentsEconomics");
    prem(*w, "cmbImportarExcel");
    // The grid still shows the old 1, which proves that it was not read again while hidden; the
    // next check shows that movement 2 was stored all the same.
    QCOMPARE(primerMoviment(*w), "1");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics WHERE NumMoviment = 2"), 1);
}

#include "GravacioCapcaleraTest.moc"
