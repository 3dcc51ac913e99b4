// The main window's menu tree and toolbar, and the rights that close them.
#include "app/DretsMenu.h"
#include "app/frmConfig.h"
#include "app/frmMain.h"
#include "foundation/Sessio.h"

#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// The toolbar's buttons, left to right: each runs a menu entry and is closed
// with it. A contract button shows its type on the colour of its family.
struct BotoBarra {
    // Also the source of a coloured button's face: creaBarraEines drops the first three
    // characters, so "cmbFQS" shows "FQS".
    const char* nom;
    const char* tip;
    // Object name of a menu entry that must exist before the toolbar is built, because the button
    // looks it up by this name.
    const char* entrada;
    // Used only when color is 0; the coloured rows leave it empty.
    QStyle::StandardPixmap imatge;
    // 0 means no colour and selects the icon instead.
    QRgb color = 0;
    bool grup = false; // a gap before it
};

// qRgb sets the alpha byte to 255, so these values are non-zero and pass the colour test in
// creaBarraEines.
constexpr QRgb Facultatiu = qRgb(192, 192, 255);
constexpr QRgb Facility = qRgb(255, 255, 128);
constexpr QRgb Contracte = qRgb(255, 192, 192);

const BotoBarra Botons[] = {
    {"cmbCies", "Compañías", "mnuFileCies", QStyle::SP_DirHomeIcon},
    {"cmbBancs", "Cuentas financieras", "mnuFileBancs", QStyle::SP_DriveHDIcon},
    {"cmbFQS", "Facultativo Proporcional", "mnuFacProp", {}, Facultatiu, true},
    {"cmbFXL", "Facultativo No Proporcional", "mnuFacNoProp", {}, Facultatiu},
    {"cmbFAY", "Facility", "mnuFacFac", {}, Facility, true},
    {"cmbCQS", "Contratos Proporcionales Cuota Parte", "mnuContQuota", {}, Contracte, true},
    {"cmbCSP", "Contratos Proporcionales SurPlus", "mnuContExcedent", {}, Contracte},
    {"cmbCXL", "Contratos No Proporcionales Excess of Loss", "mnuContExcess", {}, Contracte, true},
    {"cmbCSL", "Contratos No Proporcionals Stop Loss", "mnuContStop", {}, Contracte},
    {"cmbBorder", "Bordereaux", "mnuBorder", QStyle::SP_FileDialogDetailedView, 0, true},
    {"cmbCobraments", "Liquidación a compañías", "mnuLiqCies", QStyle::SP_DialogApplyButton, 0,
     true},
    {"cmbAccions", "Acciones", "mnuUtilAccions", QStyle::SP_FileDialogInfoView, 0, true},
    {"cmbNegociacions", "Negociaciones", "mnuUtilNegociacions", QStyle::SP_MessageBoxQuestion},
    {"cmbInformes", "Informes en Access", "mnuDocInformes", QStyle::SP_FileDialogContentsView, 0,
     true},
    {"cmbSortir", "Salir de  la pantalla", "mnuFileSortir", QStyle::SP_DialogCloseButton},
};

// Closes an entry, a whole submenu or a button.
void tanca(QObject* item)
{
    // A QMenu is also a QWidget, so it has to be tried before the widget case, which would leave
    // its entries open. A null item fails all three casts and nothing happens.
    if (auto* menu = qobject_cast<QMenu*>(item)) {
        // The menu's own action is what its parent menu or the menu bar shows.
        menu->menuAction()->setEnabled(false);
        // The entries are closed one by one as well, because the toolbar buttons follow the state
        // of their entry, not that of the menu around it. Closing "mnuContractes" goes down
        // through "mnuContProp" to "mnuContQuota", and so also closes the button "cmbCQS".
        for (QAction* a : menu->actions())
            tanca(a->menu() ? static_cast<QObject*>(a->menu()) : a);
    } else if (auto* accio = qobject_cast<QAction*>(item)) {
        // The change emits enabledChanged, which disables the toolbar button tied to this entry.
        accio->setEnabled(false);
    } else if (auto* w = qobject_cast<QWidget*>(item)) {
        // A button closed by its own name leaves its menu entry open, as the link runs only from
        // entry to button.
        w->setEnabled(false);
    }
}

} // namespace

