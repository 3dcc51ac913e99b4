/*
 * Drives the placement editor as its opener would and compares what it shows, tells and stores. A
 * test builds ProvaColocacio, adds lines by SQL where it needs them, then builds EditorColocacio,
 * which reads the contract's lines and shows the window on them. Input goes through the boxes and
 * buttons; results come from the labels, the recorded dialog texts and the table. Lines must be
 * stored before the editor is built, because its row set is read at that moment. A test that opens
 * a modal window arms alObrirModal first, since the press returns after that window has closed.
 */
#include "frmColocacioTest.h"

#include "FallesProva.h"
#include "ProvaColocacio.h"
#include "ProvaMides.h"
#include "app/Finestres.h"
#include "app/frmLlista.h"
#include "db/RowSet.h"
#include "placement/FinestresColocacio.h"
#include "placement/frmColocacio.h"
#include "placement/frmSubAgents.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The opener's side: the contract's lines as the contract window reads them,
// and the editor on them, standing on the line of `reas` (the first when "").
struct EditorColocacio {
    EditorColocacio(ProvaColocacio& p, int mode, double maxima = 100,
                    const QString& codi = Contracte, const QString& reas = {})
        : linies(p.sessio.connexio(),
                 "SELECT * FROM ColocacioComu WHERE Codi = ? ORDER BY Percentatge DESC", {codi})
        , w(p.sessio)
    {
        // On failure QVERIFY2 returns, which here leaves the constructor alone: the window is not
        // shown, but the calling test goes on.
        QVERIFY2(linies.obre(), qPrintable(linies.error()));
        linies.moveFirst();
        if (!reas.isEmpty())
            linies.cerca(
                RowSet::coincideix("CodiReasseguradora", reas, RowSet::Coincidencia::Igual));
        // The fields are set before show(), because the window lays itself out and loads the line
        // from them when it is shown.
        w.TipusTreball = mode;
        w.CodiContracte = codi;
        w.tDades = &linies;
        w.ColocacioMaxima = maxima;
        // 100000 cents are 1.000,00 € and 20000 are 200,00 €, so a 25 % share shows 250,00 € and
        // 50,00 €.
        w.SumaAssegurada = Import::deCentims(100000);
        w.PrimaTotal = Import::deCentims(20000);
        w.show();
    }
    // Types into the boxes given as "index=text".
    void escriu(const QStringList& entrades)
    {
        for (const QString& e : entrades) {
            // The cut is at the first "=", so "28=" empties box 28, and whatever follows the sign
            // is typed as it stands.
            const int igual = e.indexOf('=');
            escriuA(w, "txtFields_" + e.left(igual), e.mid(igual + 1));
        }
    }
    bool bloquejada(int index)
    {
        return w.findChild<QLineEdit*>("txtFields_" + QString::number(index))->isReadOnly();
    }
    // isEnabled is also false for a widget whose parent is disabled, so this answers for a closed
    // frame too.
    bool actiu(const QString& nom) { return w.findChild<QWidget*>(nom)->isEnabled(); }

    // Declared before `w`, which keeps a pointer to it: members are destroyed in reverse order, so
    // the window goes first.
    RowSet linies;
    frmColocacio w;
};

// Reads one column of the line with those two codes in the contract `Contracte`. `col` is joined
// into the SQL and must be a column's name, while the keys are bound. A line without an
// intermediary is found by '' and not by null, which SQL equality never matches.
QVariant columna(ProvaColocacio& p, const QString& col, const QString& reas = "00003",
                 const QString& dovrel = "")
{
    return p.valor("SELECT " + col +
                       " FROM ColocacioComu WHERE Codi = ? AND CodiReasseguradora = ?"
                       " AND CodiDovrel = ?",
                   {Contracte, reas, dovrel});
}

} // namespace

void frmColocacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    // The editor opens its lists and sub-windows while the tests run, so the placement windows are
    // registered before the first one.
    RegistraFinestresColocacio();
}

void frmColocacioTest::layoutByType_data()
{
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<QString>("titol");
    QTest::addColumn<QString>("marc");
    QTest::newRow("FQS") << "FQS"
                         << "Colocación Facultativo Proporcional"
                         << "Comisiones (FQS)";
    QTest::newRow("FAY") << "FAY"
                         << "Colocación Facility"
                         << "Comisiones (FAY)";
    QTest::newRow("FXL") << "FXL"
                         << "Colocación Facultativo No Proporcional"
                         << "Corretajes (FXL)";
    QTest::newRow("CQS") << "CQS"
                         << "Colocación Contrato Proporcional Cuota Parte"
                         << "Corretajes (CQS)";
    QTest::newRow("CSP") << "CSP"
                         << "Colocación Contrato Proporcional Surplus"
                         << "Corretajes (CSP)";
    QTest::newRow("CXL") << "CXL"
                         << "Colocación Contrato No Proporcional Excess of Loss"
                         << "Corretajes (CXL)";
    QTest::newRow("CSL") << "CSL"
                         << "Colocación Contrato No Proporcional Stop Loss"
                         << "Corretajes (CSL)";
    // An unknown type takes the title of CXL but shows no commission frame.
    QTest::newRow("other") << "ABC"
                           << "Colocación Contrato No Proporcional Excess of Loss"
                           << "";
}

