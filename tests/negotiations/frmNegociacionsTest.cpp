/*
 * Checks the tree window of negotiations and the risk editor by driving their real widgets and
 * then reading the database, the open windows and the recorded dialogs. A test makes its own
 * ProvaNegociacions, inserts rows through the helpers below and only then opens a window, because
 * the tree is read as it opens. Keys tie the helpers together: the code built for an inserted
 * negotiation is also the key its tree node is found by, and its prefixes are the keys of the date
 * and risk nodes above it. Dialog answers are queued before the press that needs them, and the
 * recorded messages are compared afterwards.
 */
#include "frmNegociacionsTest.h"

#include "FallesProva.h"
#include "ProvaNegociacions.h"
#include "app/AvisosCanvis.h"
#include "app/frmMain.h"
#include "db/Connexio.h"
#include "negotiations/ArbreNegociacions.h"
#include "negotiations/FinestresNegociacions.h"
#include "negotiations/frmNegociacioRisc.h"
#include "negotiations/frmNegociacioUna.h"
#include "negotiations/frmNegociacions.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

// A negotiation of a risk on an offer date, for a cedent, with a manager.
struct NegociacioArbre {
    int risc;
    QDate data;
    QString cedent;
    QString nomCedent;
    // Rows left at the default belong to manager 7, so a test decides whose negotiations they are
    // by setting the user of that one row in Gestors.
    QVariant gestor = 7;
};

QString codiArbre(const NegociacioArbre& n)
{
    // Fixed widths make the prefixes usable as keys: risk 3 on 1 May 2024 for cedent 00001 gives
    // N00000032024050100001, whose first 16 characters (1 + 7 + 8) stand for the risk and date.
    return QStringLiteral("N%1%2%3")
        .arg(n.risc, 7, 10, QLatin1Char('0'))
        .arg(n.data.toString("yyyyMMdd"), n.cedent);
}

QString insereixArbre(ProvaNegociacions& p, const NegociacioArbre& n)
{
    const QString codi = codiArbre(n);
    // NomRisc is stored as 'Risc' whatever the risk is called in NegociacionsRiscos, so a test can
    // tell which table a shown name came from and whether a rename reached this row.
    p.executa(
        "INSERT INTO Negociacions (Codi, CodiRisc, NomRisc, DataOferta, CodiCedent,"
        " NomCedent, CodiDovrel, CodiGestor, DeadOffer) VALUES (?, ?, 'Risc', ?, ?, ?, '', ?, 0)",
        {codi, n.risc, n.data, n.cedent, n.nomCedent, n.gestor});
    return codi;
}

void insereixRisc(ProvaNegociacions& p, int codi, const QString& nom, int dead = 0,
                  int portafoli = 0, int veDe = 0)
{
    // The flags decide under which status option the risk is listed: none set is negotiating, dead
    // alone is a dead offer, dead with veDe is a dead file, and portafoli alone is portfolio.
    p.executa("INSERT INTO NegociacionsRiscos (CodiRisc, NomRisc, DeadOffer, PortaFoli,"
              " VeDePortafoli) VALUES (?, ?, ?, ?, ?)",
              {codi, nom, dead, portafoli, veDe});
}

// A change notice on a negotiation's offer (or action) by a user.
void insereixAvis(ProvaNegociacions& p, const QString& codi, const QString& usuari,
                  const QString& taula = "NegociacionsColocacio", const QString& camp = "Resposta")
{
    // The notice is tied to its negotiation only by ValorClau1. Vista is not given, so it takes
    // the column's default, and the time is the same for every notice, so it cannot tell two of
    // them apart.
    p.executa("INSERT INTO HistoricModificacions (NomTaula, ValorClau1, DataModificacio,"
              " NomCampModificat, ValorInicialCamp, ValorFinalCamp, CodiUsuari)"
              " VALUES (?, ?, ?, ?, '', 'Sí', ?)",
              {taula, codi, QDateTime(QDate(2024, 6, 1), QTime(9, 0)), camp, usuari});
}

