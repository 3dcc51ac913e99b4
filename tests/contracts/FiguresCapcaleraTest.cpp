/*
 * Checks how FiguresCapcalera works out a contract's placement summary, its totals and its overdue
 * flag. Most tests use the Capcalera fixture, which offers just the needed controls on a plain
 * widget over the stored header row; the last one goes through the real frmCapcalera window up to
 * its save. Placement lines and movements are written to the database first, then a figure method
 * is called. The labels, the number of chart series, the mode of the row set and the recorded
 * dialogs tell whether figures were written, only drawn or refused.
 */
#include "FiguresCapcaleraTest.h"

#include "ImportProva.h"
#include "ProvaContractes.h"
#include "ProvaFinestres.h"
#include "ProvaResum.h"
#include "contracts/FiguresCapcalera.h"
#include "contracts/GraficColocacio.h"
#include "contracts/frmCapcalera.h"
#include "db/RowSet.h"

#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The header's controls that show the figures, on a widget of their own, and
// the header row of contract C1 under them.
struct Capcalera {
    // The query runs on a header row for C1 that must already exist; the row set is opened and
    // placed on it before the figures receive it.
    explicit Capcalera(ProvaResum& p)
        : files(p.c(), "SELECT * FROM CapcaComu WHERE Codi = 'C1'")
    {
        ObreFiles(files);
        files.moveFirst();
        auto* l = new QVBoxLayout(&w);
        const auto caixa = [&](int i) {
            auto* c = new QLineEdit(&w);
            c->setObjectName(QString("txtFields_%1").arg(i));
            l->addWidget(c);
            return c;
        };
        // Labels start as "-", so a test can tell a figure never written from one written as "0,00
        // €".
        const auto etiqueta = [&](int i) {
            auto* e = new QLabel("-", &w);
            e->setObjectName(QString("lblFields_%1").arg(i));
            l->addWidget(e);
            return e;
        };
        // The controls are matched by position, so this order must follow the members of
        // ControlsFigures; a swap would compile and send a figure to the wrong label.
        ControlsFigures c{caixa(3),     caixa(13),    caixa(18),    caixa(99),
                          etiqueta(0),  etiqueta(1),  etiqueta(8),  etiqueta(12),
                          etiqueta(13), etiqueta(14), etiqueta(22), etiqueta(23),
                          etiqueta(25), etiqueta(26), etiqueta(27), new GraficColocacio(&w)};
        l->addWidget(c.grafic);
        c.codi->setText("C1");
        grafic = c.grafic;
        // The lambda reads `editant` on each call, so a test can switch it after construction. It
        // holds `this`, so the fixture must not move.
        figures =
            std::make_unique<FiguresCapcalera>(p.sessio, files, c, [this] { return editant; });
        // Without this isVisible() would be false for every child, and the overdue flag could not
        // be checked.
        w.show();
    }
    QString text(const char* nom) { return textDe(w, nom); }
    // Counts the chart's series, 0 meaning that nothing was drawn.
    int porcions() const { return int(grafic->chart()->series().size()); }

    RowSet files;
    QWidget w;
    GraficColocacio* grafic = nullptr;
    bool editant = true;
    // Last member, so destroyed first, while the row set and the controls it works on still exist.
    std::unique_ptr<FiguresCapcalera> figures;
};

// The line behind most expected figures: 50 placed, at a resulting rate of 15. With an order of
// 100 and a premium of 10.000 the amount is 10.000 x 50% x 15% = 750.
LiniaProva marge15()
{
    return {50, 20.0, 5.0, 10.0, {}, "REASEG", {}};
}

} // namespace

void FiguresCapcaleraTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The figures go into their labels and, as pending changes, into the header
// row; the premium of the order is shown only.
void FiguresCapcaleraTest::summaryWhileEditing()
{
    ProvaResum p;
    afegeixLinies(p.c(), "C1", {marge15()});
    Capcalera cap(p);
    // Order and premium come as typed text here, with comma and grouping point; other tests pass
    // them as numbers.
    cap.figures->CalculaResumColocacio("C1", "100", "10.000,00");
    QCOMPARE(cap.text("lblFields_1"), "50,0000");
    QCOMPARE(cap.text("lblFields_8"), QString::fromUtf8("750,00 €"));
    QCOMPARE(cap.text("lblFields_14"), "15,0000");
    QCOMPARE(cap.text("lblFields_13"), "10,0000");
    QCOMPARE(cap.text("lblFields_12"), "0,0000");
    QCOMPARE(cap.text("lblFields_22"), QString::fromUtf8("10.000,00 €"));
    QCOMPARE(cap.porcions(), 1);
    // The row set is left in edit, so the figures are pending and reach the table only with
    // update() below.
    QCOMPARE(cap.files.mode(), RowSet::Mode::Editant);
    QCOMPARE(cap.files.valor("Colocat").toDouble(), 50.0);
    QCOMPARE(Import::deValor(cap.files.valor("ImportCorretatge")), imp("750"));
    QVERIFY(cap.files.update());
    // Read by a query of its own, so it proves the stored value and not the pending one.
    QCOMPARE(ValorProva(p.c(), "SELECT Corretatge FROM CapcaComu WHERE Codi = 'C1'").toDouble(),
             15.0);
    QVERIFY(p.dialegs.texts().isEmpty());
}

void FiguresCapcaleraTest::summaryWhileBrowsingDrawsOnly()
{
    ProvaResum p;
    afegeixLinies(p.c(), "C1", {marge15()});
    Capcalera cap(p);
    // Switched before the call: the pie is then drawn, but the labels keep their "-" and no edit
    // is started on the row.
    cap.editant = false;
    cap.figures->CalculaResumColocacio("C1", 100.0, imp("10.000").variant());
    QCOMPARE(cap.porcions(), 1);
    QCOMPARE(cap.text("lblFields_8"), "-");
    QCOMPARE(cap.text("lblFields_22"), "-");
    QCOMPARE(cap.files.mode(), RowSet::Mode::Cap);
}

// An order that is no number and a Null premium count 0: the figures come
// out, no slice is drawn, nothing is told.
void FiguresCapcaleraTest::unreadableOrderAndPremiumCountZero()
{
    ProvaResum p;
    afegeixLinies(p.c(), "C1", {marge15()});
    Capcalera cap(p);
    // The rates come from the lines and survive, 50 and 15, while the amount is a product with 0.
    cap.figures->CalculaResumColocacio("C1", "abc", QVariant());
    QVERIFY(p.dialegs.texts().isEmpty());
    QCOMPARE(cap.porcions(), 0);
    QCOMPARE(cap.text("lblFields_1"), "50,0000");
    // "0,00 €" and not "-": the figure was written, as zero.
    QCOMPARE(cap.text("lblFields_8"), QString::fromUtf8("0,00 €"));
    QCOMPARE(cap.text("lblFields_14"), "15,0000");
    QCOMPARE(cap.text("lblFields_22"), QString::fromUtf8("0,00 €"));
}

void FiguresCapcaleraTest::premiumThatCannotBeReadIsTold_data()
{
    QTest::addColumn<QVariant>("prima");
    QTest::addColumn<QString>("missatge");
    // The decimal sign is a comma, so this text must be refused and not read as 125 or 1255.
    QTest::newRow("typed with a decimal point")
        << QVariant("125.5") << QString::fromUtf8("El valor «125.5» no es un número válido");
    QTest::newRow("stored, too large to read")
        << QVariant(1e20) << QString::fromUtf8("Desbordamiento: el importe está fuera de límites");
}

// A premium that cannot be read is never taken as 0: the user is told, and
// no figure changes.
void FiguresCapcaleraTest::premiumThatCannotBeReadIsTold()
{
    QFETCH(QVariant, prima);
    QFETCH(QString, missatge);
    ProvaResum p;
    afegeixLinies(p.c(), "C1", {marge15()});
    Capcalera cap(p);
    // The order is valid, so the premium is the only reason for stopping.
    cap.figures->CalculaResumColocacio("C1", "100", prima);
    QCOMPARE(p.dialegs.texts(), QStringList{missatge});
    QCOMPARE(cap.porcions(), 0);
    QCOMPARE(cap.text("lblFields_8"), "-");
    QCOMPARE(cap.text("lblFields_22"), "-");
    // The row set has not gone into edit, so a later save has no half-made figures to store.
    QCOMPARE(cap.files.mode(), RowSet::Mode::Cap);
}