// One frame at most, the type's; a new line starts empty with its rates at
// 0 and its sub-agents closed.
void frmColocacioTest::layoutByType()
{
    QFETCH(QString, tipus);
    QFETCH(QString, titol);
    QFETCH(QString, marc);
    ProvaColocacio p;
    // No contract with this code is stored, so the title and frame have to come from the three
    // letters that end it.
    EditorColocacio e(p, 1, 100, "X/2024/1-01" + tipus);
    QCOMPARE(e.w.windowTitle(), titol);
    QStringList mostrats;
    // isHidden tells whether the frame itself was hidden. The prefix "Co" takes in both
    // "Comisiones" and "Corretajes" and leaves out group boxes with other titles.
    for (QGroupBox* g : e.w.findChildren<QGroupBox*>())
        if (!g->isHidden() && g->title().startsWith("Co")) mostrats << g->title();
    QCOMPARE(mostrats, marc.isEmpty() ? QStringList() : QStringList{marc});
    QCOMPARE(textDe(e.w, "txtFields_0"), "");
    QCOMPARE(textDe(e.w, "txtFields_7"), "0");
    QCOMPARE(textDe(e.w, "txtFields_29"), "0");
    QVERIFY(!e.actiu("cmbSubAgents"));
    QVERIFY(e.w.findChild<QLabel*>("lblFields_6")->isHidden());
    QVERIFY(!e.bloquejada(0));
}

void frmColocacioTest::storedLineShown()
{
    ProvaColocacio p;
    // The stored name VIEJO differs from the company's REASEG, which shows that the window reads
    // the line and not the companies table. The nulls are there for their display: a rate gives a
    // blank box, BeneficiMaxim gives "0".
    p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, NomReasseguradora,"
              " ContacteDovrel, Percentatge, ComisioReasseguradora, ComisioDovrel, ComisioCedent,"
              " CorretatgeMinim, BeneficiMinim, BeneficiMaxim, Observacions, TeSubAgents)"
              " VALUES (?, '00003', '00004', 'VIEJO', 'Juan', 25, 12.5, NULL, 3, 1.25, -1234.5,"
              " NULL, 'Sin franquicia', -1)",
              {Contracte});
    EditorColocacio e(p, 2);
    QCOMPARE(textDe(e.w, "txtFields_0"), "00003");
    QCOMPARE(textDe(e.w, "lblFields_0"), "VIEJO");
    QCOMPARE(textDe(e.w, "txtFields_4"), "Juan");
    QCOMPARE(textDe(e.w, "txtFields_7"), "25,0000");
    QCOMPARE(textDe(e.w, "txtFields_9"), "12,5000");
    QCOMPARE(textDe(e.w, "txtFields_6"), "");
    QCOMPARE(textDe(e.w, "txtFields_28"), "");
    QCOMPARE(textDe(e.w, "txtFields_16"), "1,2500");
    QCOMPARE(textDe(e.w, "txtFields_18"), "-1.234,50 €");
    QCOMPARE(textDe(e.w, "txtFields_19"), "0");
    QCOMPARE(e.w.findChild<QPlainTextEdit*>("txtFields_8")->toPlainText(), "Sin franquicia");
    // The marker label shows because TeSubAgents is stored as -1; a new line keeps it hidden.
    QVERIFY(!e.w.findChild<QLabel*>("lblFields_6")->isHidden());
    QCOMPARE(textDe(e.w, "lblFields_4"), "250,00 €");
    QCOMPARE(textDe(e.w, "lblFields_5"), "50,00 €");
    QVERIFY(e.bloquejada(0));
    QVERIFY(e.bloquejada(3));
    // The buttons that would pick another company are closed along with the two code boxes, while
    // cmbNavega_2 stays usable.
    QVERIFY(!e.actiu("cmbTaula_0"));
    QVERIFY(!e.actiu("cmbNavega_1"));
    QVERIFY(e.actiu("cmbNavega_2"));
    QVERIFY(e.actiu("cmbSubAgents"));
    // Leaving the box rewrites 10 as 10,0000 and works the amounts out again: 10 % of 1.000,00 €
    // is 100,00 €.
    escriuA(e.w, "txtFields_7", "10");
    surtDe(e.w, "txtFields_7");
    QCOMPARE(textDe(e.w, "txtFields_7"), "10,0000");
    QCOMPARE(textDe(e.w, "lblFields_4"), "100,00 €");
    escriuA(e.w, "txtFields_7", "diez");
    surtDe(e.w, "txtFields_7");
    // A share that is not a number blanks the amount, so the one for the previous share does not
    // linger beside it.
    QCOMPARE(textDe(e.w, "lblFields_5"), "");
}

