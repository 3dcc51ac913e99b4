/*
 * Drives the search window frmCercar through its own widgets and checks which row of a RowSet it
 * stops on. Cerca ties together the rows, the column to search and the window; a test then sets a
 * mode and a text, clicks a button and reads the current row and the recorded messages. The last
 * two tests do without Cerca: one uses the window that closes after a match, the other opens it
 * from a form's toolbar.
 */
#include "CercarTest.h"

#include "ProvaLlistes.h"
#include "app/frmCercar.h"
#include "db/RowSet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString NoMatch = "No se encontró ninguna coincidencia";
const QString NoMore = "Ya no hay más registros";

// The search window over the companies by name, shown.
struct Cerca {
    explicit Cerca(ProvaLlistes& p,
                   const QString& sql = "SELECT * FROM Companyies ORDER BY CodiCompanyia",
                   const QString& camp = "Nom")
        : rs(p.c(), sql)
        , w(p.sessio)
    {
        ObreFiles(rs);
        // The column and the rows are set before show(), so the window opens with the mode and
        // title that suit the column.
        w.NomCamp = camp;
        w.dcCercar = &rs;
        w.show();
    }
    void busca(const char* boto)
    {
        // boto is a Qt object name. findChild returns null for an unknown one, so renaming a
        // widget in the window breaks these helpers.
        QTest::mouseClick(w.findChild<QPushButton*>(boto), Qt::LeftButton);
    }
    void text(const QString& t) { w.findChild<QLineEdit*>("txtCerca")->setText(t); }
    QComboBox* mode() { return w.findChild<QComboBox*>("comboCoincidir"); }
    QString codi() { return rs.valor("CodiCompanyia").toString(); }
    // Declared before w, so the rows are built first and outlive the window that holds their
    // address.
    RowSet rs;
    frmCercar w;
};

} // namespace

void CercarTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void CercarTest::firstMatchByMode_data()
{
    // The index in comboCoincidir: 0 matches the start of the field, 1 any part of it, 2 the whole
    // field.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codi"); // empty: nothing found
    QTest::newRow("start, quote") << 0 << "o'n"
                                  << "00002";
    // The name of 00001 contains "ana" further in, as the next row shows, so a start search has to
    // pass over it.
    QTest::newRow("start is not inside") << 0 << "ana"
                                         << "00003";
    QTest::newRow("anywhere") << 1 << "ana"
                              << "00001";
    QTest::newRow("anywhere, quote") << 1 << " O'NEILL"
                                     << "00003";
    // Wildcard characters are searched for literally. Read as a pattern, "*" would match any name
    // and "Omeg?" would match Omega.
    QTest::newRow("anywhere, star is a star") << 1 << "*"
                                              << "";
    QTest::newRow("anywhere, question mark") << 1 << "Omeg?"
                                             << "";
    QTest::newRow("whole, quote") << 2 << "ana o'neill"
                                  << "00003";
    QTest::newRow("whole, not a part") << 2 << "O'Neill"
                                       << "";
}

void CercarTest::firstMatchByMode()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, codi);
    ProvaLlistes p;
    QVERIFY(p.companyies());
    Cerca s(p);
    QCOMPARE(s.mode()->currentIndex(), 1); // a text field opens on "anywhere"
    QCOMPARE(s.w.windowTitle(), "Buscar en Nombre");
    // O'B1 is the last row. Starting there shows that cmdPrimer searches from the top, and that a
    // search without a match leaves the row where it was.
    s.rs.moveLast();
    s.mode()->setCurrentIndex(mode);
    s.text(text);
    s.busca("cmdPrimer");
    QCOMPARE(s.codi(), codi.isEmpty() ? QString("O'B1") : codi);
    QCOMPARE(p.dialegs.texts(), codi.isEmpty() ? QStringList{NoMatch} : QStringList{});
}