// Builds an empty menu under the menu bar or under another menu and returns it for filling. The
// object name is how aplicaDrets finds it later.
QMenu* frmMain::menu(QWidget* pare, const char* nom, const QString& text)
{
    auto* m = new QMenu(text, pare);
    m->setObjectName(nom);
    // pare has to be a QMenuBar or a QMenu: the cast in the other branch is not checked at run
    // time.
    if (auto* barra = qobject_cast<QMenuBar*>(pare))
        barra->addMenu(m);
    else
        static_cast<QMenu*>(pare)->addMenu(m);
    return m;
}

// Adds one entry that runs ordre when triggered, whether from the menu, its shortcut or a toolbar
// button. An empty tecla gives no shortcut.
void frmMain::entrada(QMenu* menu, const char* nom, const QString& text, Ordre ordre,
                      const QKeySequence& tecla)
{
    // With this as the context object, the connection ends when the window is destroyed.
    QAction* a = menu->addAction(text, this, std::move(ordre));
    // creaBarraEines and aplicaDrets both look entries up by this name, so renaming one means
    // changing the Botons table too.
    a->setObjectName(nom);
    a->setShortcut(tecla);
}

// Only builds the order; the window opens when the entry is triggered.
frmMain::Ordre frmMain::modal(const char* nom, const char* titol, CampsFinestra camps)
{
    // The lambda copies camps but only the pointers nom and titol, so these must outlive the menu;
    // the callers pass string literals.
    return [=, this] { obreModal(nom, QString::fromUtf8(titol), camps); };
}

// Works as modal does, with the same need for lasting strings, but opens through obreFill.
frmMain::Ordre frmMain::fill(const char* nom, const char* titol, CampsFinestra camps)
{
    return [=, this] { obreFill(nom, QString::fromUtf8(titol), camps); };
}

// The one generic table window serves six tables, told apart by their screen code.
frmMain::Ordre frmMain::taulaAuxiliar(const char* pantalla)
{
    return modal(
        "frmTaulesAuxiliars", "Tablas Auxiliares",
        {{"AltesBaixesBloquejades", false}, {"CodiPantalla", pantalla}, {"Filtre", QString()}});
}

// tipus is kept as a bare pointer until the entry is triggered, so pass a literal.
frmMain::Ordre frmMain::contracte(const char* tipus)
{
    return [=, this] { obreContracte(tipus); };
}

// Each call appends to the menu bar, so this order is the order on screen. It has to run before
// creaBarraEines, whose buttons look up the entries made here.
void frmMain::creaMenus()
{
    creaMenuArxiu();
    creaMenusContractes();
    creaMenusDocuments();
    creaMenuUtils();
    creaMenuConfiguracio();
    creaMenusFinestra();
}

void frmMain::creaMenuArxiu()
{
    QMenu* m = menu(menuBar(), "mnuFile", "&Archivo");
    entrada(m, "mnuFileCies", "&Compañías",
            modal("frmCies", "Compañías", {{"TipusCia", QString()}}));
    entrada(m, "mnuFileBancs", "Cuentas financieras", fill("frmBancs", "Cuentas financieras"));
    QMenu* aux = menu(m, "mnuFileAux", "Tablas Auxiliares");
    entrada(aux, "mnuFileAccions", "Acciones", taulaAuxiliar("Accions"));
    entrada(aux, "mnuFileClausules", "Cláusulas", modal("frmClausules", "Cláusulas"));
    entrada(aux, "mnuFileDiccionari", "Diccionario",
            modal("frmDiccionari", "Definición de diccionario"));
    entrada(aux, "mnuFileGestors", "Gestores", taulaAuxiliar("Gestors"));
    entrada(aux, "mnuFileMonedes", "Monedas", taulaAuxiliar("Monedes"));
    entrada(aux, "mnuFileMoviments", "Movimientos tipo", taulaAuxiliar("Moviments"));
    entrada(aux, "mnuFileOrigen", "Origen", taulaAuxiliar("Origen"));
    entrada(aux, "mnuFileRams", "Ramos", taulaAuxiliar("Rams"));
    entrada(aux, "mnuFileSubAgents", "SubAgentes", modal("frmSubAge", "SubAgentes"));
    m->addSeparator()->setObjectName("ArxiuSeparador1");
    // Goes through the window's normal close handling, and the button "cmbSortir" takes the same
    // path by triggering this entry.
    entrada(m, "mnuFileSortir", "&Salir", [this] { close(); });
}

