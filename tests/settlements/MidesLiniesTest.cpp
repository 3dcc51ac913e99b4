#include "MidesLiniesTest.h"

#include "ProvaMides.h"
#include "ProvaSubAgents.h"
#include "bordereaux/frmBorder.h"
#include "settlements/frmCobraments.h"
#include "settlements/frmLiquidaSubagents.h"
#include "settlements/frmRebutSubAgents.h"

#include "bordereaux/GraellaLinies.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

namespace {

// An amount as wide as the office's: tens of millions, negative.
constexpr double ImportAmple = -12345678.9;

// The movement of breakdown row `idMED` with its dates, policy and the widest
// total.
void ompleMoviment(Connexio& c, int idMED)
{
    ExecutaSQL(c,
               "UPDATE MovimentsEconomics SET DataInicial = '2024-12-01', DataFinal = "
               "'2024-12-31', Referencia = 'POL-2024', ImportTotal = ? WHERE idMEC = ?",
               {ImportAmple, idMED});
}

// One bordereau of a line whose every amount is the widest.
void creaBorderAmple(Connexio& c)
{
    creaBorder(c, {1, "2024/12", QDate(2024, 12, 31)});
    creaLinia(c, 1, 123456);
    ompleMoviment(c, 123456);
    QStringList camps;
    for (const char* concepte : {"IB", "RC", "RR"})
        for (const char* tipus : {"Original", "Pendent", "Diferencia"})
            camps << QString("%1%2 = ?").arg(concepte, tipus);
    camps << "ImportBorder = ?"
          << "RetencioCedent = ?"
          << "RetencioReasseguradora = ?"
          << "ImportTotal = ?";
    ExecutaSQL(c, "UPDATE BordersMoviments SET " + camps.join(", "),
               QVariantList(camps.size(), ImportAmple));
}

std::unique_ptr<QWidget> finestra(ProvaSubAgents& p, const QString& nom)
{
    Connexio& c = p.c();
    if (nom == "frmBorder") {
        creaBorderAmple(c);
        return std::make_unique<frmBorder>(p.sessio);
    }
    if (nom == "frmCobraments") {
        const Apunt a{1, 1};
        creaApunt(c, a);
        creaLinia(c, a, {123456, "CEDENTE", "REASEG", ImportAmple, ImportAmple, ImportAmple});
        ompleMoviment(c, 123456);
        return std::make_unique<frmCobraments>(p.sessio);
    }
    if (nom == "frmLiquidaSubagents") {
        const Apunt a = ApuntSubAgent(1, 1);
        creaApunt(c, a);
        creaLiniaSubAgent(c, a, {123456, ImportAmple, ImportAmple});
        ompleMoviment(c, 123456);
        return std::make_unique<frmLiquidaSubagents>(p.sessio);
    }
    return std::make_unique<frmRebutSubAgents>(p.sessio);
}

} // namespace

void MidesLiniesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void MidesLiniesTest::textsFitAtTheFontInUse_data()
{
    FilesFonts({"frmBorder", "frmCobraments", "frmLiquidaSubagents", "frmRebutSubAgents"});
}

// The windows of a header and its lines on one line of the widest amounts,
// dates and codes, in both views, and the receipts' window, at the
// platform's font and at a larger desktop font: no caption, heading, date,
// code or amount is cut, and the title shows whole.
void MidesLiniesTest::textsFitAtTheFontInUse()
{
    QFETCH(qreal, punts);
    QFETCH(QString, tipus);
    const FontProva font(punts);
    ProvaSubAgents p;
    const std::unique_ptr<QWidget> w = finestra(p, tipus);
    w->show();
    QApplication::processEvents();
    QStringList retallats = TextosRetallats(*w) + TitolRetallat(*w);
    if (tipus == "frmRebutSubAgents") retallats += NoCentrada(*w);
    if (QWidget* ampliada = w->findChild<QWidget*>("optVista_1")) {
        QTest::mouseClick(ampliada, Qt::LeftButton);
        QApplication::processEvents();
        retallats += TextosRetallats(*w);
    }
    QVERIFY2(retallats.isEmpty(), qPrintable(retallats.join("; ")));
}

void MidesLiniesTest::linesGrowWithTheWindow_data()
{
    QTest::addColumn<QString>("tipus");
    for (const char* tipus : {"frmBorder", "frmCobraments", "frmLiquidaSubagents"})
        QTest::newRow(tipus) << QString(tipus);
}

// Opened inside the main window the window takes its whole room; in the room
// of a main window on a screen of 1024 by 768 its lines show a screenful,
// and what a larger window gives goes to the lines, across and down.
void MidesLiniesTest::linesGrowWithTheWindow()
{
    QFETCH(QString, tipus);
    ProvaSubAgents p;
    QMdiArea principal;
    principal.resize(1024, 690);
    principal.show();
    QMdiSubWindow* marc = principal.addSubWindow(finestra(p, tipus).release());
    marc->show();
    QApplication::processEvents();
    QVERIFY(marc->isMaximized());
    QWidget& w = *marc->widget();
    const GraellaLinies* graella = w.findChild<GraellaLinies*>();
    const QTableView* linies = graella->mobil();
    const QSize petita = graella->size();
    QVERIFY2(linies->viewport()->height() >= 8 * linies->verticalHeader()->defaultSectionSize(),
             qPrintable(QString::number(linies->viewport()->height())));
    const QSize creix(1400 - 1024, 900 - 690);
    principal.resize(principal.size() + creix);
    QApplication::processEvents();
    QCOMPARE(graella->size(), petita + creix);
}