// The tree as lines, indented by level: "  " per level, marks as shown, "*" for bold.
QStringList arbre(QWidget& w)
{
    QStringList out;
    // A std::function rather than auto, because the lambda has to call itself by name. A parent is
    // written before its children, so the list reads from top to bottom like the tree on screen.
    std::function<void(QTreeWidgetItem*, int)> recorre = [&](QTreeWidgetItem* item, int nivell) {
        out << QString(2 * nivell, ' ') + item->text(0) + (item->font(0).bold() ? "*" : "");
        for (int i = 0; i < item->childCount(); ++i)
            recorre(item->child(i), nivell + 1);
    };
    auto* t = w.findChild<QTreeWidget*>("treeDades");
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        recorre(t->topLevelItem(i), 0);
    return out;
}

QTreeWidgetItem* node(QWidget& w, const QString& clau)
{
    // Walks risks, dates and negotiations alike and compares the key kept in the user role, not
    // the caption, which may carry a mark or be repeated. Gives null when no node has the key.
    auto* t = w.findChild<QTreeWidget*>("treeDades");
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == clau) return *it;
    return nullptr;
}

void clicNode(QWidget& w, const QString& clau, bool doble = false)
{
    auto* t = w.findChild<QTreeWidget*>("treeDades");
    QTreeWidgetItem* item = node(w, clau);
    // A failed check here marks the test as failed but returns only from this helper; the calling
    // test carries on with its next line.
    QVERIFY2(item, qPrintable(clau));
    // The node is made current before the signals go out, and the single click precedes the double
    // one, as with a real mouse. The signals are emitted directly, so the node need not be
    // scrolled into view.
    t->setCurrentItem(item);
    emit t->itemClicked(item, 0);
    if (doble) emit t->itemDoubleClicked(item, 0);
}

bool visibleRisc(QWidget& w, const QString& nom)
{
    auto* c = w.findChild<QWidget*>(nom);
    // isVisibleTo asks whether the widget would show if the window did, so the answer does not
    // depend on the window itself being on screen. A name that is not found gives false, the same
    // as a hidden widget.
    return c && c->isVisibleTo(&w);
}

struct Arbre {
    explicit Arbre(ProvaNegociacions& p)
        : w(p.sessio)
    {
        // Rows must be inserted before this point: a failed read is already reported once the
        // constructor returns.
        w.show();
    }
    frmNegociacions w;
};

int finestresNegociacio(frmMain& main)
{
    int n = 0;
    // Other subwindows, such as the tree itself, are not counted; the cast leaves only those
    // holding a negotiation.
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        if (qobject_cast<frmNegociacioUna*>(sub->widget())) ++n;
    return n;
}

// The risk editor opened on a risk, shown modally by the test itself.
struct EditorRisc {
    EditorRisc(ProvaNegociacions& p, int mode, int codi)
        : w(p.sessio)
    {
        // Mode and risk are set before show, since the constructor is given only the session. The
        // tests use mode 1 with code 0 for a new risk and mode 2 with an existing code to edit
        // one.
        w.TipusTreball = mode;
        w.CodiRisc = codi;
        w.show();
    }
    frmNegociacioRisc w;
};

QStringList nomsNegociacions(ProvaNegociacions& p, int risc)
{
    QStringList out;
    QSqlQuery q = ConsultaProva(
        p.c(), "SELECT NomRisc FROM Negociacions WHERE CodiRisc = ? ORDER BY Codi", {risc});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

void frmNegociacionsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresNegociacions();
}