void frmColocacioTest::checksInOrder_data()
{
    QTest::addColumn<QStringList>("entrades");
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<QString>("enfocada"); // the box of the first
    const QStringList bona{"0=00003", "7=10"};
    // Here `enfocada` is box 0, although either company would satisfy the check.
    QTest::newRow("no company") << QStringList{"7=10"}
                                << QStringList{"Es obligatorio indicar la reaseguradora o el R.I. "
                                               "Dovrel (Proveedor)"}
                                << "txtFields_0";
    // 00004 is an intermediary and 00003 a reinsurer, so each is wrong in the other's box. Eleven
    // entries give ten messages: 1.234,5 in box 18 is read as a number, thousands point included.
    // The duplicate test stays silent because earlier checks failed.
    QTest::newRow("many faults") << QStringList{"0=00004", "9=abc",      "3=00003", "6=101",
                                                "7=0",     "29=-1",      "28=",     "16=101",
                                                "17=x",    "18=1.234,5", "19=y"}
                                 << QStringList{"Código de compañía reaseguradora incorrecto",
                                                "Comisión/Corretaje de la reaseguradora incorrecta",
                                                "Código de compañía dovrel incorrecto",
                                                "Comisión del dovrel incorrecta",
                                                "El porcentaje de colocación no puede ser cero",
                                                "Comisión cedente incorrecta",
                                                "Corretaje dovrel cedente incorrecto",
                                                "Corretaje mínimo incorrecto",
                                                "Corretaje máximo incorrecto",
                                                "Beneficio del Corretaje máximo incorrecto"}
                                 << "txtFields_0";
    // 100,5 is a number, but being over 100 it gets the invalid-value message and not the one
    // about exceeding the order.
    QTest::newRow("percentage not a number")
        << QStringList{"0=00003", "7=100,5"} << QStringList{"Valor de colocación incorrecto"}
        << "txtFields_7";
    QTest::newRow("same reinsurer, no intermediary")
        << bona
        << QStringList{"Esta reaseguradora con este dovrel ya estan asignados a este contrato"}
        << "txtFields_0";
    // The blank cedent's commission is found before the duplicate test, which is then skipped
    // although the pair is already stored.
    QTest::newRow("duplicate after an earlier fault")
        << QStringList{"0=00003", "7=10", "29="} << QStringList{"Comisión cedente incorrecta"}
        << "txtFields_29";
    // The checks on the type's own boxes come after the duplicate test and run whatever it found,
    // so both messages appear, in that order.
    QTest::newRow("duplicate, then a type fault")
        << QStringList{"0=00003", "7=10", "17=200"}
        << QStringList{"Esta reaseguradora con este dovrel ya estan asignados a este contrato",
                       "Corretaje máximo incorrecto"}
        << "txtFields_0";
    QTest::newRow("type fault") << QStringList{"0=00003", "3=00004", "7=10", "17=x"}
                                << QStringList{"Corretaje máximo incorrecto"} << "txtFields_17";
    // The key is the pair of companies: 00003 with 00004 is another line than 00003 with no
    // intermediary.
    QTest::newRow("same reinsurer with an intermediary")
        << QStringList{"0=00003", "3=00004", "7=10"} << QStringList() << QString();
}

// Every check runs and gives its own message, in order; the duplicate test
// only when all before it passed. Nothing is written when any failed, and
// the focus goes back to the box of the first, wherever it stood.
void frmColocacioTest::checksInOrder()
{
    QFETCH(QStringList, entrades);
    QFETCH(QStringList, missatges);
    QFETCH(QString, enfocada);
    ProvaColocacio p;
    // This line takes 20 of the order of 100, which is why the editor is given 80 as the most it
    // may place.
    p.creaLinia(Contracte, "00003", "", 20);
    EditorColocacio e(p, 1, 80);
    // Focus can be compared only in an active window, so the test stops here if the window does
    // not become active.
    QVERIFY(mostraActiva(e.w));
    e.escriu(entrades);
    // The focus starts from the remarks box, away from the boxes checked, so finding it on the
    // faulty one means the save moved it there.
    const QString enfocat = enfocatEnDesar(e.w, {}, "txtFields_8");
    QCOMPARE(p.dialegs.texts(), missatges);
    // An accepted row has no first fault and leaves `enfocada` null, so the focus is not compared.
    if (!missatges.isEmpty()) QCOMPARE(enfocat, enfocada);
    QCOMPARE(p.compta("SELECT count(*) FROM ColocacioComu"), missatges.isEmpty() ? 2 : 1);
    // A successful save turns the editor from mode 1 (new line) to mode 2 (existing line); a
    // refused one leaves it in 1 so the user can correct and retry.
    QCOMPARE(e.w.TipusTreball, missatges.isEmpty() ? 2 : 1);
    // The opener's own row set has to show the new line too, without being opened again by the
    // test.
    QCOMPARE(e.linies.recordCount(), missatges.isEmpty() ? 2 : 1);
}