// The seven contract entries differ only in the type code handed to obreContracte. The same codes
// appear on the coloured toolbar buttons, by way of their object names.
void frmMain::creaMenusContractes()
{
    QMenu* fac = menu(menuBar(), "mnuFacultativo", "&Facultativo");
    entrada(fac, "mnuFacProp", "Proporcional (FQS)", contracte("FQS"));
    entrada(fac, "mnuFacNoProp", "No proporcional (FXL)", contracte("FXL"));
    fac->addSeparator()->setObjectName("mnuFacRatlla1");
    entrada(fac, "mnuFacFac", "Facility (FAY)", contracte("FAY"));
    QMenu* cont = menu(menuBar(), "mnuContractes", "&Contratos");
    QMenu* prop = menu(cont, "mnuContProp", "Proporcional");
    entrada(prop, "mnuContQuota", "Cuota-Parte (CQS)", contracte("CQS"));
    entrada(prop, "mnuContExcedent", "Surplus (CSP)", contracte("CSP"));
    QMenu* noProp = menu(cont, "mnuContNoProp", "No proporcional");
    entrada(noProp, "mnuContExcess", "Excess of Loss (CXL)", contracte("CXL"));
    entrada(noProp, "mnuContStop", "Stop-Loss (CSL)", contracte("CSL"));
    // This entry sits directly on the menu bar. Since entrada needs a QMenu, the action is added
    // and named by hand, and the name is what "cmbBorder" looks up.
    QAction* border = menuBar()->addAction("&Bordereaux", this, fill("frmBorder", "Bordereaux"));
    border->setObjectName("mnuBorder");
}

void frmMain::creaMenusDocuments()
{
    QMenu* liq = menu(menuBar(), "mnuLiq", "&Liquidación");
    entrada(liq, "mnuLiqCies", "A compañías", fill("frmCobraments", "Liquidación a compañías"));
    entrada(liq, "mnuLiqSubAgents", "A subagentes",
            fill("frmLiquidaSubagents", "Liquidación a subagentes"));
    QMenu* doc = menu(menuBar(), "mnuDoc", "&Documentación");
    entrada(doc, "mnuDocCartaPrimes", "Cartas de aviso de pagos de primas",
            modal("frmCartaPrimes", "Carta de aviso de pagos de primas (fase 1/2)"));
    entrada(doc, "mnuDocRebutSubAgents", "Recibo de comisiones a subagentes",
            modal("frmRebutSubAgents", "Recibo de comisiones a subagentes"));
    doc->addSeparator()->setObjectName("mnuDocRatlla3");
    // This entry and the next open the same window; Tipus, 0 here and 1 there, tells it which of
    // the two was asked for.
    entrada(doc, "mnuDocExcel", "Exportación a Excel",
            modal("frmExportacioExcel", "Exportación a Excel", {{"Tipus", 0}}));
    entrada(doc, "mnuDocMovsBordero", "Movs. pendientes de bordereaux",
            modal("frmExportacioExcel", "Movs. pendientes de bordereaux", {{"Tipus", 1}}));
    entrada(doc, "mnuDocInformes", "Informes", [this] { obreInformes(); });
}

void frmMain::creaMenuUtils()
{
    QMenu* m = menu(menuBar(), "mnuTools", "&Utiles");
    entrada(m, "mnuUtilAccions", "Acciones",
            fill("frmAccions", "Acciones", {{"ContracteInicial", QString()}}));
    entrada(m, "mnuUtilNegociacions", "Negociaciones", fill("frmNegociacions", "Negociaciones"));
    m->addSeparator()->setObjectName("mnuUtilsRatlla1");
    entrada(m, "mnuUtilProrrata", "Cálculo de prorratas",
            modal("frmProrrata", "Cálculo de prorratas"), Qt::CTRL | Qt::Key_F12);
    entrada(m, "mnuUtilProfit", "Cálculo de Profit Commission",
            modal("frmProfit", "Cálculo de Profit Commission"), Qt::CTRL | Qt::Key_F11);
    entrada(m, "mnuUtilDiferencies", "Cálculo de diferencias",
            modal("frmCalculDiferencies", "Cálculo de diferencias"), Qt::CTRL | Qt::Key_F9);
    m->addSeparator()->setObjectName("mnuUtilsRatlla2");
    entrada(m, "mnuUtilTraspasCG", "Traspaso a C.G.",
            modal("frmTraspasCG", "Traspaso a Contabilidad General"));
    m->addSeparator()->setObjectName("mnuUtilsRatlla3");
    entrada(m, "mnuUtilsBackup", "Copia de seguridad en MDB", [this] { copiaSeguretat(); });
}