// A changed by another user comes first, then the newest date; a date shows
// once within its risk, whatever the rows between.
void frmNegociacionsTest::negotiationsFirstWhenChangedThenNewest()
{
    ProvaNegociacions p;
    // The manager's user is someone other than the one logged in, so the notice below can move A
    // up without marking it: the expected lines have no "!" and no "*".
    p.executa("UPDATE Gestors SET CodiUsuari = 'PERE' WHERE Codi = 7");
    insereixRisc(p, 3, "Fabrica");
    const QString a = insereixArbre(p, {3, QDate(2024, 5, 1), "00001", "A"});
    insereixArbre(p, {3, QDate(2024, 6, 1), "00002", "B"});
    insereixArbre(p, {3, QDate(2024, 5, 1), "00003", "C"});
    insereixAvis(p, a, "OTRO");
    Arbre n(p);
    // By date alone June would lead. The notice on A brings 1 May to the front, and C joins A
    // under that date instead of opening a second 01/05/2024 after B.
    QCOMPARE(arbre(n.w),
             QStringList({"Fabrica", "  01/05/2024", "    A", "    C", "  01/06/2024", "    B"}));
}

void frmNegociacionsTest::statusOptions_data()
{
    QTest::addColumn<int>("opcio");
    QTest::addColumn<QStringList>("riscos");
    // The number is the suffix of the optFields_ radio button to click, and the names are in the
    // order the tree must show them.
    QTest::newRow("negotiating") << 0 << QStringList({"Alive", "Empty"});
    QTest::newRow("dead offer") << 1 << QStringList{"Dropped"};
    QTest::newRow("all") << 2 << QStringList({"Alive", "Dropped", "Empty", "Expired", "Placed"});
    QTest::newRow("portfolio") << 3 << QStringList{"Placed"};
    QTest::newRow("dead file") << 4 << QStringList{"Expired"};
}

// The status comes from the risk's flags; a risk without negotiations shows
// alone, without children.
void frmNegociacionsTest::statusOptions()
{
    QFETCH(int, opcio);
    QFETCH(QStringList, riscos);
    ProvaNegociacions p;
    insereixRisc(p, 1, "Alive");
    insereixRisc(p, 2, "Dropped", 1);
    insereixRisc(p, 3, "Expired", 1, 0, 1);
    insereixRisc(p, 4, "Placed", 0, 1);
    insereixRisc(p, 6, "Empty");
    // Risk 6 is left out on purpose: it has to appear with no children, while the others get
    // exactly one date node each.
    for (int risc : {1, 2, 3, 4})
        insereixArbre(p, {risc, QDate(2024, 5, 1), "00001", "Cedent"});
    Arbre n(p);
    // The window is already open here, so the click must rebuild the tree for the chosen option.
    n.w.findChild<QRadioButton*>(QString("optFields_%1").arg(opcio))->click();
    QStringList vistos;
    auto* t = n.w.findChild<QTreeWidget*>("treeDades");
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        vistos << t->topLevelItem(i)->text(0);
        QCOMPARE(t->topLevelItem(i)->childCount(), t->topLevelItem(i)->text(0) == "Empty" ? 0 : 1);
    }
    QCOMPARE(vistos, riscos);
}

