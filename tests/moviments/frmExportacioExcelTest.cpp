/*
 * Drives the export window over the four movements of ProvaExportacio: its defaults, its choice of
 * company, the workbook it writes and its opening by name. Each test builds its own fixture and
 * window, so nothing carries over between them. Exported files are found through the fixture's
 * launcher, which records what the window opened, and messages through its recorded dialogs.
 */
#include "frmExportacioExcelTest.h"

#include "ProvaExportacio.h"
#include "ProvaFinestres.h"
#include "app/Finestres.h"
#include "moviments/ExportaMoviments.h"
#include "moviments/FinestresMoviments.h"
#include "moviments/frmExportacioExcel.h"
#include "platform/office/XlsxWorkbook.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

namespace {

// Columns are looked up by heading, so the tests survive a reordering. A heading that is renamed
// gives -1, and the cells then read as empty texts.
const int ColumnaIdMED = CapcaleresMoviments().indexOf("NºGeneral");
const int ColumnaImportMov = CapcaleresMoviments().indexOf("Imp.Cedido Total");

bool triat(QWidget& w, const QString& opcio)
{
    return w.findChild<QRadioButton*>(opcio)->isChecked();
}

// The general number and the share of each row of the workbook, by number:
// the export asks for no order.
QStringList files(const QString& cami)
{
    XlsxWorkbook llibre;
    const Result<XlsxSheet*> full =
        llibre.open(cami) ? llibre.sheet(0) : Result<XlsxSheet*>(Failure(QString()));
    if (!full) return {"<no workbook>"};
    QStringList out;
    const QList<QVariantList> valors = (*full)->values();
    // Row 0 holds the headings. The sorting is by text, which is enough for the one-digit numbers
    // of the fixture.
    for (int i = 1; i < valors.size(); ++i)
        out << valors[i].value(ColumnaIdMED).toString() + ':' +
                   valors[i].value(ColumnaImportMov).toString();
    out.sort();
    return out;
}

} // namespace

void frmExportacioExcelTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmExportacioExcelTest::captionAndFramesByKind_data()
{
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("titol");
    QTest::newRow("export") << 0 << "Exportación a Excel";
    QTest::newRow("pending in bordereaux") << 1 << "Movs. pendientes de bordereaux";
}

// Every opening starts from the defaults; the status frames show only for
// the export in any status.
void frmExportacioExcelTest::captionAndFramesByKind()
{
    QFETCH(int, tipus);
    QFETCH(QString, titol);
    ProvaExportacio p;
    frmExportacioExcel w(p.sessio);
    // The kind is set before `show()`, and the window must be shown, since a child counts as
    // visible only when its ancestors are.
    w.setProperty("Tipus", tipus);
    w.show();
    QCOMPARE(w.windowTitle(), titol);
    const QList<QComboBox*> estats{w.findChild<QComboBox*>("comboFields_1"),
                                   w.findChild<QComboBox*>("comboFields_4")};
    for (QComboBox* llista : estats)
        QCOMPARE(llista->parentWidget()->isVisible(), tipus == 0);
    QCOMPARE(estats[0]->currentText(), "Anulados");
    QCOMPARE(estats[1]->currentText(), "Liquidados");
    QCOMPARE(textDe(w, "mtxtFields_0"), "01/01/1980");
    QCOMPARE(textDe(w, "mtxtFields_7"), "31/12/2051");
    QCOMPARE(w.findChild<QComboBox*>("comboFields_0")->currentText(), "Todos");
    QVERIFY(triat(w, "optTipusCia_0") && triat(w, "optCompanyia_0") &&
            triat(w, "optTipusLiquidacio_0"));
    const FiltresExportacio f = w.filtres();
    QCOMPARE(f.Tipus, tipus);
    QVERIFY(!f.companyia && !f.ram && !f.numGeneral && f.filtra == FiltresExportacio().filtra);
}

// A box left with another text chooses "Uno"; "Todos" empties it again.
void frmExportacioExcelTest::typedAndCleared()
{
    ProvaExportacio p;
    frmExportacioExcel w(p.sessio);
    escriuA(w, "txtFields_2", "00003");
    surtDe(w, "txtFields_2");
    QVERIFY(triat(w, "optCompanyia_1"));
    // "<all>" stands in for a filter without company, so a missing value fails with a readable
    // text.
    QCOMPARE(w.filtres().companyia.value_or("<all>"), "00003");
    prem(w, "optCompanyia_0");
    QCOMPARE(textDe(w, "txtFields_2"), "");
    QVERIFY(!w.filtres().companyia);
}

void frmExportacioExcelTest::workbookOfEachSide_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<QStringList>("files");
    // Movement 4 is missing on both sides because 31/12/1979 falls one day before the default
    // start, 01/01/1980. The cancelled movement 3 stays in.
    QTest::newRow("cedent") << "optTipusCia_0" << QStringList{"1:100", "2:100", "3:100"};
    // Movement 2 drops out here because it has no reinsurer, and the amounts turn negative on this
    // side.
    QTest::newRow("reinsurer") << "optTipusCia_2" << QStringList{"1:-100", "3:-100"};
}

// The window exports and stays open, the amounts signed for the side of the
// company kind.
void frmExportacioExcelTest::workbookOfEachSide()
{
    QFETCH(QString, tipusCia);
    QFETCH(QStringList, files);
    ProvaExportacio p;
    frmExportacioExcel w(p.sessio);
    w.show();
    prem(w, tipusCia);
    prem(w, "cmbSeguent");
    QCOMPARE(p.llancador.oberts.size(), 1);
    QCOMPARE(p.dialegs.texts(),
             QStringList{"Exportación finalizada\r\n" + p.llancador.oberts.first()});
    // The `::` is needed because the fetched list `files` hides the function of the same name.
    QCOMPARE(::files(p.llancador.oberts.first()), files);
    QVERIFY(w.isVisible());
}

void frmExportacioExcelTest::reversedRangeRefused()
{
    ProvaExportacio p;
    frmExportacioExcel w(p.sessio);
    w.show();
    // Index 4 as the starting status against index 3 as the final one makes a reversed range; the
    // refusal must come before any workbook is opened.
    w.findChild<QComboBox*>("comboFields_3")->setCurrentIndex(4);
    w.findChild<QComboBox*>("comboFields_4")->setCurrentIndex(3);
    prem(w, "cmbSeguent");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"'Desde estado' no puede ser mayor que 'Hasta Estado'"});
    QVERIFY(p.llancador.oberts.isEmpty());
}

void frmExportacioExcelTest::openedFromTheRegistry()
{
    ProvaExportacio p;
    // The windows must be registered before one can be created by name. The window gets no parent,
    // so the unique_ptr is what deletes it.
    RegistraFinestresMoviments();
    std::unique_ptr<QWidget> w(Finestres::crea("frmExportacioExcel", "Exportación a Excel",
                                               p.sessio, nullptr, {{"Tipus", 1}}));
    QVERIFY(qobject_cast<frmExportacioExcel*>(w.get()));
    QCOMPARE(w->property("Tipus").toInt(), 1);
}
