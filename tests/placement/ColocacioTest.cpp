#include "ColocacioTest.h"

#include "ProvaColocacio.h"
#include "db/RowSet.h"
#include "placement/Colocacio.h"

#include <QTest>

namespace {

// A line of the reinsurer 00003 or 00005 with the share given, its other
// rates at 0.
EntradaColocacio liniaReasseguradora(const QString& codi, const QString& percentatge)
{
    EntradaColocacio e;
    e.CodiReasseguradora = codi;
    e.CodiDovrel = QStringLiteral(""); // no intermediary: '', never Null
    e.Percentatge = percentatge;
    e.ComisioReasseguradora = e.ComisioCedent = e.ComisioDovrelCedent = "0";
    e.CorretatgeMinim = e.CorretatgeMaxim = e.BeneficiMinim = e.BeneficiMaxim = "0";
    return e;
}

} // namespace

void ColocacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// No line places nothing; a line with no share counts 0; other contracts'
// lines do not count.
void ColocacioTest::placedSum()
{
    ProvaColocacio p;
    QCOMPARE(*PercentatgeColocat(p.c(), Contracte), 0.0);
    p.creaLinia(Contracte, "00003", "", 25.5);
    p.creaLinia(Contracte, "", "00004", 10.25);
    p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel)"
              " VALUES (?, '00005', '')",
              {Contracte});
    p.creaContracte("OTRO-CQS");
    p.creaLinia("OTRO-CQS", "00003", "", 40);
    QCOMPARE(*PercentatgeColocat(p.c(), Contracte), 35.75);
    QCOMPARE(ColocacioLliure(100, 35.75), 64.25);
    QCOMPARE(ColocacioLliure(80, 35.75, 25.5), 69.75);
}

void ColocacioTest::columnsByType_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QStringList>("columnes");
    const QStringList facultatiu{"ComisioGestio", "EngineeringFees", "CobraEngineeringFees"};
    const QStringList xl{"CorretatgeMinim", "CorretatgeMaxim"};
    const QStringList tractat = xl + QStringList{"BeneficiMinim", "BeneficiMaxim"};
    QTest::newRow("FQS") << "A/2024/1-01FQS" << facultatiu;
    QTest::newRow("FAY") << "A/2024/1-01FAY" << facultatiu;
    QTest::newRow("FXL") << "A/2024/1-01FXL" << xl;
    QTest::newRow("CXL") << "A/2024/1-01CXL" << xl;
    QTest::newRow("CQS") << "A/2024/1-01CQS" << tractat;
    QTest::newRow("CSP") << "A/2024/1-01CSP" << tractat;
    QTest::newRow("CSL") << "A/2024/1-01CSL" << tractat;
    QTest::newRow("other") << "A/2024/1-01XYZ" << QStringList();
    QTest::newRow("lower case") << "A/2024/1-01cqs" << QStringList();
}

void ColocacioTest::columnsByType()
{
    QFETCH(QString, codi);
    QFETCH(QStringList, columnes);
    QCOMPARE(ColumnesDelTipus(TipusContracte(codi)), columnes);
}

void ColocacioTest::shareAgainstTheFreePart_data()
{
    QTest::addColumn<double>("colocat");
    QTest::addColumn<double>("percentatge");
    QTest::addColumn<bool>("supera");
    QTest::newRow("exact fill") << 66.6666 << 33.3334 << false;
    QTest::newRow("a ten-thousandth over") << 66.6666 << 33.3335 << true;
    QTest::newRow("thirds") << 33.3333 + 33.3333 << 33.3334 << false;
    QTest::newRow("order full") << 100.0 << 0.0001 << true;
    QTest::newRow("below") << 10.0 << 89.9999 << false;
}

// The free part is what the subtraction of the shares leaves, binary
// fractions and all; the share is compared in ten-thousandths.
void ColocacioTest::shareAgainstTheFreePart()
{
    QFETCH(double, colocat);
    QFETCH(double, percentatge);
    QFETCH(bool, supera);
    QCOMPARE(SuperaOrdre(percentatge, ColocacioLliure(100, colocat)), supera);
}

// While the contract has movements no share changes, also when a save is
// asked for without the window's lock; the other columns still change.
void ColocacioTest::shareOfALineWithMovementsKept()
{
    ProvaColocacio p;
    p.creaLinia(Contracte, "00003", "", 40);
    RowSet linies(p.sessio.connexio(), "SELECT * FROM ColocacioComu WHERE Codi = ?", {Contracte});
    QVERIFY(linies.obre());
    linies.moveFirst();
    EntradaColocacio e;
    e.CodiReasseguradora = "00003";
    e.Percentatge = "45";
    e.ComisioReasseguradora = e.ComisioCedent = e.ComisioDovrelCedent = "1";
    e.CorretatgeMinim = e.CorretatgeMaxim = e.BeneficiMinim = e.BeneficiMaxim = "0";
    const Result<> refusat = DesaColocacio(p.sessio, linies, Contracte, false, true, e, {});
    QVERIFY(!refusat);
    QCOMPARE(refusat.failure().message(), MissatgeColocacioAmbMoviments);
    e.Percentatge = "40,0000";
    QVERIFY(DesaColocacio(p.sessio, linies, Contracte, false, true, e, {}));
    QCOMPARE(p.valor("SELECT ComisioCedent FROM ColocacioComu").toDouble(), 1.0);
    QCOMPARE(p.valor("SELECT Percentatge FROM ColocacioComu").toDouble(), 40.0);
}

// Another user placed 60 % after this editor opened with the whole order
// free: its save counts the other lines again, so that neither a new line nor
// a grown one takes the contract beyond its order; what still fits is saved.
void ColocacioTest::orderCheckedAgainAtTheSave()
{
    ProvaColocacio p;
    RowSet linies(p.sessio.connexio(), "SELECT * FROM ColocacioComu WHERE Codi = ?", {Contracte});
    QVERIFY(linies.obre());
    p.creaLinia(Contracte, "", "00004", 60);
    QVERIFY(linies.addNew());
    const Result<> nova = DesaColocacio(p.sessio, linies, Contracte, true, false,
                                        liniaReasseguradora("00003", "50"), {});
    QVERIFY(!nova);
    QCOMPARE(nova.failure().message(), "Con esta colocación se superaría el orden");
    QVERIFY(linies.addNew());
    const Result<> cap = DesaColocacio(p.sessio, linies, Contracte, true, false,
                                       liniaReasseguradora("00003", "30"), {});
    QVERIFY2(cap, qPrintable(cap ? QString() : cap.failure().message()));
    p.executa("UPDATE ColocacioComu SET Percentatge = 65 WHERE CodiDovrel = '00004'");
    const Result<> crescuda = DesaColocacio(p.sessio, linies, Contracte, false, false,
                                            liniaReasseguradora("00003", "40"), {});
    QVERIFY(!crescuda);
    QCOMPARE(crescuda.failure().message(), "Con esta colocación se superaría el orden");
    QVERIFY(DesaColocacio(p.sessio, linies, Contracte, false, false,
                          liniaReasseguradora("00003", "35"), {}));
    QCOMPARE(*PercentatgeColocat(p.c(), Contracte), 100.0);
}