// Marked for its manager's user when others changed its offers or actions;
// his own changes and other managers' negotiations are not; the risk takes
// its first negotiation's mark.
void frmNegociacionsTest::marksForTheManagerOnly()
{
    ProvaNegociacions p;
    // Manager 7 is tied to the logged-in user and manager 8 to another one, which is what
    // separates Altre from the three negotiations left at the default manager.
    p.executa("UPDATE Gestors SET CodiUsuari = 'ADMIN' WHERE Codi = 7");
    p.executa("UPDATE Gestors SET CodiUsuari = 'PERE' WHERE Codi = 8");
    insereixRisc(p, 1, "Primer");
    insereixRisc(p, 2, "Segon");
    const QString meva = insereixArbre(p, {1, QDate(2024, 5, 1), "00001", "Meva"});
    const QString propia = insereixArbre(p, {1, QDate(2024, 4, 1), "00002", "Propia"});
    const QString altre = insereixArbre(p, {2, QDate(2024, 5, 1), "00001", "Altre", 8});
    const QString segona = insereixArbre(p, {2, QDate(2024, 4, 1), "00002", "Segona"});
    insereixAvis(p, meva, "OTRO", "NegociacionsAccions", "DescripcioAccio");
    insereixAvis(p, propia, "ADMIN");
    // Being made by another user is not enough: this change is to Tram, and Propia must still stay
    // unmarked.
    insereixAvis(p, propia, "OTRO", "NegociacionsColocacio", "Tram");
    insereixAvis(p, altre, "OTRO");
    // A second identical notice must neither mark Altre nor make it appear twice in the tree.
    insereixAvis(p, altre, "OTRO");
    insereixAvis(p, segona, "OTRO");
    Arbre n(p);
    // Segon shows how a risk gets its mark: Segona below it is marked, but its first negotiation,
    // Altre, is not, so the risk stays plain. Primer starts with Meva and is marked.
    QCOMPARE(arbre(n.w),
             QStringList({"! Primer*", "  01/05/2024", "    ! Meva*", "  01/04/2024", "    Propia",
                          "Segon", "  01/05/2024", "    Altre", "  01/04/2024", "    ! Segona*"}));
}

// The manager lists a marked negotiation's changes and marks some seen:
// they leave the list, and their author hears of it at his next start.
void frmNegociacionsTest::markingSeenReachesTheAuthor()
{
    ProvaNegociacions p;
    p.executa("UPDATE Gestors SET CodiUsuari = 'ADMIN' WHERE Codi = 7");
    insereixRisc(p, 1, "Puerto");
    const QString codi = insereixArbre(p, {1, QDate(2024, 5, 1), "00001", "Meva"});
    const QString sense = insereixArbre(p, {1, QDate(2024, 4, 1), "00002", "Sense"});
    insereixAvis(p, codi, "OTRO");
    insereixAvis(p, codi, "OTRO", "NegociacionsAccions", "DescripcioAccio");
    Arbre n(p);
    auto* marc = n.w.findChild<QGroupBox*>("frameModif");
    auto* grid = n.w.findChild<QTableView*>("grdModif");
    clicNode(n.w, codi);
    QVERIFY(marc->isVisible());
    QCOMPARE(grid->model()->rowCount(), 2);
    // The table name of the notice is shown as a caption for the user: NegociacionsColocacio for
    // this row, NegociacionsAccions for the next.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QString::fromUtf8("Compañías"));
    QCOMPARE(grid->model()->index(1, 0).data().toString(), QString("Acciones"));
    // With no row selected the button does nothing: both changes stay, and the later check on
    // dialogs proves that no message came up either.
    prem(n.w, "cmbBorrarAux_0");
    QCOMPARE(grid->model()->rowCount(), 2);
    grid->selectRow(0);
    prem(n.w, "cmbBorrarAux_0");
    QCOMPARE(grid->model()->rowCount(), 1);
    // The row is kept and only flagged, which is how its author can be told later.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions WHERE Vista = 1"), 1);
    QCOMPARE(p.dialegs.texts(), QStringList());
    // A negotiation without pending changes hides the whole frame, so the list of the one clicked
    // before does not linger.
    clicNode(n.w, sense);
    QVERIFY(!marc->isVisible());
    const Result<QStringList> riscos = CanvisVistosMarcats(p.c(), "OTRO");
    QVERIFY2(riscos, qPrintable(riscos ? QString() : riscos.failure().message()));
    // The name comes from the negotiation's own row, hence "Risc" and not "Puerto".
    QCOMPARE(*riscos, QStringList{"Risc"});
}

