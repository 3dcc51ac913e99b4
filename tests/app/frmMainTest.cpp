#include "frmMainTest.h"

#include "ProvaFinestres.h"
#include "ProvaMarc.h"
#include "app/Finestres.h"
#include "app/frmAbout.h"
#include "app/frmDefUsuaris.h"
#include "app/frmMain.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// What "D" closes at each position, 1 to 12.
const QList<QStringList> Tancats = {
    {"mnuConfigLlistes"},
    {"mnuConfigUsuaris"},
    {"mnuConfigPerfils"},
    {"mnuFileCies", "cmbCies"},
    {"mnuFileBancs", "cmbBancs"},
    {"mnuFileAux", "mnuFileRams", "mnuFileClausules"},
    {"mnuFacultativo", "mnuContractes", "mnuContStop", "cmbFQS", "cmbFXL", "cmbFAY", "cmbCQS",
     "cmbCSP", "cmbCXL", "cmbCSL"},
    {"mnuBorder", "cmbBorder"},
    {"mnuDocCartaPrimes"},
    {"mnuLiqCies", "cmbCobraments"},
    {"mnuUtilTraspasCG"},
    {"mnuConfigGeneral", "mnuConfigCompta"},
};
const QStringList SempreOberts = {
    "mnuLiqSubAgents", "mnuUtilNegociacions", "mnuUtilAccions",  "mnuDocInformes", "mnuUtilsBackup",
    "mnuConfHistoric", "cmbAccions",          "cmbNegociacions", "cmbInformes",    "cmbSortir"};

bool obert(QObject* w, const QString& nom)
{
    if (auto* m = w->findChild<QMenu*>(nom)) return m->menuAction()->isEnabled();
    if (auto* a = w->findChild<QAction*>(nom)) return a->isEnabled();
    return w->findChild<QWidget*>(nom)->isEnabled();
}

void executa(QObject* w, const char* entrada)
{
    fill<QAction>(w, entrada)->trigger();
}

// The modal window just opened by the main window, if any.
QWidget* modal(frmMain& w, const QString& nom)
{
    for (QWidget* f : w.findChildren<QWidget*>(nom, Qt::FindDirectChildrenOnly))
        if (f->isWindow() && f->isVisible() && f->windowModality() == Qt::ApplicationModal)
            return f;
    return nullptr;
}

QList<QWidget*> fills(frmMain& w)
{
    QList<QWidget*> out;
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        out << sub->widget();
    return out;
}

// The captions of the window list, the checked one between brackets, as the
// list stands before the menu opens (a native menu bar needs it then).
QStringList llistaFinestres(frmMain& w)
{
    auto* menu = fill<QMenu>(&w, "mnuFinestra");
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isChecked() ? "[" + a->text() + "]" : a->text());
    return out;
}

} // namespace

void frmMainTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresMarc();
}

void frmMainTest::rightsCloseAreas_data()
{
    QTest::addColumn<QString>("accessos");
    QTest::addColumn<QList<int>>("posicions");
    QTest::newRow("all written") << QString(13, 'E') << QList<int>{};
    QTest::newRow("contracts closed") << "EEEEEEDEEEEEE" << QList<int>{7};
    QTest::newRow("read-only and lower case") << "dLLLLLLLLLLLL" << QList<int>{};
    QTest::newRow("short string") << "DD" << QList<int>{1, 2};
    QTest::newRow("everything closed")
        << QString(13, 'D') << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("mixed") << "LDLDLDLDLDLDL" << QList<int>{2, 4, 6, 8, 10, 12};
}

void frmMainTest::rightsCloseAreas()
{
    QFETCH(QString, accessos);
    QFETCH(QList<int>, posicions);
    ProvaMarc p(accessos);
    frmMain w(p.sessio);
    for (int i = 0; i < Tancats.size(); ++i)
        for (const QString& nom : Tancats[i])
            QVERIFY2(obert(&w, nom) != posicions.contains(i + 1), qPrintable(nom));
    for (const QString& nom : SempreOberts)
        QVERIFY2(obert(&w, nom), qPrintable(nom));
    QCOMPARE(w.windowTitle(), "Dovrel (ADMIN)");
}