void frmColocacioTest::shareWithinTheOrder_data()
{
    QTest::addColumn<QString>("percentatge");
    QTest::addColumn<QString>("missatge");
    // Two shares of 33,3333 leave 33,3334. Doubles may give a hair more or less, yet this exact
    // fill must pass while one ten-thousandth more is refused.
    QTest::newRow("exact fill") << "33,3334"
                                << "";
    QTest::newRow("above the free part") << "33,3335"
                                         << "Con esta colocación se superaría el orden";
    // Zero has its own message, even when written with four decimals; a negative share is told as
    // an invalid value.
    QTest::newRow("zero") << "0,0000"
                          << "El porcentaje de colocación no puede ser cero";
    QTest::newRow("negative") << "-5"
                              << "Valor de colocación incorrecto";
}

// The free part the contract window hands over is the order less the lines'
// shares as doubles add them.
void frmColocacioTest::shareWithinTheOrder()
{
    QFETCH(QString, percentatge);
    QFETCH(QString, missatge);
    ProvaColocacio p;
    p.creaLinia(Contracte, "", "00004", 33.3333);
    p.creaLinia(Contracte, "", "00006", 33.3333);
    // The sum is read from the table, so both lines have to be stored by now.
    const double colocat = *PercentatgeColocat(p.c(), Contracte);
    EditorColocacio e(p, 1, ColocacioLliure(100, colocat));
    e.escriu({"0=00003", "7=" + percentatge});
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), missatge.isEmpty() ? QStringList() : QStringList{missatge});
    QCOMPARE(p.compta("SELECT count(*) FROM ColocacioComu WHERE CodiReasseguradora = '00003'"),
             missatge.isEmpty() ? 1 : 0);
}

void frmColocacioTest::intermediaryCommissionWithoutIntermediary_data()
{
    QTest::addColumn<QString>("comisio");
    QTest::addColumn<bool>("acceptada");
    // The value expected in the column; it is compared in accepted rows alone.
    QTest::addColumn<QVariant>("desada");
    QTest::newRow("0") << "0" << true << QVariant(0.0);
    QTest::newRow("0,0000") << "0,0000" << true << QVariant(0.0);
    // A blank commission is accepted and stored as null, which differs from the 0 stored for a
    // typed zero.
    QTest::newRow("blank") << "" << true << QVariant();
    QTest::newRow("0,5") << "0,5" << false << QVariant();
    QTest::newRow("text") << "cero" << false << QVariant();
}

void frmColocacioTest::intermediaryCommissionWithoutIntermediary()
{
    QFETCH(QString, comisio);
    QFETCH(bool, acceptada);
    QFETCH(QVariant, desada);
    ProvaColocacio p;
    EditorColocacio e(p, 1);
    e.escriu({"0=00003", "7=10", "6=" + comisio});
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(),
             acceptada ? QStringList()
                       : QStringList{"No puede haber comisión de dovrel si no hay dovrel"});
    QCOMPARE(p.compta("SELECT count(*) FROM ColocacioComu"), acceptada ? 1 : 0);
    if (!acceptada) return;
    const QVariant v = columna(p, "ComisioDovrel");
    QCOMPARE(v.isNull(), desada.isNull());
    if (!v.isNull()) QCOMPARE(v.toDouble(), desada.toDouble());
}