void CercarTest::nextPreviousAndLastStopAtTheEnds()
{
    ProvaLlistes p;
    QVERIFY(p.companyies());
    Cerca s(p);
    s.text("o'neill");
    // The text matches 00002 and 00003. The second cmdSeguent and the second cmdAnterior find
    // nothing further, keep the row and give one NoMore apiece; cmdDarrer goes straight to the
    // last match.
    const QList<QPair<const char*, QString>> steps = {
        {"cmdPrimer", "00002"},   {"cmdSeguent", "00003"},  {"cmdSeguent", "00003"},
        {"cmdAnterior", "00002"}, {"cmdAnterior", "00002"}, {"cmdDarrer", "00003"}};
    for (const auto& [boto, codi] : steps) {
        s.busca(boto);
        QCOMPARE(s.codi(), codi);
    }
    QCOMPARE(p.dialegs.texts(), QStringList({NoMore, NoMore}));
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Cap);
    QVERIFY(s.w.isVisible());
}

void CercarTest::numericFieldsOnlyWhole()
{
    ProvaLlistes p;
    ExecutaSQL(p.c(),
               "INSERT INTO Monedes (CodiMoneda, Modificado) VALUES ('US', 1234), ('GB', 12)");
    Cerca s(p, "SELECT * FROM Monedes ORDER BY CodiMoneda", "Modificado");
    // A numeric column opens on "whole field", where a text column opens on "anywhere".
    QCOMPARE(s.mode()->currentIndex(), 2);
    s.text("1.234"); // read as the Spanish form
    s.busca("cmdPrimer");
    QCOMPARE(s.rs.valor("CodiMoneda").toString(), "US");
    // GB comes first and holds 12, so a search would have moved there. Staying on US shows the
    // mode is refused before any searching.
    s.mode()->setCurrentIndex(1);
    s.text("12");
    s.busca("cmdPrimer");
    QCOMPARE(s.rs.valor("CodiMoneda").toString(), "US");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"En campos numéricos sólo puede seleccionar la opción 'TODO EL CAMPO'"});
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
}

void CercarTest::oneShotSearchCloses()
{
    ProvaLlistes p;
    QVERIFY(p.companyies());
    RowSet rs(p.c(), "SELECT * FROM Companyies ORDER BY CodiCompanyia");
    QVERIFY(rs.obre());
    frmCercar w(p.sessio);
    w.NomCamp = "Nom";
    w.dcCercar = &rs;
    w.Buscar1Sol = true;
    w.show();
    QVERIFY(w.findChild<QPushButton*>("cmdClose")->isHidden());
    w.findChild<QLineEdit*>("txtCerca")->setText("omega");
    QTest::keyClick(w.findChild<QLineEdit*>("txtCerca"), Qt::Key_Return); // Enter: first match
    // A match closes the window by itself and leaves rs on the row found, which is where the
    // caller reads the result.
    QVERIFY(!w.isVisible());
    QCOMPARE(rs.valor("CodiCompanyia").toString(), "O'B1");
}

void CercarTest::toolbarSearchesFocusedField()
{
    ProvaLlistes p;
    ExecutaSQL(p.c(), "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('US', 'DOLAR')");
    FinestraMonedes f(p.sessio);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The toolbar takes its column from the field with the focus, so the test waits until the
    // focus has really arrived.
    f.nom->setFocus();
    QTRY_VERIFY(f.nom->hasFocus());
    QString camp;
    // The click on cmbCercar does not return while the modal window is open. This timer is queued
    // beforehand and runs inside that window's event loop.
    QTimer::singleShot(0, [&camp] {
        auto* w = qobject_cast<frmCercar*>(QApplication::activeModalWidget());
        if (!w) return;
        camp = w->NomCamp;
        w->findChild<QLineEdit*>("txtCerca")->setText("dol");
        QTest::mouseClick(w->findChild<QPushButton*>("cmdPrimer"), Qt::LeftButton);
        // An ordinary search stays open after a match; closing it lets the toolbar click return.
        w->close();
    });
    QTest::mouseClick(f.findChild<QWidget*>("cmbCercar"), Qt::LeftButton);
    QCOMPARE(camp, "NomMoneda");
    QCOMPARE(f.codi->text(), "US");
}