void frmMainTest::everyEntryOpensItsWindow_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<bool>("filla");
    QTest::addColumn<QString>("camps"); // "Camp=valor;..." as the window holds them
    const auto row = [](const char* e, const char* f, bool filla, const char* camps = "") {
        QTest::newRow(e) << e << f << filla << camps;
    };
    row("mnuFileCies", "frmCies", false, "TipusCia=");
    row("mnuFileBancs", "frmBancs", true);
    row("mnuFileAccions", "frmTaulesAuxiliars", false,
        "AltesBaixesBloquejades=false;CodiPantalla=Accions;Filtre=");
    row("mnuFileGestors", "frmTaulesAuxiliars", false, "CodiPantalla=Gestors");
    row("mnuFileMonedes", "frmTaulesAuxiliars", false, "CodiPantalla=Monedes");
    row("mnuFileMoviments", "frmTaulesAuxiliars", false, "CodiPantalla=Moviments");
    row("mnuFileOrigen", "frmTaulesAuxiliars", false, "CodiPantalla=Origen");
    row("mnuFileRams", "frmTaulesAuxiliars", false, "CodiPantalla=Rams");
    row("mnuFileClausules", "frmClausules", false);
    row("mnuFileDiccionari", "frmDiccionari", false);
    row("mnuFileSubAgents", "frmSubAge", false);
    row("mnuBorder", "frmBorder", true);
    row("mnuLiqCies", "frmCobraments", true);
    row("mnuLiqSubAgents", "frmLiquidaSubagents", true);
    row("mnuDocCartaPrimes", "frmCartaPrimes", false);
    row("mnuDocRebutSubAgents", "frmRebutSubAgents", false);
    row("mnuDocExcel", "frmExportacioExcel", false, "Tipus=0");
    row("mnuDocMovsBordero", "frmExportacioExcel", false, "Tipus=1");
    row("mnuUtilAccions", "frmAccions", true, "ContracteInicial=");
    row("mnuUtilNegociacions", "frmNegociacions", true);
    row("mnuUtilProrrata", "frmProrrata", false);
    row("mnuUtilProfit", "frmProfit", false);
    row("mnuUtilDiferencies", "frmCalculDiferencies", false);
    row("mnuUtilTraspasCG", "frmTraspasCG", false);
    row("mnuConfigPerfils", "frmPerfils", false);
    row("mnuConfigUsuaris", "frmDefUsuaris", false);
    row("mnuConfigLlistes", "frmLlistes", false);
    row("mnuConfHistoric", "frmHistoric", true);
    row("mnuConfigGeneral", "frmConfigGeneral", false);
    row("mnuConfigCompta", "frmConfigCompta", false);
    row("mnuAjudaSobre", "frmAbout", false);
    row("mnuAjudaBotons", "frmAjudaBotons", false);
}

void frmMainTest::everyEntryOpensItsWindow()
{
    QFETCH(QString, entrada);
    QFETCH(QString, finestra);
    QFETCH(bool, filla);
    QFETCH(QString, camps);
    ProvaMarc p;
    frmMain w(p.sessio);
    w.show();
    executa(&w, qPrintable(entrada));
    QWidget* oberta = filla ? w.mdiArea()->activeSubWindow()->widget() : modal(w, finestra);
    QVERIFY(oberta);
    QCOMPARE(oberta->objectName(), finestra);
    for (const QString& camp : camps.split(';', Qt::SkipEmptyParts)) {
        const QStringList parts = camp.split('=');
        QCOMPARE(oberta->property(qPrintable(parts[0])).toString(), parts[1]);
    }
    if (filla) { // a child window is shown once
        executa(&w, qPrintable(entrada));
        QCOMPARE(fills(w).count(oberta), 1);
    }
    QVERIFY(p.dialegs.missatges.isEmpty());
}