// A negotiation open already comes forward; a new one is opened once.
void frmNegociacionsTest::oneWindowPerNegotiation()
{
    ProvaNegociacions p;
    insereixRisc(p, 1, "Puerto");
    const QString codi = insereixArbre(p, {1, QDate(2024, 5, 1), "00001", "Meva"});
    frmMain main(p.sessio);
    main.show();
    main.obreFill("frmNegociacions", "Negociaciones", {});
    auto* arbre = qobject_cast<frmNegociacions*>(main.mdiArea()->activeSubWindow()->widget());
    QVERIFY(arbre);
    // Sixteen characters are the key of the date node, and a double click on a date opens no
    // window.
    clicNode(*arbre, codi.left(16), true);
    QCOMPARE(finestresNegociacio(main), 0);
    for (int i = 0; i < 2; ++i) {
        // The first double click leaves the negotiation in front, so the tree, which was created
        // first, is brought back before each try.
        main.mdiArea()->setActiveSubWindow(main.mdiArea()->subWindowList().first());
        clicNode(*arbre, codi, true);
    }
    QCOMPARE(finestresNegociacio(main), 1);
    frmNegociacioUna* oberta = frmNegociacions::BuscaNegociacioOberta(codi);
    QVERIFY(oberta);
    QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), oberta);
    prem(*arbre, "cmbAfegir_0");
    prem(*arbre, "cmbAfegir_0");
    // One existing negotiation plus a single new one: the second press of the button found the new
    // window already open.
    QCOMPARE(finestresNegociacio(main), 2);
    // An empty code finds the window of the negotiation not yet saved, which works in mode 1.
    QCOMPARE(frmNegociacions::BuscaNegociacioOberta({})->TipusTreball, 1);
    // Back in the tree, the negotiation clicked last is selected again, once.
    QMdiArea* area = main.mdiArea();
    auto* tree = arbre->findChild<QTreeWidget*>("treeDades");
    area->setActiveSubWindow(area->subWindowList().first());
    QCOMPARE(tree->currentItem(), node(*arbre, codi));
    // Leaving and coming back a second time selects nothing, because the remembered negotiation is
    // used up by the first return.
    area->setActiveSubWindow(area->subWindowList().last());
    area->setActiveSubWindow(area->subWindowList().first());
    QCOMPARE(tree->currentItem(), nullptr);
}

// Without "E" nothing is added, but the manager still marks changes seen.
void frmNegociacionsTest::readOnlyMarksSeenButCannotAdd()
{
    QString accessos(13, 'E');
    // The letter at index 6 governs these windows: with "L" there and "E" everywhere else, adding
    // and editing are switched off.
    accessos[6] = 'L';
    ProvaNegociacions p(accessos);
    p.executa("UPDATE Gestors SET CodiUsuari = 'ADMIN' WHERE Codi = 7");
    insereixRisc(p, 1, "Puerto");
    const QString codi = insereixArbre(p, {1, QDate(2024, 5, 1), "00001", "Meva"});
    insereixAvis(p, codi, "OTRO");
    Arbre n(p);
    QVERIFY(!activat(n.w, "cmbAfegir_0"));
    QVERIFY(!activat(n.w, "cmbAfegir_1"));
    clicNode(n.w, codi);
    n.w.findChild<QTableView*>("grdModif")->selectRow(0);
    // This button works in spite of the read-only letter, so it must not be tied to the same right
    // as the others.
    prem(n.w, "cmbBorrarAux_0");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions WHERE Vista = 1"), 1);
    EditorRisc e(p, 2, 1);
    for (const char* b : {"cmbGravar", "cmbMatar", "cmbBorrar"})
        QVERIFY2(!activat(e.w, b), b);
}