// The names and countries are the companies' at the first save; the codes
// lock then, and the line's sub-agents open.
void frmColocacioTest::newLineCopiesTheCompanies()
{
    ProvaColocacio p;
    EditorColocacio e(p, 1);
    // 00005 has both an apostrophe in its name and no country, so one save covers the quoting and
    // the missing value.
    e.escriu({"0=00005", "3=00004", "7=10", "6=2", "1=Ana", "5=REF-1"});
    QVERIFY(!e.actiu("cmbSubAgents"));
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    // The codes were typed, not picked, so these labels get their names from the save.
    QCOMPARE(textDe(e.w, "lblFields_0"), "RE'Q");
    QCOMPARE(textDe(e.w, "lblFields_1"), "BROKER");
    QCOMPARE(columna(p, "NomReasseguradora", "00005", "00004").toString(), "RE'Q");
    // toString gives an empty text for null as well, so this accepts a null or an empty country.
    QCOMPARE(columna(p, "PaisReasseguradora", "00005", "00004").toString(), "");
    QCOMPARE(columna(p, "PaisDovrel", "00005", "00004").toString(), "Reino Unido");
    QCOMPARE(columna(p, "ContacteReasseguradora", "00005", "00004").toString(), "Ana");
    QCOMPARE(columna(p, "ReferenciaDovrel", "00005", "00004").toString(), "REF-1");
    QCOMPARE(columna(p, "TeSubAgents", "00005", "00004").toInt(), 0);
    QCOMPARE(e.w.TipusTreball, 2);
    QVERIFY(e.bloquejada(0));
    QVERIFY(!e.actiu("cmbNavega_0"));
    QVERIFY(e.actiu("cmbSubAgents"));
    // Storing the new line also records its share once in the change history.
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricModificacions WHERE NomTaula = 'ColocacioComu'"
                      " AND NomCampModificat = 'Percentatge'"),
             1);
    // A later save updates the same line; a changed company name is not fetched again.
    p.executa("UPDATE Companyies SET NomBreu = 'NUEVO' WHERE CodiCompanyia = '00005'");
    e.escriu({"7=12"});
    prem(e.w, "cmbGravar");
    QCOMPARE(p.compta("SELECT count(*) FROM ColocacioComu"), 1);
    QCOMPARE(columna(p, "Percentatge", "00005", "00004").toDouble(), 12.0);
    QCOMPARE(columna(p, "NomReasseguradora", "00005", "00004").toString(), "RE'Q");
}

void frmColocacioTest::profitAmountsReadAsShown()
{
    ProvaColocacio p;
    EditorColocacio e(p, 1);
    // The intermediary alone is enough for a line, whose reinsurer is then stored as ''; the
    // look-ups below use that key. 1000000,125 falls halfway between two cents and is shown
    // rounded up, as 1.000.000,13 €.
    e.escriu({"3=00004", "7=10", "16=2", "17=4,5", "19=1000000,125"});
    // As a copy of a shown amount would be pasted.
    e.w.findChild<QLineEdit*>("txtFields_18")->setText("-1.234,50 €");
    surtDe(e.w, "txtFields_19");
    QCOMPARE(textDe(e.w, "txtFields_19"), "1.000.000,13 €");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    // The save must read the shown form back, with sign, thousands point, decimal comma and euro
    // sign: -1.234,50 € is -123450 cents.
    QCOMPARE(Import::deValor(columna(p, "BeneficiMinim", "", "00004")), Import::deCentims(-123450));
    QCOMPARE(Import::deValor(columna(p, "BeneficiMaxim", "", "00004")),
             Import::deCentims(100000013));
    QCOMPARE(columna(p, "CorretatgeMaxim", "", "00004").toDouble(), 4.5);
}

// A facultative line writes its commissions and fees and keeps the values
// of the other types' columns it was made with.
void frmColocacioTest::onlyTheTypesColumnsWritten()
{
    ProvaColocacio p;
    const QString fqs = "00001/2024/0000002-01FQS";
    p.creaContracte(fqs);
    // CorretatgeMinim and BeneficiMaxim belong to other types' frames, and CorretatgeMaxim is left
    // unset, so a save that wrote those columns from its hidden boxes would show as a change.
    p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, Percentatge,"
              " ComisioReasseguradora, ComisioCedent, ComisioDovrelCedent, CorretatgeMinim,"
              " BeneficiMaxim) VALUES (?, '00003', '', 10, 0, 0, 0, 7, 99)",
              {fqs});
    EditorColocacio e(p, 2, 100, fqs);
    e.escriu({"10=1,5", "11=2,5"});
    e.w.findChild<QCheckBox*>("chkFields_0")->setChecked(true);
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QSqlQuery q = ConsultaProva(p.c(),
                                "SELECT ComisioGestio, EngineeringFees, CobraEngineeringFees,"
                                " CorretatgeMinim, CorretatgeMaxim, BeneficiMaxim"
                                " FROM ColocacioComu WHERE Codi = ?",
                                {fqs});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 1.5);
    QCOMPARE(q.value(1).toDouble(), 2.5);
    // This check box is stored as 1, unlike the sub-agents marker, which is stored as -1.
    QCOMPARE(q.value(2).toInt(), 1);
    QCOMPARE(q.value(3).toDouble(), 7.0);
    // The column not set by the INSERT must still be null after the save, not 0.
    QVERIFY(q.value(4).isNull());
    QCOMPARE(q.value(5).toDouble(), 99.0);
}