void frmMainTest::oneContractWindowPerType()
{
    ProvaMarc p;
    frmMain w(p.sessio);
    w.show();
    QVERIFY(!w.ContracteObert("FQS"));
    executa(&w, "mnuFacProp");
    QTest::mouseClick(fill(&w, "cmbFQS"), Qt::LeftButton);
    QCOMPARE(fills(w).size(), 1);
    QVERIFY(w.ContracteObert("FQS"));
    executa(&w, "mnuFacNoProp");
    executa(&w, "mnuFacFac");
    executa(&w, "mnuFacNoProp");
    QCOMPARE(w.mdiArea()->activeSubWindow()->widget()->property("TipusContracte").toString(),
             "FXL");
    executa(&w, "mnuFacFac");
    QCOMPARE(w.mdiArea()->activeSubWindow()->widget()->property("TipusContracte").toString(),
             "FAY");
    QCOMPARE(fills(w).size(), 3);

    executa(&w, "mnuContExcedent");
    QPointer<QWidget> csp = w.mdiArea()->activeSubWindow()->widget();
    QCOMPARE(csp->windowTitle(), "Contrato Proporcional Surplus");
    QTest::mouseClick(fill(csp, "cmbSortir"), Qt::LeftButton); // the window closes itself
    QTRY_VERIFY(csp.isNull());
    QVERIFY(!w.ContracteObert("CSP"));
    executa(&w, "mnuContExcedent");
    QVERIFY(w.ContracteObert("CSP"));
    QCOMPARE(fills(w).size(), 4);
}

void frmMainTest::windowListListsAndActivatesChildren()
{
    ProvaMarc p;
    frmMain w(p.sessio);
    w.show();
    QCOMPARE(llistaFinestres(w), QStringList());
    executa(&w, "mnuFacProp");
    executa(&w, "mnuBorder");
    QCOMPARE(llistaFinestres(w), QStringList({"Facultativo Proporcional", "[Bordereaux]"}));
    auto* menu = fill<QMenu>(&w, "mnuFinestra");
    menu->actions().first()->trigger();
    QTRY_COMPARE(w.mdiArea()->activeSubWindow()->widget()->property("TipusContracte").toString(),
                 "FQS");
    QCOMPARE(llistaFinestres(w), QStringList({"[Facultativo Proporcional]", "Bordereaux"}));
    w.mdiArea()->activeSubWindow()->widget()->setWindowTitle("A & B");
    QTRY_COMPARE(menu->actions().first()->text(), "A && B");
    w.mdiArea()->activeSubWindow()->close();
    QTRY_COMPARE(llistaFinestres(w), QStringList{"[Bordereaux]"});
}

void frmMainTest::reportsProgramGetsTheDatabase()
{
    ProvaMarc p;
    p.sessio.NomMDB = "/datos/Dovrel.db";
    frmMain w(p.sessio);
    QTest::mouseClick(fill(&w, "cmbInformes"), Qt::LeftButton);
    QVERIFY(p.llancador.executats.isEmpty()); // no reports program: nothing happens
    p.sessio.config.CamiAccess = "/usr/bin/informes";
    executa(&w, "mnuDocInformes");
    QCOMPARE(p.llancador.executats.size(), 1);
    QCOMPARE(p.llancador.executats[0].first, "/usr/bin/informes");
    QCOMPARE(p.llancador.executats[0].second, QStringList{"/datos/Dovrel.db"});
    QVERIFY(p.dialegs.missatges.isEmpty());
    p.llancador.executaOk = false;
    executa(&w, "mnuDocInformes");
    QCOMPARE(p.dialegs.missatges.size(), 1);
}

void frmMainTest::backupEntry()
{
    ProvaMarc p;
    frmMain w(p.sessio);
    QTemporaryDir dir;
    p.dialegs.fitxers << "" << dir.filePath("copia.db") << dir.filePath("sense");
    executa(&w, "mnuUtilsBackup");
    QVERIFY(p.dialegs.missatges.isEmpty());
    QCOMPARE(QFileInfo(p.dialegs.propostesDesti.value(0)).fileName(), "Copia Dovrel 2024-06-01.db");
    executa(&w, "mnuUtilsBackup");
    QCOMPARE(p.dialegs.texts(), QStringList{"Copia de seguridad finalizada correctamente"});
    QVERIFY(QFileInfo(dir.filePath("copia.db")).size() > 0);
    executa(&w, "mnuUtilsBackup"); // a name without its suffix gets it
    QVERIFY(QFileInfo(dir.filePath("sense.db")).size() > 0);
    QVERIFY(!QFileInfo::exists(dir.filePath("sense")));
}