// The first risk is number 1; a new name, apostrophe and all, reaches every
// negotiation of the risk through one save with its history.
void frmNegociacionsTest::riskNumberedAndRenamed()
{
    ProvaNegociacions p;
    p.executa("DELETE FROM Negociacions");
    EditorRisc nou(p, 1, 0);
    QVERIFY(!visibleRisc(nou.w, "cmbMatar"));
    QVERIFY(!visibleRisc(nou.w, "cmbBorrar"));
    // A name of spaces alone counts as no name and is refused before anything is saved.
    escriuA(nou.w, "txtFields_1", "   ");
    prem(nou.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{"Es obligatorio introducir un nombre para el risgo"});
    escriuA(nou.w, "txtFields_1", "Puerto");
    p.dialegs.neteja();
    prem(nou.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{MissatgeRegistrat});
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Informacio);
    // The same window goes on as the editor of the risk it has just created: it takes the new
    // number, shows it and passes from mode 1 to mode 2.
    QCOMPARE(nou.w.CodiRisc, 1);
    QCOMPARE(nou.w.TipusTreball, 2);
    QCOMPARE(textDe(nou.w, "txtFields_0"), "1");
    QVERIFY(!visibleRisc(nou.w, "cmbMatar"));
    // Both negotiations start with the name "Risc", so each of them must be changed by the rename
    // below.
    insereixArbre(p, {1, QDate(2024, 5, 1), "00001", "A"});
    insereixArbre(p, {1, QDate(2024, 6, 1), "00001", "B"});
    EditorRisc e(p, 2, 1);
    escriuA(e.w, "txtFields_1", "L'Hospitalet ");
    p.dialegs.neteja();
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{MissatgeRegistrat});
    // The trailing space is part of the check: the name is stored as typed, alike in the
    // negotiations and in the risk.
    QCOMPARE(nomsNegociacions(p, 1), QStringList(2, "L'Hospitalet "));
    QCOMPARE(p.valor("SELECT NomRisc FROM NegociacionsRiscos WHERE CodiRisc = 1").toString(),
             "L'Hospitalet ");
    // History is keyed by the risk number as text. The bound is a minimum, so logging more fields
    // per save does not break the test.
    QVERIFY(p.compta("SELECT COUNT(*) FROM HistoricModificacions"
                     " WHERE NomTaula = 'NegociacionsRiscos' AND ValorClau1 = '1'") >= 2);
}

// A risk row the database refuses leaves its negotiations' names alone.
void frmNegociacionsTest::failedRiskSaveRenamesNothing()
{
    ProvaNegociacions p;
    insereixRisc(p, 1, "Puerto");
    insereixArbre(p, {1, QDate(2024, 5, 1), "00001", "A"});
    // PostgreSQL needs a function for the trigger to call, while the other branch raises the error
    // inside the trigger itself. Either way the update of the risk is refused before it is
    // applied, and inserts are not affected.
    if (p.c().motor() == Motor::PostgreSQL) {
        p.executa("CREATE FUNCTION refusa_risc() RETURNS trigger AS"
                  " $$ BEGIN RAISE EXCEPTION 'refusat'; END $$ LANGUAGE plpgsql");
        p.executa("CREATE TRIGGER refusa BEFORE UPDATE ON NegociacionsRiscos"
                  " FOR EACH ROW EXECUTE FUNCTION refusa_risc()");
    } else {
        p.executa("CREATE TRIGGER refusa BEFORE UPDATE ON NegociacionsRiscos"
                  " BEGIN SELECT RAISE(ABORT, 'refusat'); END");
    }
    EditorRisc e(p, 2, 1);
    escriuA(e.w, "txtFields_1", "Moll");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QCOMPARE(nomsNegociacions(p, 1), QStringList{"Risc"});
    // No history is left either: the risk, its negotiations and the log are saved together or not
    // at all.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions"), 0);
}