void frmColocacioTest::consultSavesNothing()
{
    ProvaColocacio p;
    p.creaLinia(Contracte, "00003", "", 20);
    EditorColocacio e(p, 3);
    QVERIFY(!e.actiu("cmbGravar"));
    // In mode 3 the commission box can still be typed in, so what protects the line is that the
    // save is refused.
    QVERIFY(!e.bloquejada(9));
    e.escriu({"9=5"});
    // Called directly because the button is disabled and a press would not reach the slot; the
    // slot itself must refuse mode 3.
    e.w.onGravar();
    QCOMPARE(columna(p, "ComisioReasseguradora").toDouble(), 0.0);
}

// With movements the share is locked: an existing line's commissions are
// saved, a new line never is.
void frmColocacioTest::withMovements()
{
    ProvaColocacio p;
    p.creaLinia(Contracte, "00003", "", 20);
    {
        EditorColocacio e(p, 2, 100);
        e.w.TeMoviments = true;
        // The constructor has already shown the window, so it is hidden and shown again for
        // TeMoviments to be taken into account.
        e.w.hide();
        e.w.show();
        QVERIFY(e.bloquejada(7));
        // The share is locked at 20, but the commissions remain open and reach the table.
        e.escriu({"9=12,5", "29=3"});
        prem(e.w, "cmbGravar");
        QCOMPARE(p.dialegs.texts(), QStringList());
        QCOMPARE(columna(p, "ComisioReasseguradora").toDouble(), 12.5);
        QCOMPARE(columna(p, "Percentatge").toDouble(), 20.0);
    }
    EditorColocacio e(p, 1, 80);
    e.w.TeMoviments = true;
    e.w.hide();
    e.w.show();
    QVERIFY(e.bloquejada(7));
    // A new line's share starts at 0 and the lock keeps it there, so the check against zero
    // refuses the save. The pair with 00004 is new, so the duplicate message does not come up.
    e.escriu({"3=00004"});
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{"El porcentaje de colocación no puede ser cero"});
    QCOMPARE(p.compta("SELECT count(*) FROM ColocacioComu"), 1);
}

// The line's sub-agents open in the editor's mode (3, or 2); closing the list
// outside mode 3 counts its rows for the marker, which the next save stores.
void frmColocacioTest::subAgentsMarker()
{
    ProvaColocacio p;
    p.creaLinia(Contracte, "00003", "", 20);
    int mode = 0;
    QString reas;
    // Stands in for the user in the sub-agents window: it notes the mode and reinsurer passed on,
    // stores one sub-agent and closes. The row goes in before close(), since the rows are counted
    // at the closing.
    const auto afegeix = [&](QWidget* m) {
        auto* llista = qobject_cast<frmSubAgents*>(m);
        mode = llista->TipusTreball;
        reas = llista->CodiReas;
        p.executa("INSERT INTO SubAgentsColocacio (Codi, CodiReasseguradora, CodiDovrel,"
                  " CodiSubAgent) VALUES (?, '00003', '', 1)",
                  {Contracte});
        m->close();
    };
    {
        EditorColocacio e(p, 3);
        alObrirModal(afegeix);
        prem(e.w, "cmbSubAgents");
        QCOMPARE(mode, 3);
        // A sub-agent is now stored, but in mode 3 the rows are not counted on closing and the
        // marker stays hidden.
        QVERIFY(e.w.findChild<QLabel*>("lblFields_6")->isHidden());
    }
    // The second pass has to start from a line without sub-agents, so that the marker it shows
    // comes from its own row.
    p.executa("DELETE FROM SubAgentsColocacio");
    EditorColocacio e(p, 2);
    alObrirModal(afegeix);
    prem(e.w, "cmbSubAgents");
    QCOMPARE(mode, 2);
    QCOMPARE(reas, "00003");
    QVERIFY(!e.w.findChild<QLabel*>("lblFields_6")->isHidden());
    // The label changes as soon as the list closes, while the table keeps 0 until the line is
    // saved.
    QCOMPARE(columna(p, "TeSubAgents").toInt(), 0);
    prem(e.w, "cmbGravar");
    QCOMPARE(columna(p, "TeSubAgents").toInt(), -1);
}