void frmMainTest::logoWindowLinksAndAbout()
{
    ProvaMarc p;
    frmMain w(p.sessio);
    w.show();
    QTest::mouseClick(fill(&w, "lblLink_1"), Qt::LeftButton);
    QTest::mouseClick(fill(&w, "lblCorreu_1"), Qt::LeftButton);
    QTest::mouseClick(fill(&w, "Label5"), Qt::LeftButton);
    QCOMPARE(p.llancador.oberts, QStringList({Fabricant::Web, "mailto:" + Fabricant::Correu}));
    QVERIFY(!modal(w, "frmAbout"));
    QTest::mouseClick(fill(&w, "LogoClient"), Qt::LeftButton);
    QWidget* about = modal(w, "frmAbout");
    QVERIFY(about);
    QCOMPARE(fill<QLabel>(about, "lblVersion")->text().left(8), "Versión ");
    QVERIFY(fill<QLabel>(about, "lblAvis")->text().endsWith("2024"));
    QVERIFY(p.dialegs.missatges.isEmpty());
}

void frmMainTest::helpOnF1OfMaintenanceWindows()
{
    ProvaMarc p;
    frmDefUsuaris w(p.sessio);
    QString oberta;
    QTimer::singleShot(0, [&oberta] {
        if (QWidget* ajuda = QApplication::activeModalWidget()) {
            oberta = ajuda->objectName();
            ajuda->close();
        }
    });
    QTest::keyClick(&w, Qt::Key_F1);
    QCOMPARE(oberta, "frmAjudaBotons");
}

void frmMainTest::closingEndsChildrenAndConnection()
{
    ProvaMarc p;
    frmMain w(p.sessio);
    w.show();
    executa(&w, "mnuFacProp");
    executa(&w, "mnuConfHistoric");
    executa(&w, "mnuFileCies");
    QVERIFY(modal(w, "frmCies"));
    QVERIFY(w.close());
    QVERIFY(w.mdiArea()->subWindowList().isEmpty());
    QVERIFY(!modal(w, "frmCies"));
    QVERIFY(!p.sessio.ConnexioBD);
}

void frmMainTest::closingAsksForAPendingEdit_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("tancat");
    QTest::addColumn<QString>("desat"); // the user's name in the database afterwards
    QTest::newRow("cancel keeps the edit") << int(Dialegs::Cancellar) << false << "Administrador";
    QTest::newRow("no drops it") << int(Dialegs::No) << true << "Administrador";
    QTest::newRow("yes saves it") << int(Dialegs::Si) << true << "Otro nombre";
}

void frmMainTest::closingAsksForAPendingEdit()
{
    QFETCH(int, resposta);
    QFETCH(bool, tancat);
    QFETCH(QString, desat);
    ProvaMarc p;
    frmMain w(p.sessio);
    w.show();
    executa(&w, "mnuConfigUsuaris");
    QWidget* usuaris = modal(w, "frmDefUsuaris");
    QVERIFY(usuaris);
    prem(*usuaris, "cmbModificar");
    escriuA(*usuaris, "txtFields_1", "Otro nombre");
    p.dialegs.respostes << Dialegs::Boto(resposta);

    QCOMPARE(w.close(), tancat);
    QCOMPARE(p.dialegs.texts(), QStringList{"¿Desea grabar los cambios?"});
    QCOMPARE(
        ValorProva(p.c(), "SELECT NomUsuari FROM Usuaris WHERE CodiUsuari = 'ADMIN'").toString(),
        desat);
    QCOMPARE(bool(p.sessio.ConnexioBD), !tancat);
    if (tancat) return;
    QCOMPARE(modal(w, "frmDefUsuaris"), usuaris);
    QCOMPARE(textDe(*usuaris, "txtFields_1"), "Otro nombre");
    QVERIFY(!usuaris->findChild<QWidget*>("cmbPrimer")->isEnabled()); // still editing
}
