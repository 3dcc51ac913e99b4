#include "frmConfigGeneralTest.h"

#include "FallesProva.h"
#include "ProvaMarc.h"
#include "app/CarpetesDocuments.h"
#include "app/frmConfigGeneral.h"
#include "foundation/Registres.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

const QString Desat = "Informació registrada correctamente";

QLineEdit* caixa(QWidget* w, int i)
{
    return fill<QLineEdit>(w, qPrintable(QString("txtFields_%1").arg(i)));
}

void grava(QWidget* w)
{
    QTest::mouseClick(fill(w, "Gravar"), Qt::LeftButton);
}

QString parametre(Connexio& c, const char* nom)
{
    return ParametreProva(c, nom, "<cap>");
}

} // namespace

void frmConfigGeneralTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmConfigGeneralTest::subFolders_data()
{
    QTest::addColumn<QString>("escrit");
    QTest::addColumn<bool>("any");
    QTest::addColumn<QString>("desat");
    QTest::newRow("leading slash, no year") << "/LayOff" << false << "LayOff/";
    QTest::newRow("leading slash, year") << "/LayOff" << true << "/LayOff/";
    QTest::newRow("year adds the slash") << "LayOff" << true << "/LayOff/";
    QTest::newRow("backslashes") << "\\Cartas\\Ced" << false << "Cartas/Ced/";
    QTest::newRow("empty stays empty") << "  " << true << "";
    QTest::newRow("only a slash") << "/" << false << "";
    QTest::newRow("one slash only goes") << "//x" << false << "/x/";
}

void frmConfigGeneralTest::subFolders()
{
    QFETCH(QString, escrit);
    QFETCH(bool, any);
    QFETCH(QString, desat);
    QCOMPARE(NormalitzaSubcarpeta(escrit, any), desat);
}

void frmConfigGeneralTest::savedAndReadBack()
{
    ProvaMarc p;
    QTemporaryDir base;
    frmConfigGeneral w(p.sessio);
    caixa(&w, 0)->setText("  " + base.path() + " ");
    fill<QCheckBox>(&w, "chkFields_0")->setChecked(true);
    caixa(&w, 1)->setText("LayOff");
    caixa(&w, 14)->setText("/Recibos/");
    grava(&w);
    QCOMPARE(p.dialegs.texts(), QStringList{Desat});
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Informacio);
    Connexio& c = p.c();
    QCOMPARE(parametre(c, "DocBase"), base.path() + "/");
    QVERIFY(ValorLogic(parametre(c, "DocAfegirAny")));
    QCOMPARE(parametre(c, "DocLayOffSheet"), "/LayOff/");
    QCOMPARE(parametre(c, "DocDocDebitNote"), " ");
    QCOMPARE(parametre(c, "DocRebutComis"), "/Recibos/");
    QCOMPARE(p.sessio.config.DocBase, base.path() + "/");
    QVERIFY(p.sessio.config.DocAfegirAny);
    QCOMPARE(p.sessio.config.DocLayOffSheet, "/LayOff/");
    QCOMPARE(caixa(&w, 1)->text(), "/LayOff/");

    // Opened again, the window shows what was saved.
    frmConfigGeneral altra(p.sessio);
    QCOMPARE(caixa(&altra, 0)->text(), base.path() + "/");
    QVERIFY(fill<QCheckBox>(&altra, "chkFields_0")->isChecked());
    QCOMPARE(caixa(&altra, 14)->text(), "/Recibos/");
}

void frmConfigGeneralTest::missingBaseSavesNothing()
{
    ProvaMarc p;
    frmConfigGeneral w(p.sessio);
    for (const QString& base : {QString("/no/existe/carpeta"), QString("  ")}) {
        caixa(&w, 0)->setText(base);
        caixa(&w, 1)->setText("LayOff");
        grava(&w);
    }
    QCOMPARE(p.dialegs.texts(), QStringList(2, "Carpeta base de documentos Inexistente."));
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Cap);
    QCOMPARE(parametre(p.c(), "DocBase"), "<cap>");
    QCOMPARE(caixa(&w, 1)->text(), "LayOff");
    QVERIFY(p.sessio.config.DocLayOffSheet.isEmpty());
}

void frmConfigGeneralTest::failedKeySavesNothing()
{
    ProvaMarc p;
    // A table that refuses the last of the sixteen keys.
    ExecutaSQL(p.c(), "DROP TABLE Configuracio");
    ExecutaSQL(p.c(), "CREATE TABLE Configuracio (Parametre varchar(50) NOT NULL PRIMARY KEY, "
                      "Valor varchar(255), CHECK (Parametre <> 'DocRebutComis'))");
    QTemporaryDir base;
    frmConfigGeneral w(p.sessio);
    caixa(&w, 0)->setText(base.path());
    grava(&w);
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QVERIFY(p.dialegs.texts()[0] != Desat);
    QCOMPARE(parametre(p.c(), "DocBase"), "<cap>");
    QVERIFY(p.sessio.config.DocBase.isEmpty());
}

// The folders are read as stored, trimmed; keys that cannot be read are a
// failure that leaves the folders as they were, never read as empty.
void frmConfigGeneralTest::foldersReadOrToldUnreadable()
{
    ProvaMarc p;
    Connexio& c = p.c();
    QString layOff = " /LayOff/ ";
    QVERIFY(DesaParametre(c, "DocLayOffSheet", layOff));
    DadesConfiguracio config;
    QVERIFY(LlegeixCarpetesDocuments(c, config));
    QCOMPARE(config.DocLayOffSheet, "/LayOff/");
    QVERIFY(!config.DocAfegirAny);
    TallaLectura(c, "Configuracio");
    config.DocLayOffSheet = "/Abans/";
    QVERIFY(!LlegeixCarpetesDocuments(c, config));
    QCOMPARE(config.DocLayOffSheet, "/Abans/");
}

void frmConfigGeneralTest::folderChooser()
{
    ProvaMarc p;
    p.sessio.config.DocBase = "/docs/";
    frmConfigGeneral w(p.sessio);
    p.dialegs.fitxers << ""
                      << "/srv/documentos";
    QTest::mouseClick(fill(&w, "cmbCanviaDir_0"), Qt::LeftButton);
    QCOMPARE(caixa(&w, 0)->text(), "/docs/");
    QTest::mouseClick(fill(&w, "cmbCanviaDir_0"), Qt::LeftButton);
    QCOMPARE(caixa(&w, 0)->text(), "/srv/documentos/");
}

void frmConfigGeneralTest::readOnlyCannotSave()
{
    ProvaMarc p("EEEEEEEEEEELE");
    frmConfigGeneral w(p.sessio);
    QVERIFY(!fill(&w, "Gravar")->isEnabled());
}