// A risk in portfolio drops as a dead file, and recovers with every
// negotiation of it, one dropped before it included.
void frmNegociacionsTest::dropAndRecover()
{
    ProvaNegociacions p;
    // The risk is in portfolio, which is why the button offers "Dead File".
    insereixRisc(p, 1, "Puerto", 0, 1);
    insereixArbre(p, {1, QDate(2024, 5, 1), "00001", "A"});
    insereixArbre(p, {1, QDate(2024, 6, 1), "00001", "B"});
    EditorRisc e(p, 2, 1);
    QCOMPARE(e.w.findChild<QPushButton*>("cmbMatar")->text(), "Convertir en Dead File");
    // The answer has to be waiting before the press, because the question is asked and answered
    // while prem runs.
    p.dialegs.respostes << Dialegs::Si;
    prem(e.w, "cmbMatar");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"¿Seguro que quiere convertir este riesgo en 'Dead File'?"});
    // Dropping defaults to No and recovering, further down, to Yes, so a hasty Enter leaves or
    // brings back a live risk.
    QCOMPARE(p.dialegs.missatges.first().perDefecte, Dialegs::No);
    // The two labels tell the state: the second shows while the risk is dropped and goes away on
    // recovery.
    QVERIFY(visibleRisc(e.w, "lblFields_1"));
    QVERIFY(!visibleRisc(e.w, "lblFields_0"));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM Negociacions WHERE CodiRisc = 1 AND DeadOffer = 1"), 2);
    p.executa("UPDATE Negociacions SET DeadOffer = 1 WHERE CodiRisc = 1");
    p.dialegs.neteja();
    p.dialegs.respostes << Dialegs::Si;
    prem(e.w, "cmbMatar");
    QCOMPARE(p.dialegs.texts(), QStringList{"¿Seguro que quiere recuperar este riesgo?"});
    QCOMPARE(p.dialegs.missatges.first().perDefecte, Dialegs::Si);
    QVERIFY(!visibleRisc(e.w, "lblFields_1"));
    QCOMPARE(e.w.findChild<QPushButton*>("cmbMatar")->text(), "Convertir en Dead File");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM Negociacions WHERE CodiRisc = 1 AND DeadOffer <> 0"),
             0);
    // Despite its name, compta here returns the flag itself, not a number of rows: 0 means the
    // risk is live again.
    QCOMPARE(p.compta("SELECT DeadOffer FROM NegociacionsRiscos WHERE CodiRisc = 1"), 0);
}

// A risk with negotiations has no delete; one that got a negotiation while
// open is kept and the user told; an unused one goes and the window closes.
void frmNegociacionsTest::guardedDelete()
{
    ProvaNegociacions p;
    insereixRisc(p, 1, "Usat");
    insereixRisc(p, 2, "Lliure");
    insereixArbre(p, {1, QDate(2024, 5, 1), "00001", "A"});
    {
        // The inner block ends this editor before the one on risk 2 is opened.
        EditorRisc e(p, 2, 1);
        QVERIFY(!visibleRisc(e.w, "cmbBorrar"));
    }
    EditorRisc e(p, 2, 2);
    QVERIFY(visibleRisc(e.w, "cmbBorrar"));
    // Added after the editor decided to show its delete button, so only a fresh check at the
    // moment of deleting can catch it.
    insereixArbre(p, {2, QDate(2024, 5, 1), "00001", "B"});
    // One answer is enough for two dialogs: the first is a question, the second only informs.
    p.dialegs.respostes << Dialegs::Si;
    prem(e.w, "cmbBorrar");
    QCOMPARE(p.dialegs.texts(),
             QStringList({"¿Seguro que quiere borrar este registro?",
                          "No se puede borrar este riesgo porque tiene negociaciones"}));
    QVERIFY(e.w.isVisible());
    QCOMPARE(p.compta("SELECT COUNT(*) FROM NegociacionsRiscos WHERE CodiRisc = 2"), 1);
    // With the negotiation gone, the same open window must allow the delete on a second try.
    p.executa("DELETE FROM Negociacions WHERE CodiRisc = 2");
    p.dialegs.respostes << Dialegs::Si;
    prem(e.w, "cmbBorrar");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM NegociacionsRiscos WHERE CodiRisc = 2"), 0);
    QVERIFY(!e.w.isVisible());
}