// A premium, a claim and a reserve; the new premium total runs the summary.
void FiguresCapcaleraTest::totalsThenSummary()
{
    ProvaResum p;
    afegeixLinies(p.c(), "C1", {marge15()});
    MovimentProva prima;
    prima.import = imp("1.000");
    // Each movement is copied from the one before, so the reserve also inherits the claim's
    // canviSigne.
    MovimentProva sinistre = prima;
    sinistre.acumulacio = "S";
    sinistre.import = imp("400");
    sinistre.canviSigne = 1;
    MovimentProva reserva = sinistre;
    reserva.acumulacio = "R";
    reserva.import = imp("100");
    afegeixMoviments(p.c(), {prima, sinistre, reserva});
    Capcalera cap(p);
    // The totals run the summary with the order in this box, so it is filled first.
    escriuA(cap.w, "txtFields_13", "100");
    cap.figures->RecalculaTotals();
    QCOMPARE(cap.text("txtFields_18"), QString::fromUtf8("1.000,00 €"));
    QCOMPARE(cap.text("lblFields_0"), QString::fromUtf8("400,00 €"));
    QCOMPARE(cap.text("lblFields_27"), QString::fromUtf8("100,00 €"));
    // 1.000 - 400 = 600 before the reserve, and 600 - 100 = 500 after it in the next check.
    QCOMPARE(cap.text("lblFields_25"), QString::fromUtf8("600,00 €"));
    QCOMPARE(cap.text("lblFields_26"), QString::fromUtf8("500,00 €"));
    // Shows that the summary ran with the new total: 1.000 x 50% x 15% = 75.
    QCOMPARE(cap.text("lblFields_8"), QString::fromUtf8("75,00 €"));
    QCOMPARE(Import::deValor(cap.files.valor("PrimaTotal")), imp("1.000"));
    QCOMPARE(Import::deValor(cap.files.valor("DiferenciaPSR")), imp("500"));
}

// With no movements at all, the typed premiums stay as they are, the claims and differences become
// zero, and the summary is not run, which the "-" at the end shows.
void FiguresCapcaleraTest::totalsKeepTypedPremiumWithoutPremiums()
{
    ProvaResum p;
    Capcalera cap(p);
    escriuA(cap.w, "txtFields_18", "123");
    escriuA(cap.w, "txtFields_99", "456");
    cap.figures->RecalculaTotals();
    QCOMPARE(cap.text("txtFields_18"), "123");
    QCOMPARE(cap.text("txtFields_99"), "456");
    QCOMPARE(cap.text("lblFields_0"), QString::fromUtf8("0,00 €"));
    QCOMPARE(cap.text("lblFields_26"), QString::fromUtf8("0,00 €"));
    QCOMPARE(cap.text("lblFields_8"), "-");
}

// Counting from 2 May 2024, 30 days end on 1 June and 31 days on 2 June. The first two checks hold
// with the clock on 1 June, and moving it to 2 June turns the flag on for 31 days, so the last day
// itself already counts.
void FiguresCapcaleraTest::overdueFlag()
{
    ProvaResum p;
    MovimentProva m;
    m.comunicacio = "P";
    m.inicial = QDate(2024, 5, 2);
    afegeixMoviments(p.c(), {m});
    Capcalera cap(p);
    auto* vencut = cap.w.findChild<QLabel*>("lblFields_23");
    cap.figures->ComprovaPPWVencit("C1", 30);
    QVERIFY(vencut->isVisible());
    cap.figures->ComprovaPPWVencit("C1", 31);
    QVERIFY(!vencut->isVisible());
    p.rellotge.fixa(QDateTime(QDate(2024, 6, 2), QTime(8, 0)));
    cap.figures->ComprovaPPWVencit("C1", 31);
    QVERIFY(vencut->isVisible());
}

