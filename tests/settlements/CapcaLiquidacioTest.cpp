/*
 * Checks how ComprovaLiquidacio judges a settlement header against the test database. Each data
 * row starts from the same good entry, overwrites the boxes it names and sets the type. A refused
 * entry must give exactly the expected messages, in order, and the field of the first; an accepted
 * one must give typed values and looked-up names.
 */
#include "CapcaLiquidacioTest.h"

#include "ProvaLiquidacions.h"
#include "settlements/CapcaLiquidacio.h"

#include <QHash>
#include <QTest>

namespace {

// A header that passes every check: account 2 "Banco", the cedent 00001,
// the totals as the boxes show or take them.
EntradaLiquidacio liquidacioBona()
{
    EntradaLiquidacio e;
    e.DataApunt = "01/06/2024";
    e.CodiBanc = "2";
    e.CodiCia = "00001";
    e.ImportApunt = "1.234,50 €";
    e.RetencioApunt = "12,5";
    e.CorretatgeApunt = "0,00 €";
    return e;
}

const QString ReasseguradoraRefusada = "En este tipo de liquidación no se permite liquidar una "
                                       "comapañía reaseguradora (o R.I. Dovrel Proveedor)";
const QString CedentRefusada = "En este tipo de liquidación no se permite liquidar una comapañía "
                               "cedente (o R.I. Dovrel - Productor)";

} // namespace

void CapcaLiquidacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void CapcaLiquidacioTest::checks_data()
{
    // The boxes spoilt ("box=text"), the settlement type, every message in
    // order and the field of the first.
    QTest::addColumn<QStringList>("caixes");
    // Zero-based, so 1 is the type the row names call 2- and 2 is the one they call 3-.
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<QString>("camp");
    QTest::newRow("all good") << QStringList{} << 0 << QStringList{} << QString();
    // Six spoilt boxes must give six messages, so one refusal may not stop the later checks.
    QTest::newRow("every box wrong")
        << QStringList{"banc=9",         "import=abc", "retencio=12,345.67",
                       "corretatge=0.5", "cia=99999",  "data=31/02/2024"}
        << 0
        << QStringList{"Código de cuenta financiera incorrecto",
                       "Importe apunte incorrecto",
                       "Retención apunte incorrecta",
                       "Corretaje apunte incorrecto",
                       "Código de compañía incorrecto",
                       "Fecha de apunte incorrecta"}
        << "CodiBanc";
    QTest::newRow("account not a whole number")
        << QStringList{"banc=1 OR 1=1"} << 0
        << QStringList{"Código de cuenta financiera incorrecto"} << "CodiBanc";
    // The good entry's "1.234,50 €" has the point grouping thousands and the comma before the
    // decimals, so 44.6 is refused, not read as 44,6.
    QTest::newRow("total typed with a decimal point")
        << QStringList{"import=44.6"} << 0 << QStringList{"Importe apunte incorrecto"}
        << "ImportApunt";
    QTest::newRow("a reinsurer under 2- C.C.Ced.")
        << QStringList{"cia=00003"} << 1 << QStringList{ReasseguradoraRefusada}
        << "TipusLiquidacio";
    // No box needs spoiling, since the good entry's company 00001 is already a cedent.
    QTest::newRow("a cedent under 3- C.C.Reaseg.")
        << QStringList{} << 2 << QStringList{CedentRefusada} << "TipusLiquidacio";
    QTest::newRow("an intermediary under 3- C.C.Reaseg.")
        << QStringList{"cia=00004"} << 2 << QStringList{} << QString();
    // The same company and type are refused in the reinsurer row above, yet here only the empty
    // date is reported.
    QTest::newRow("the type waits for the rest")
        << QStringList{"cia=00003", "data="} << 1 << QStringList{"Fecha de apunte incorrecta"}
        << "DataApunt";
}

// Every check runs, each refusal in order about its field; passed, the
// values are typed and the names are those the look-ups found.
void CapcaLiquidacioTest::checks()
{
    QFETCH(QStringList, caixes);
    QFETCH(int, tipus);
    QFETCH(QStringList, missatges);
    QFETCH(QString, camp);
    ProvaLiquidacions p;
    EntradaLiquidacio e = liquidacioBona();
    e.TipusLiquidacio = tipus;
    // The pointers lead into e, so writing through them changes the entry itself. A name not
    // listed here gives a null pointer, so a row that spoils another box needs its entry added
    // first.
    const QHash<QString, QString*> perNom{{"banc", &e.CodiBanc},
                                          {"import", &e.ImportApunt},
                                          {"retencio", &e.RetencioApunt},
                                          {"corretatge", &e.CorretatgeApunt},
                                          {"cia", &e.CodiCia},
                                          {"data", &e.DataApunt}};
    // Only the first = separates name from text: "banc=1 OR 1=1" puts "1 OR 1=1" in CodiBanc, and
    // "data=" empties the date.
    for (const QString& caixa : caixes)
        *perNom[caixa.section('=', 0, 0)] = caixa.section('=', 1);
    const Result<ValorsLiquidacio> v = ComprovaLiquidacio(p.sessio.connexio(), e);
    QCOMPARE(v ? QStringList() : v.failure().linies(), missatges);
    if (!v) {
        QCOMPARE(v.failure().field(), camp);
        return;
    }
    // These expected values are those of the good entry, so a passing row may change only the
    // company or the type.
    QCOMPARE(v->CodiBanc, qint64(2));
    QCOMPARE(v->NomBanc, "Banco");
    QCOMPARE(v->DataApunt, QDate(2024, 6, 1));
    // Amounts compare in cents: "1.234,50 €" becomes 123450, and "12,5" below becomes 1250.
    QCOMPARE(v->ImportApunt, Import::deCentims(123450));
    QCOMPARE(v->RetencioApunt, Import::deCentims(1250));
    QVERIFY(v->CorretatgeApunt.esZero());
    QCOMPARE(v->TipusLiquidacio, tipus);
    // Read by the accepted code, because passing rows use different companies.
    const QString nom =
        p.valor("SELECT NomBreu FROM Companyies WHERE CodiCompanyia = ?", {v->CodiCia}).toString();
    QCOMPARE(v->NomCia, nom);
}