// A sub-agent added from the editor has marked the line already; the line's
// own save then stores it again without taking it for another user's change.
void frmColocacioTest::savedAfterItsSubAgents()
{
    ProvaColocacio p;
    p.creaLinia(Contracte, "00003", "", 20);
    EditorColocacio e(p, 2);
    // The handlers are nested because the windows are: the inner one is armed while the list is
    // open, just before the press that opens the sub-agent's editor.
    alObrirModal([](QWidget* llista) {
        alObrirModal([](QWidget* editor) {
            editor->findChild<QComboBox*>("dcomboFields_0")->setCurrentIndex(0);
            escriuA(*editor, "txtFields_0", "10");
            prem(*editor, "cmbGravar");
            editor->close();
        });
        prem(*llista, "cmbAfegirAux_0");
        llista->close();
    });
    prem(e.w, "cmbSubAgents");
    // Read before the line's own save: the -1 was written by the sub-agent's editor, behind the
    // row the placement editor had loaded.
    QCOMPARE(columna(p, "TeSubAgents").toInt(), -1);
    QVERIFY(!e.w.findChild<QLabel*>("lblFields_6")->isHidden());
    escriuA(e.w, "txtFields_1", "Juan");
    prem(e.w, "cmbGravar");
    // No message means that the marker changed meanwhile was not taken for a conflict.
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(columna(p, "ContacteReasseguradora").toString(), "Juan");
    // The opener's row set holds the marker as well, so it agrees with the table.
    QCOMPARE(e.linies.valor("TeSubAgents").toInt(), -1);
}

// The list of reinsurers and the companies window each hand back the chosen
// company's code and short name.
void frmColocacioTest::companyPickers()
{
    ProvaColocacio p;
    EditorColocacio e(p, 1);
    QString llista;
    alObrirModal([&](QWidget* m) {
        auto* w = qobject_cast<frmLlista*>(m);
        // Name, filter and first bound value are joined into one text so that a single comparison
        // covers the three.
        llista = w->NomLlista + "|" + w->Filtre + "|" + w->ValorsFiltre.value(0).toString();
        // Moving to the last row makes the choice: of the two reinsurers stored, 00005 is expected
        // back.
        w->llista()->moveLast();
        m->close();
    });
    prem(e.w, "cmbNavega_0");
    // The company type travels as a bound value, with just a placeholder in the filter.
    QCOMPARE(llista, "Companyies| Where TipusCia=?|R");
    QCOMPARE(textDe(e.w, "txtFields_0"), "00005");
    QCOMPARE(textDe(e.w, "lblFields_0"), "RE'Q");
    QString tipus;
    alObrirModal([&](QWidget* m) {
        // The type is read as a Qt property by its name, so the test needs no cast to the window's
        // class.
        tipus = m->property("TipusCia").toString();
        m->close();
    });
    prem(e.w, "cmbTaula_1");
    QCOMPARE(tipus, "B");
    // The test does not choose a row here, so it asks for no particular code, only for one like
    // those stored and for a name beside it.
    QVERIFY(textDe(e.w, "txtFields_3").startsWith("0000"));
    QVERIFY(!textDe(e.w, "lblFields_1").isEmpty());
}

// A typed code reaches the contacts' look-up as a value, quote and all.
void frmColocacioTest::contactPickerBindsTheCode()
{
    ProvaColocacio p;
    // The doubled quote is SQL's way of writing one, so the stored code is 0'7, the same as the
    // one typed below.
    p.executa(
        "INSERT INTO Companyies (CodiCompanyia, TipusCia, NomBreu) VALUES ('0''7', 'B', 'Q')");
    p.executa("INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte)"
              " VALUES ('0''7', 1, 'Pepe'), ('00004', 1, 'Otro')");
    EditorColocacio e(p, 1);
    e.escriu({"3=0'7"});
    // Starts at -1, which no count of rows can give, so a list that never opened is not mistaken
    // for an empty one.
    int files = -1;
    alObrirModal([&](QWidget* m) {
        files = qobject_cast<frmLlista*>(m)->llista()->recordCount();
        m->close();
    });
    prem(e.w, "cmbNavega_3");
    // Two contacts are stored and one is listed, so the filter kept the contact of 00004 out.
    QCOMPARE(files, 1);
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(textDe(e.w, "txtFields_4"), "Pepe");
}

// The contract window opens the editor by its opening, with its fields.
void frmColocacioTest::openedByItsOpening()
{
    ProvaColocacio p;
    RegistraFinestresColocacio();
    p.creaLinia(Contracte, "00003", "", 20);
    RowSet linies(p.sessio.connexio(), "SELECT * FROM ColocacioComu WHERE Codi = ?", {Contracte});
    QVERIFY(linies.obre());
    linies.moveFirst();
    frmColocacio* editor = nullptr;
    RowSet* files = nullptr;
    QString reasseguradora, prima;
    // The texts are copied while the window is open; after obre returns, `editor` is merely tested
    // for null.
    alObrirModal([&](QWidget* w) {
        editor = qobject_cast<frmColocacio*>(w);
        // If another kind of window came up, the cast gives null; the window is still closed, so
        // obre returns and the check below fails properly.
        if (editor) {
            files = editor->tDades;
            reasseguradora = textDe(*editor, "txtFields_0");
            prima = textDe(*editor, "lblFields_4");
        }
        w->close();
    });
    Finestres::obre(p.sessio, nullptr,
                    OberturaColocacio{2, Contracte, 80.0, false, Import::deCentims(500000),
                                      Import::deCentims(100000), &linies});
    QVERIFY(editor);
    QCOMPARE(files, &linies);
    QCOMPARE(reasseguradora, "00003");
    // The line's 20 % of 500000 cents is 100000 cents, shown as 1.000,00 €.
    QCOMPARE(prima, "1.000,00 €");
}