void FiguresCapcaleraTest::databaseErrorIsShown()
{
    ProvaResum p;
    Capcalera cap(p);
    // With the table renamed, each query on the movements fails for real.
    ExecutaSQL(p.c(), "ALTER TABLE MovimentsEconomics RENAME TO MovimentsApart");
    cap.figures->RecalculaTotals();
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    // A failed read must not pass for zero, so the label is left alone.
    QCOMPARE(cap.text("lblFields_0"), "-");
    cap.figures->ComprovaPPWVencit("C1", 0);
    // Each failing call tells the user once.
    QCOMPARE(p.dialegs.missatges.size(), 2);
}

// In the contract window: the flag follows the contract shown, the pie is
// drawn when the tabs are refreshed, and the totals worked out while
// modifying are stored by the header's save.
void FiguresCapcaleraTest::inTheContractWindow()
{
    ProvaResum p;
    creaMestresCapcalera(p);
    // Fills in the header's fields so that the save at the end goes through without a message.
    ExecutaSQL(p.c(),
               "UPDATE CapcaComu SET CodiAny = 2024, ClausulaPagament = 30, "
               "Ordre = 100, CodiOrigen = 'ESP', CodiRam = 'IN', Tram = 1, "
               "CodiCedent = 'C0001', CodiMoneda = 'EU', CodiGestor = 7, "
               "DataEfecte = ?, DataVenciment = ?, HoraEfecte = '00:00', "
               "HoraVenciment = '24:00', CapitalTotal = 0 WHERE Codi = 'C1'",
               {QDate(2024, 1, 1), QDate(2024, 12, 31)});
    afegeixLinies(p.c(), "C1", {marge15()});
    MovimentProva prima;
    prima.import = imp("10.000");
    prima.comunicacio = "P";
    prima.inicial = QDate(2024, 5, 2);
    MovimentProva sinistre = prima;
    sinistre.acumulacio = "S";
    sinistre.import = imp("2.500,25");
    sinistre.canviSigne = 1;
    // Cleared so that only the premium carries the "P" that the overdue flag looks at.
    sinistre.comunicacio = {};
    afegeixMoviments(p.c(), {prima, sinistre});

    frmCapcalera w(p.sessio);
    w.TipusContracte = "FQS";
    w.show();
    QCOMPARE(w.datCapcaRS()->valor("Codi").toString(), "C1");
    // isHidden() asks about the label's own state, whereas isVisible() would also depend on the
    // widgets around it.
    QVERIFY(!w.findChild<QLabel*>("lblFields_23")->isHidden());
    prem(w, "optFields_3"); // only the tab shown is refreshed
    w.RefrescaPestanyes("C1", "FQS", 100.0, imp("10.000").variant());
    QCOMPARE(w.findChild<GraficColocacio*>()->chart()->series().size(), 1);

    // The totals are worked out while modifying, so that they become pending changes that
    // cmbGravar can store.
    prem(w, "cmbModificar");
    w.RecalculaTotals();
    QCOMPARE(textDe(w, "txtFields_18"), QString::fromUtf8("10.000,00 €"));
    QCOMPARE(textDe(w, "lblFields_0"), QString::fromUtf8("2.500,25 €"));
    // 10.000 - 2.500,25 = 7.499,75; there is no reserve, so DiferenciaPSR is the same further
    // down.
    QCOMPARE(textDe(w, "lblFields_25"), QString::fromUtf8("7.499,75 €"));
    prem(w, "cmbGravar");
    QVERIFY2(p.dialegs.texts().isEmpty(), qPrintable(p.dialegs.texts().join('|')));
    // The save composed the contract's code from its fields.
    const QString codi = w.datCapcaRS()->valor("Codi").toString();
    // Reads one stored column by the code the save gave the contract, since looking for "C1" might
    // find nothing.
    const auto guardat = [&](const char* camp) {
        return Import::deValor(ValorProva(
            p.c(), QString("SELECT %1 FROM CapcaComu WHERE Codi = ?").arg(camp), {codi}));
    };
    QCOMPARE(guardat("PrimaTotal"), imp("10.000"));
    QCOMPARE(guardat("SumaSinistres"), imp("2.500,25"));
    QCOMPARE(guardat("DiferenciaPSR"), imp("7.499,75"));
    QCOMPARE(guardat("ImportCorretatge"), imp("750"));
    QCOMPARE(ValorProva(p.c(), "SELECT Colocat FROM CapcaComu WHERE Codi = ?", {codi}).toDouble(),
             50.0);
}