// A name typed and not saved is asked about on Salir and on Escape: Cancel
// keeps the window and the name, No drops it, Yes saves it.
void frmNegociacionsTest::unsavedNameAskedOnLeaving()
{
    ProvaNegociacions p;
    insereixRisc(p, 1, "Puerto");
    // Holds the query for the stored name, not a name; it is run after each way of leaving that
    // closes the window.
    const QString nom = "SELECT NomRisc FROM NegociacionsRiscos WHERE CodiRisc = 1";
    {
        EditorRisc e(p, 2, 1);
        // Nothing was typed, so the window closes without asking.
        prem(e.w, "cmbSortir");
        QVERIFY(p.dialegs.texts().isEmpty());
        QVERIFY(!e.w.isVisible());
    }
    EditorRisc e(p, 2, 1);
    escriuA(e.w, "txtFields_1", "Moll");
    p.dialegs.respostes << Dialegs::Cancellar;
    prem(e.w, "cmbSortir");
    QCOMPARE(p.dialegs.texts(), QStringList{"¿Desea grabar los cambios?"});
    QVERIFY(e.w.isVisible());
    QCOMPARE(textDe(e.w, "txtFields_1"), "Moll");
    p.dialegs.respostes << Dialegs::No;
    // Escape must go through the same question as the button, otherwise the typed name would be
    // lost unasked.
    QTest::keyClick(&e.w, Qt::Key_Escape);
    QVERIFY(!e.w.isVisible());
    QCOMPARE(p.valor(nom).toString(), "Puerto");
    // The earlier editor has closed, so the Yes case needs one of its own, which starts again from
    // "Puerto".
    EditorRisc nou(p, 2, 1);
    escriuA(nou.w, "txtFields_1", "Moll");
    p.dialegs.respostes << Dialegs::Si;
    prem(nou.w, "cmbSortir");
    QVERIFY(!nou.w.isVisible());
    QCOMPARE(p.valor(nom).toString(), "Moll");
}

// Rows that stop coming half-way are told, never shown as a shorter tree.
void frmNegociacionsTest::treeCutShortIsTold()
{
    ProvaNegociacions p;
    insereixRisc(p, 1, "Puerto");
    insereixRisc(p, 2, "Torre");
    insereixArbre(p, {1, QDate(2024, 5, 1), "00001", "A"});
    const QString tallada = insereixArbre(p, {2, QDate(2024, 5, 1), "00001", "B"});
    // Must be set before the tree opens. The cut is at the negotiation of the second risk, so the
    // first one may already have been read when the failure comes.
    TallaLecturaA(p.sessio.connexio(), "Negociacions", "Codi = '" + tallada + "'",
                  "Lectura tallada");
    Arbre a(p);
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QVERIFY2(p.dialegs.texts().first().contains("Lectura tallada"),
             qPrintable(p.dialegs.texts().first()));
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
}

// Enter on a node opens it as a double click does: a risk in its editor, a
// negotiation in its window.
void frmNegociacionsTest::enterOpensAsDoubleClick()
{
    ProvaNegociacions p;
    insereixRisc(p, 1, "Puerto");
    const QString codi = insereixArbre(p, {1, QDate(2024, 5, 1), "00001", "Meva"});
    Arbre a(p);
    auto* t = a.w.findChild<QTreeWidget*>("treeDades");
    // The start of a negotiation's code is the key of its risk node.
    t->setCurrentItem(node(a.w, codi.left(LlargadaClauRisc)));
    QString editor;
    // Set up before the key press, since the modal editor holds up keyClick until it is closed.
    // The callback notes which window came and for which risk, then leaves; the name is untouched,
    // so no question is asked.
    alObrirModal([&editor](QWidget* risc) {
        editor = risc->objectName() + " " + textDe(*risc, "txtFields_1");
        prem(*risc, "cmbSortir");
    });
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(editor, QString("frmNegociacioRisc Puerto"));
    t->setCurrentItem(node(a.w, codi));
    QTest::keyClick(t, Qt::Key_Return);
    // There is no main window in this test, and the opened negotiation must still be found by its
    // code.
    QVERIFY(frmNegociacions::BuscaNegociacioOberta(codi));
}