void frmColocacioTest::textsFitAtTheFontInUse_data()
{
    FilesFonts({"FQS", "CQS", "CSL"});
}

// A stored line of each kind of frame, at the platform's font and at a larger
// desktop font (0: the platform's): no caption or figure is cut.
void frmColocacioTest::textsFitAtTheFontInUse()
{
    QFETCH(qreal, punts);
    QFETCH(QString, tipus);
    // Set before the window is built, so that its widgets are created and measured at the size
    // under test.
    const FontProva font(punts);
    ProvaColocacio p;
    const QString codi = "X/2024/1-01" + tipus;
    p.creaContracte(codi);
    // The figures are long on purpose of width: rates of 100 show four decimals, and -12345678,9
    // needs sign, separators and currency.
    p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, NomReasseguradora,"
              " Percentatge, ComisioReasseguradora, ComisioCedent, CorretatgeMinim,"
              " BeneficiMinim) VALUES (?, '00003', '00004', 'Rea', 12.3456, 100, 100, 100,"
              " -12345678.9)",
              {codi});
    EditorColocacio e(p, 2, 100, codi);
    // Pending layout events are handled first, since measuring before them could use sizes that
    // are not final.
    QApplication::processEvents();
    const QStringList retallats = TextosRetallats(e.w);
    QVERIFY2(retallats.isEmpty(), qPrintable(retallats.join("; ")));
}

// A companies table that cannot be read is told as the engine tells it, not
// taken for codes of no company; nothing is saved.
void frmColocacioTest::unreadableCompaniesAreNotWrongCodes()
{
    ProvaColocacio p;
    EditorColocacio e(p, 1);
    // Both codes exist, so a message about a wrong code could come only from the failed reading.
    e.escriu({"0=00005", "3=00004", "7=10"});
    // The table is cut off after the window has opened and the boxes are filled, so the save is
    // the step that meets the failure.
    TallaLectura(p.c(), "Companyies");
    prem(e.w, "cmbGravar");
    comprovaFallidaTaula(p.dialegs, "Companyies");
    QCOMPARE(p.compta("SELECT count(*) FROM ColocacioComu"), 0);
    // The editor stays in mode 1: had it gone to 2, a later save would look for a line that was
    // never stored.
    QCOMPARE(e.w.TipusTreball, 1);
}

void frmColocacioTest::namesStayInTheirFrames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("nom");
    // A line keeps the name its company had when it was added, of up to 50 characters.
    QTest::newRow("stored line") << 2 << "REASEGURADORA INTERNACIONAL DEL MEDITERRANEO, S.A.";
    QTest::newRow("new line") << 1 << "REASEGUROS MUNDIALES";
}

// However long the name the line shows, shown as the window opens or taken at
// a new line's save, the window keeps the width it opened with and the name
// stands inside its frame; a company's short name shows whole.
void frmColocacioTest::namesStayInTheirFrames()
{
    QFETCH(int, mode);
    QFETCH(QString, nom);
    ProvaColocacio p;
    if (mode == 2) {
        p.creaLinia(Contracte, "00003", "00004", 10);
        // No WHERE is needed, as the line just created is the only one in this fresh database.
        p.executa("UPDATE ColocacioComu SET NomReasseguradora = ?", {nom});
    } else {
        p.executa("UPDATE Companyies SET NomBreu = ? WHERE CodiCompanyia = '00003'", {nom});
    }
    EditorColocacio e(p, mode);
    // Taken once the window is shown; in mode 1 the name is not there yet, so a label that grew at
    // the save would widen the window past this.
    const int ample = e.w.width();
    if (mode == 1) {
        e.escriu({"0=00003", "3=00004", "7=10"});
        prem(e.w, "cmbGravar");
    }
    QApplication::processEvents();
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(textDe(e.w, "lblFields_0"), nom);
    QCOMPARE(e.w.width(), ample);
    auto* etiqueta = e.w.findChild<QLabel*>("lblFields_0");
    // A child's geometry is given in its parent's coordinates, as contentsRect is, so the two
    // compare directly.
    QVERIFY(etiqueta->parentWidget()->contentsRect().contains(etiqueta->geometry()));
    // The 20 characters of the new line's name must show whole. The stored line's name has 50 and
    // may be cut, so there the width and the frame are what count.
    if (nom.size() <= 20) {
        const QStringList retallats = TextosRetallats(e.w);
        QVERIFY2(retallats.isEmpty(), qPrintable(retallats.join("; ")));
    }
}