void frmMain::creaMenuConfiguracio()
{
    QMenu* m = menu(menuBar(), "mnuConfig", "Confi&guración");
    QMenu* accessos = menu(m, "mnuConfigAccessos", "Accesos");
    entrada(accessos, "mnuConfigPerfils", "Perfiles", modal("frmPerfils", "Perfiles de acceso"));
    entrada(accessos, "mnuConfigUsuaris", "Usuarios",
            modal("frmDefUsuaris", "Definición de Usuarios"));
    entrada(m, "mnuConfigLlistes", "Listas", modal("frmLlistes", "Listas"));
    entrada(m, "mnuConfHistoric", "Registro de modificaciones",
            fill("frmHistoric", "Histórico de modificaciones"));
    QMenu* dovrel = menu(m, "mnuConfigDovrel", "Dovrel");
    entrada(dovrel, "mnuConfigGeneral", "General",
            modal("frmConfigGeneral", "Configuración general"));
    entrada(dovrel, "mnuConfigCompta", "Contabilidad",
            modal("frmConfigCompta", "Configuración Contabilidad"));
    // Passes the live session and this window, so it cannot use modal, which carries only a name,
    // a title and field values.
    entrada(dovrel, "mnuConfigRestringida", "Restringida",
            [this] { ObreConfiguracioDesDelMenu(sessio_, this); });
}

void frmMain::creaMenusFinestra()
{
    // The menu gets no entries here; it goes empty to vigilaFinestres.
    vigilaFinestres(menu(menuBar(), "mnuFinestra", "&Ventana"));
    QMenu* ajuda = menu(menuBar(), "mnuAjuda", "A&yuda");
    entrada(ajuda, "mnuAjudaSobre", "Acerca de", modal("frmAbout", "Acerca de Dovrel"));
    entrada(ajuda, "mnuAjudaBotons", "Explicación de los botones",
            modal("frmAjudaBotons", "Explicación de los botones"), Qt::Key_F1);
}

// Builds the buttons from the Botons table and ties each to its menu entry in both directions.
// Call it after creaMenus, so that the entries exist, and before aplicaDrets: a button picks up
// later changes of its entry's state, but does not read the state the entry has when they are
// connected.
void frmMain::creaBarraEines()
{
    auto* barra = addToolBar("Toolbar1");
    barra->setObjectName("Toolbar1");
    barra->setMovable(false);
    barra->setIconSize(QSize(32, 32));
    for (const BotoBarra& b : Botons) {
        if (b.grup) barra->addSeparator();
        auto* boto = new QToolButton(barra);
        boto->setObjectName(b.nom);
        boto->setToolTip(QString::fromUtf8(b.tip));
        boto->setFixedSize(40, 40);
        // QColor::name gives the "#rrggbb" form a style sheet accepts: qRgb(192, 192, 255) becomes
        // "#c0c0ff".
        if (b.color) {
            boto->setText(QString::fromLatin1(b.nom).mid(3));
            boto->setStyleSheet(QString("font-weight: bold; font-size: 8pt; background-color: %1;")
                                    .arg(QColor(b.color).name()));
        } else {
            boto->setIcon(style()->standardIcon(b.imatge));
        }
        // The search goes down from the window through the menu bar and its nested menus, so the
        // depth of the entry does not matter.
        auto* accio = findChild<QAction*>(b.entrada);
        // Triggering the entry instead of repeating its order keeps one path for both, and a
        // disabled entry does nothing.
        connect(boto, &QToolButton::clicked, accio, &QAction::trigger);
        connect(accio, &QAction::enabledChanged, boto, &QWidget::setEnabled);
        barra->addWidget(boto);
    }
}

// Closes what the profile in the session may not use. It only ever disables, so running it again
// after the rights have grown would not reopen anything.
void frmMain::aplicaDrets()
{
    for (const QString& nom : ElementsTancats(sessio_.AccessosPerfil)) {
        // A name that matches no object gives null, which tanca ignores.
        tanca(findChild<QObject*>(nom));
    }
}
