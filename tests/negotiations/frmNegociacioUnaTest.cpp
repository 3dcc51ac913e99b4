/*
 * Tests the window of a single negotiation: its lists of offers, actions and files, its layer
 * filter, its state captions, and the buttons that depend on mode and rights. Each test writes
 * rows straight to the database, then builds a FinestraNegociacio, which loads them, so the data
 * must be complete before that line. The grids are read back through their models as text, and
 * nested editors are driven by callbacks registered before the double click that opens them. The
 * last tests measure the layout at its least size. Altra is a second negotiation, used to show
 * what a window must leave alone.
 */
#include "frmNegociacioUnaTest.h"

#include "FallesProva.h"
#include "ProvaMides.h"
#include "ProvaNegociacions.h"
#include "negotiations/FinestresNegociacions.h"
#include "negotiations/frmAccio.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

const QString Altra = QStringLiteral("N000000520240301C000100021");

QStringList items(QWidget& w, const QString& combo)
{
    auto* c = w.findChild<QComboBox*>(combo);
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The placement grid's lines, their visible columns and the hidden codes.
QStringList ofertes(QWidget& w)
{
    // Reads the model and not the screen, so columns hidden from the user are included. For "Beta
    // Re||New|No|||00012||1" the cells are reinsurer, intermediary, origin, reply, written share,
    // signed share, both codes and the layer.
    const QAbstractItemModel* g = w.findChild<QTableView*>("grdColocacio")->model();
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cel;
        for (int c = 0; c < 9; ++c)
            cel << g->index(r, c).data().toString();
        out << cel.join('|');
    }
    return out;
}

// Qt emits activated only when the user chooses an item, so after setCurrentIndex it is emitted by
// hand to make the window apply the filter.
void triaTram(QWidget& w, int index)
{
    auto* c = w.findChild<QComboBox*>("comboFields_1");
    c->setCurrentIndex(index);
    emit c->activated(index);
}

// The day falls in March 2024 and the action is always pending, so a test controls the order
// through the day alone.
void insereixAccioNegociacio(ProvaNegociacions& p, int n, const QString& accio, int dia)
{
    p.executa("INSERT INTO NegociacionsAccions (CodiContracte, Comptador, DescripcioAccio,"
              " DataHora, Pendent) VALUES (?, ?, ?, ?, 1)",
              {Negociacio, n, accio, QDateTime(QDate(2024, 3, dia), QTime(9, 0))});
}

// A widget that does not exist counts as not visible, so a misspelt name fails wherever true is
// expected.
bool visible(QWidget& w, const QString& nom)
{
    auto* c = w.findChild<QWidget*>(nom);
    return c && c->isVisibleTo(&w);
}

// These buttons must be enabled or disabled together: on for a stored negotiation opened with the
// "E" right, off otherwise.
const QStringList BotonsDetall{
    "cmbAfegirAux_0", "cmbAfegirAux_1", "cmbAfegirAux_8", "cmbBorrarAux_0",     "cmbBorrarAux_1",
    "cmbBorrarAux_8", "cmbOutlook_0",   "cmbPortafoli",   "cmbTreurePortafoli", "cmbEspFit_0",
    "cmbEspFit_1",    "cmbEspFit_2",    "cmbBorrar"};

} // namespace

void frmNegociacioUnaTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    // Registered once for the whole class, as several tests open editors from the window.
    RegistraFinestresNegociacions();
}

// An offer stored without a layer takes layer 1 when its negotiation opens,
// another negotiation's does not; the lists show what belongs to this one.
void frmNegociacioUnaTest::loadsLayersOffersActionsAndFiles()
{
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    p.executa("INSERT INTO Negociacions (Codi) VALUES (?)", {Altra});
    // The null QVariant stores a NULL layer; the fourth offer has one too, but belongs to Altra.
    InsereixOferta(p, {"00012", "", QVariant(), "Beta Re", "No"});
    InsereixOferta(p, {"00011", "00021", 2, "Alfa Re", QString::fromUtf8("Sí"), 25, 0, 1});
    InsereixOferta(p, {"", "00022", 3, "", QString::fromUtf8("Sí"), 10, 7.5});
    InsereixOferta(p, {"00011", "", QVariant(), "Alfa Re", {}, 0, 0, 0, Altra});
    insereixAccioNegociacio(p, 1, "Llamada", 1);
    insereixAccioNegociacio(p, 2, "Visita", 9);
    p.executa("INSERT INTO NegociacionsFitxers (Codi, Comptador, URLFitxer, DescripcioFitxer)"
              " VALUES (?, 1, '/docs/oferta.pdf', 'Oferta')",
              {Negociacio});
    FinestraNegociacio n(p, Negociacio);
    // Opening the window writes to the database: of the two NULL layers only Altra's is left, and
    // Beta Re's has become 1.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM NegociacionsColocacio WHERE Tram IS NULL"), 1);
    QCOMPARE(p.valor("SELECT Tram FROM NegociacionsColocacio WHERE CodiCia = '00012'").toInt(), 1);
    QCOMPARE(items(*n, "comboFields_1"), QStringList({"Todos", "1", "2", "3"}));
    // Sorted by reinsurer code, so the offer without one comes first. A share of 0 shows as blank
    // and 10 as "10,0000"; the offer inserted with 1 as its origin shows "Exp.", the others "New".
    QCOMPARE(ofertes(*n),
             QStringList({"||New|" + QString::fromUtf8("Sí") + "|10,0000|7,5000||00022|3",
                          "Alfa Re||Exp.|" + QString::fromUtf8("Sí") + "|25,0000||00011|00021|2",
                          "Beta Re||New|No|||00012||1"}));
    // Newest first: "Visita" is of 9 March and "Llamada" of the 1st.
    QCOMPARE(ColumnaGraella(*n, "grdAccions", 0), QStringList({"Visita", "Llamada"}));
    QCOMPARE(ColumnaGraella(*n, "grdFitxers", 1), QStringList{"PDF"});
    QCOMPARE(textDe(*n, "lblFields_1"), QString("Torre"));
    triaTram(*n, 2);
    QCOMPARE(ofertes(*n).size(), 1);
    QVERIFY(ofertes(*n).first().startsWith("Alfa Re"));
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// The origin, the reply, the signed share and the layer show in their
// colours, and the origin, the signed share and the layer in bold.
void frmNegociacioUnaTest::offersShowTheirColours()
{
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    InsereixOferta(p, {"00012", "", 1, "Beta Re", "No"});
    InsereixOferta(p, {"00011", "00021", 2, "Alfa Re", QString::fromUtf8("Sí"), 25, 0, 1});
    InsereixOferta(p, {"", "00022", 3, "", QString::fromUtf8("Sí"), 10, 7.5});
    FinestraNegociacio n(p, Negociacio);
    const QAbstractItemModel* m = n->findChild<QTableView*>("grdColocacio")->model();
    QCOMPARE(ofertes(*n).size(), 3); // by reinsurer: none, Alfa Re, Beta Re
    // Each entry gives row, column, role and colour. Rows 0, 1 and 2 hold layers 3, 2 and 1, so
    // column 8 expects green, blue and black in that order; column 5 checks row 0, the only one
    // with a signed share.
    const struct {
        int fila, columna, rol;
        QColor color;
    } colors[] = {{0, 2, Qt::BackgroundRole, QColor(192, 192, 192)},
                  {1, 2, Qt::BackgroundRole, QColor(0, 255, 255)},
                  {0, 3, Qt::ForegroundRole, QColor(0, 127, 0)},
                  {2, 3, Qt::ForegroundRole, QColor(255, 0, 0)},
                  {0, 5, Qt::ForegroundRole, QColor(0, 127, 0)},
                  {0, 8, Qt::ForegroundRole, QColor(0, 255, 0)},
                  {1, 8, Qt::ForegroundRole, QColor(0, 0, 255)},
                  {2, 8, Qt::ForegroundRole, QColor(0, 0, 0)}};
    for (const auto& c : colors)
        QCOMPARE(m->index(c.fila, c.columna).data(c.rol).value<QBrush>().color(), c.color);
    // A plain column sets no colour of its own, which leaves the view's normal text colour in
    // force.
    QVERIFY(!m->index(0, 0).data(Qt::ForegroundRole).isValid());
    for (int columna = 0; columna < 9; ++columna)
        QCOMPARE(m->index(0, columna).data(Qt::FontRole).value<QFont>().bold(),
                 columna == 2 || columna == 5 || columna == 8);
}

// The filter keeps its place when the list still reaches it, else "Todos".
void frmNegociacioUnaTest::layerFilterKeepsItsPlace()
{
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    InsereixOferta(p, {"00011", "", 1, "Alfa Re"});
    InsereixOferta(p, {"00012", "", 2, "Beta Re"});
    FinestraNegociacio n(p, Negociacio);
    auto* filtre = n->findChild<QComboBox*>("comboFields_1");
    triaTram(*n, 2);
    n->OmpleFiltreTrams();
    QCOMPARE(filtre->currentText(), QString("2"));
    QCOMPARE(ofertes(*n).size(), 1);
    p.executa("DELETE FROM NegociacionsColocacio WHERE Tram = 2");
    n->OmpleFiltreTrams();
    QCOMPARE(items(*n, "comboFields_1"), QStringList({"Todos", "1"}));
    QCOMPARE(filtre->currentText(), QString("Todos"));
    QCOMPARE(ofertes(*n).size(), 1);
}

// The first three columns are the stored flags and the rest is what must show. A dead negotiation
// is a "DEAD FILE" if either portfolio flag is set and a "DEAD OFFER" if neither is. An empty
// "etiqueta" or "boto" means that none of them may be visible.
void frmNegociacioUnaTest::stateCaptions_data()
{
    QTest::addColumn<int>("dead");
    QTest::addColumn<int>("portafoli");
    QTest::addColumn<int>("veDe");
    QTest::addColumn<QVariant>("contracte");
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boto");
    QTest::addColumn<bool>("cedentFix");
    const QVariant codi("MAD-01/0000005/24/01-FQS");
    QTest::newRow("dead file") << 1 << 1 << 0 << codi << "lblFields_9"
                               << "DEAD FILE: MAD-01/0000005/24/01-FQS"
                               << "" << true;
    // Without a contract the caption keeps its colon and trailing blank, with nothing after them.
    QTest::newRow("dead file, no contract") << 1 << 0 << 1 << QVariant() << "lblFields_9"
                                            << "DEAD FILE: "
                                            << "" << true;
    QTest::newRow("dead offer") << 1 << 0 << 0 << QVariant() << "lblFields_8"
                                << "DEAD OFFER"
                                << "" << true;
    QTest::newRow("portfolio") << 0 << 1 << 0 << codi << "lblFields_6"
                               << "PORTAFOLIO: MAD-01/0000005/24/01-FQS"
                               << "cmbTreurePortafoli" << true;
    // The origin flag alone gives no caption; this is the only row in which the cedent can still
    // be changed.
    QTest::newRow("negotiating") << 0 << 0 << 1 << QVariant() << ""
                                 << ""
                                 << "cmbPortafoli" << false;
}

void frmNegociacioUnaTest::stateCaptions()
{
    QFETCH(int, dead);
    QFETCH(int, portafoli);
    QFETCH(int, veDe);
    QFETCH(QVariant, contracte);
    QFETCH(QString, etiqueta);
    QFETCH(QString, text);
    QFETCH(QString, boto);
    QFETCH(bool, cedentFix);
    ProvaNegociacions p;
    p.executa("UPDATE Negociacions SET DeadOffer = ?, PortaFoli = ?, VeDePortafoli = ?,"
              " CodiContractePortaFoli = ?, Tipus = 'CXL', DataOferta = ?",
              {dead, portafoli, veDe, contracte, QDate(2024, 3, 1)});
    FinestraNegociacio n(p, Negociacio);
    // Goes through all three captions, so a second one showing beside the expected one also fails.
    for (const char* e : {"lblFields_6", "lblFields_8", "lblFields_9"})
        QCOMPARE(visible(*n, e), e == etiqueta);
    if (!etiqueta.isEmpty()) QCOMPARE(textDe(*n, etiqueta), text);
    for (const char* b : {"cmbPortafoli", "cmbTreurePortafoli"})
        QCOMPARE(visible(*n, b), b == boto);
    // The cedent's box and its look-up button must lock together. The look-up checked after them
    // is off in every state.
    QCOMPARE(n->findChild<QLineEdit*>("txtFields_5")->isReadOnly(), cedentFix);
    QCOMPARE(activat(*n, "cmbNavega_2"), !cedentFix);
    QVERIFY(!activat(*n, "cmbNavega_4"));
    QCOMPARE(n->findChild<QComboBox*>("comboFields_0")->currentText(), QString("CXL"));
    QCOMPARE(textDe(*n, "mtxtFields_0"), QString("01/03/2024"));
}

// Saving depends on the right alone, while changing the lists needs the right and a stored
// negotiation, hence true for both only in the first row.
void frmNegociacioUnaTest::buttonsByModeAndRights_data()
{
    QTest::addColumn<QString>("lletra");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("gravar");
    QTest::addColumn<bool>("detalls");
    QTest::newRow("stored, E") << "E" << 2 << true << true;
    QTest::newRow("stored, L") << "L" << 2 << false << false;
    QTest::newRow("new, E") << "E" << 1 << true << false;
    QTest::newRow("new, L") << "L" << 1 << false << false;
}

// Without "E" nothing is saved; a new negotiation has no lists to change
// yet. Browsing and the lists' editors stay, the latter only showing.
void frmNegociacioUnaTest::buttonsByModeAndRights()
{
    QFETCH(QString, lletra);
    QFETCH(int, mode);
    QFETCH(bool, gravar);
    QFETCH(bool, detalls);
    QString accessos(13, 'E');
    // Index 6 is the seventh right, the one that governs this window; the other twelve stay "E" so
    // that they cannot be the cause of a disabled button.
    accessos[6] = lletra[0];
    ProvaNegociacions p(accessos);
    CreaCompanyiesOfertes(p);
    InsereixOferta(p, {"00011", "", 1, "Alfa Re"});
    // An empty code opens a new negotiation.
    FinestraNegociacio n(p, mode == 1 ? QString() : Negociacio);
    QCOMPARE(activat(*n, "cmbGravar"), gravar);
    for (const QString& b : BotonsDetall)
        QVERIFY2(activat(*n, b) == detalls, qPrintable(b));
    for (const char* b : {"cmbOutlook_1", "cmbEspFit_3", "cmbSortir", "comboFields_1"})
        QVERIFY2(activat(*n, b), qPrintable(b));
    // A new negotiation shows none of the state captions and has no stored offer to open, so the
    // row ends here.
    if (mode == 1) {
        for (const char* e : {"lblFields_6", "lblFields_8", "lblFields_9"})
            QVERIFY(!visible(*n, e));
        QCOMPARE(textDe(*n, "lblFields_1"), QString());
        return;
    }
    // Stays 0 if no offer editor opens, which matches neither of the modes expected below.
    int modeEditor = 0;
    alObrirModal([&](QWidget* editor) {
        if (const auto* oferta = qobject_cast<EditorFila*>(editor))
            modeEditor = oferta->TipusTreball;
        QCOMPARE(activat(*editor, "cmbGravar"), gravar);
        prem(*editor, "cmbSortir");
    });
    dobleClicFila(*n, "grdColocacio", 0);
    // Without the right the offer still opens, but in mode 3, to consult.
    QCOMPARE(modeEditor, gravar ? 2 : 3);
}

// One reinsurer offered through two intermediaries: each line opens its own.
void frmNegociacioUnaTest::offerRowOpensItsOwnOffer()
{
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    // The two offers differ only in the intermediary's code, so finding the record by reinsurer
    // alone would open the same one for both lines.
    InsereixOferta(p, {"00011", "00021", 1, "Alfa Re"});
    InsereixOferta(p, {"00011", "00022", 1, "Alfa Re"});
    FinestraNegociacio n(p, Negociacio);
    auto* g = n->findChild<QTableView*>("grdColocacio");
    for (int fila = 0; fila < 2; ++fila) {
        // Column 7 holds the hidden intermediary code. It is read before the double click, to be
        // compared with the code the editor shows.
        const QString dovrel = g->model()->index(fila, 7).data().toString();
        QString obert;
        alObrirModal([&](QWidget* editor) {
            obert = textDe(*editor, "txtFields_4");
            // The text written carries the line's own code, so the stored references tell at the
            // end which record each save reached.
            escriuA(*editor, "txtFields_2", "Ref " + dovrel);
            prem(*editor, "cmbGravar");
            prem(*editor, "cmbSortir");
        });
        dobleClicFila(*n, "grdColocacio", fila);
        QCOMPARE(obert, dovrel);
    }
    QCOMPARE(p.dialegs.texts(), QStringList());
    for (const char* dovrel : {"00021", "00022"})
        QCOMPARE(p.valor("SELECT ReferenciaCia FROM NegociacionsColocacio WHERE CodiDovrel = ?",
                         {dovrel})
                     .toString(),
                 "Ref " + QString(dovrel));
}

// A heading double-clicked sorts by its field ascending, again descending;
// a line double-clicked opens its action.
void frmNegociacioUnaTest::actionsGesture()
{
    ProvaNegociacions p;
    insereixAccioNegociacio(p, 1, "Visita", 1);
    insereixAccioNegociacio(p, 2, "Llamada", 5);
    insereixAccioNegociacio(p, 3, "Cita", 3);
    FinestraNegociacio n(p, Negociacio);
    // Before any heading is used the newest comes first: days 5, 3 and 1.
    QCOMPARE(ColumnaGraella(*n, "grdAccions", 0), QStringList({"Llamada", "Cita", "Visita"}));
    dobleClicTitol(*n, "grdAccions", 0);
    QCOMPARE(ColumnaGraella(*n, "grdAccions", 0), QStringList({"Cita", "Llamada", "Visita"}));
    dobleClicTitol(*n, "grdAccions", 0);
    QCOMPARE(ColumnaGraella(*n, "grdAccions", 0), QStringList({"Visita", "Llamada", "Cita"}));
    QString obert;
    alObrirModal([&](QWidget* editor) {
        if (const auto* accio = qobject_cast<frmAccio*>(editor))
            obert = editor->objectName() + " " + accio->CodiContracte + " " +
                    QString::number(accio->TipusTreball);
        prem(*editor, "cmbSortir");
    });
    dobleClicFila(*n, "grdAccions", 1);
    QCOMPARE(obert, "frmAccio " + Negociacio + " 2");
    // The window's own RowSet must be left on the action that was opened.
    QCOMPARE(n->datAccionsRS().valor("DescripcioAccio").toString(), QString("Llamada"));
}

// The risk leaves the portfolio with its last negotiation there; a
// negotiation with no risk changes alone.
void frmNegociacioUnaTest::withdrawFromPortfolio()
{
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    const QString sensaRisc = QStringLiteral("N000000920240301C0001");
    // Altra shares risk 5 with the window's first negotiation, and the third has a NULL risk.
    // Together they cover a risk still in use, its last use and no risk at all.
    p.executa("INSERT INTO Negociacions (Codi, CodiRisc, PortaFoli) VALUES (?, 5, 1), (?, NULL, 1)",
              {Altra, sensaRisc});
    p.executa("UPDATE Negociacions SET PortaFoli = 1");
    // Both helpers read the stored value anew on each call, so they see what the window wrote and
    // not what it shows.
    const auto portafoli = [&p](const QString& codi) {
        return p.valor("SELECT PortaFoli FROM Negociacions WHERE Codi = ?", {codi}).toInt();
    };
    const auto risc = [&p] {
        return p.valor("SELECT PortaFoli FROM NegociacionsRiscos WHERE CodiRisc = 5").toInt();
    };
    {
        FinestraNegociacio n(p, Negociacio);
        // Refusing comes first: the negotiation must still be in the portfolio before the same
        // button is pressed again and accepted.
        p.dialegs.respostes.enqueue(Dialegs::No);
        prem(*n, "cmbTreurePortafoli");
        QCOMPARE(portafoli(Negociacio), 1);
        p.dialegs.respostes.enqueue(Dialegs::Si);
        prem(*n, "cmbTreurePortafoli");
        QCOMPARE(portafoli(Negociacio), 0);
        // Altra is still in the portfolio with the same risk, so the risk must stay there too.
        QCOMPARE(risc(), 1);
        QCOMPARE(p.dialegs.missatges.value(0).icona, Dialegs::Icona::Pregunta);
        // The question has to offer No as its default button, so that a hasty Enter withdraws
        // nothing.
        QCOMPARE(p.dialegs.missatges.value(0).perDefecte, Dialegs::No);
        // The open window is expected to go on showing its portfolio caption after the withdrawal.
        QVERIFY(visible(*n, "lblFields_6"));
    }
    {
        FinestraNegociacio n(p, Altra);
        p.dialegs.respostes.enqueue(Dialegs::Si);
        prem(*n, "cmbTreurePortafoli");
        // Altra was the last negotiation of risk 5 in the portfolio, so now the risk leaves as
        // well.
        QCOMPARE(risc(), 0);
    }
    {
        // The flag went to 0 in the previous block; it is set again so that a wrong change to the
        // risk would be noticed.
        p.executa("UPDATE NegociacionsRiscos SET PortaFoli = 1");
        FinestraNegociacio n(p, sensaRisc);
        p.dialegs.respostes.enqueue(Dialegs::Si);
        prem(*n, "cmbTreurePortafoli");
        QCOMPARE(portafoli(sensaRisc), 0);
        QCOMPARE(risc(), 1);
    }
    // Four answers were given and one was No, so three changes are recorded.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions WHERE NomTaula = 'Negociacions'"
                      " AND NomCampModificat = 'PortaFoli'"),
             3);
}

// Two ways to fail: the table can be read but the negotiation is gone, or reading the table itself
// fails. Each must give its own message.
void frmNegociacioUnaTest::unreadableNegotiationOpensNothing_data()
{
    QTest::addColumn<bool>("taulaLlegible");
    QTest::newRow("deleted meanwhile") << true;
    QTest::newRow("table unreadable") << false;
}

// A negotiation that cannot be read is told and its window closes: no blank
// record for a save to store as a new one.
void frmNegociacioUnaTest::unreadableNegotiationOpensNothing()
{
    QFETCH(bool, taulaLlegible);
    ProvaNegociacions p;
    if (taulaLlegible)
        p.executa("DELETE FROM Negociacions");
    else
        TallaLectura(p.c(), "Negociacions");
    FinestraNegociacio n(p, Negociacio);
    if (taulaLlegible)
        QCOMPARE(p.dialegs.texts(), QStringList{QString::fromUtf8("Negociación inexistente")});
    else
        comprovaFallidaTaula(p.dialegs, "Negociacions");
    QCOMPARE(p.dialegs.missatges.value(0).icona, Dialegs::Icona::Error);
    // The window goes away through the event loop, not within its constructor, so the check is
    // repeated until the pointer turns null or the time runs out.
    QTRY_VERIFY(n.w.isNull());
}

// The layers that stop coming half-way are told, never a shorter filter.
void frmNegociacioUnaTest::layersCutShortAreTold()
{
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    for (int tram : {1, 2, 3})
        InsereixOferta(p, {QString("0001%1").arg(tram), "", tram, "Alfa Re"});
    FinestraNegociacio n(p, Negociacio);
    // Set after the window has loaded, so that only the refill below meets the failure. It strikes
    // at layer 2 of three, once layer 1 may already have been read.
    TallaLecturaA(p.sessio.connexio(), "NegociacionsColocacio", "Tram = 2", "Lectura tallada");
    n->OmpleFiltreTrams();
    QVERIFY(!p.dialegs.missatges.isEmpty());
    // Every message must carry the database's own text and the error icon. as_const keeps the loop
    // from detaching the Qt container.
    for (const auto& m : std::as_const(p.dialegs.missatges)) {
        QVERIFY2(m.text.contains("Lectura tallada"), qPrintable(m.text));
        QCOMPARE(m.icona, Dialegs::Icona::Error);
    }
}

void frmNegociacioUnaTest::textsAndOffersFit_data()
{
    FilesFonts();
}

// At the platform's font and at a larger desktop font (0: the platform's), in
// a window of its least size: no caption, name or figure is cut, and the
// placement grid shows several offers, not one line.
void frmNegociacioUnaTest::textsAndOffersFit()
{
    QFETCH(qreal, punts);
    // Built before the window, so that the window is laid out with this font, and kept until the
    // test ends.
    const FontProva font(punts);
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    // Fills the boxes and names: an empty field could not show that its text is cut.
    p.executa("UPDATE Negociacions SET CodiCedent = '00001', NomCedent = 'Reas Uno',"
              " CodiGestor = 7, NomGestor = 'Marta', Tipus = 'CXL', DataOferta = ?",
              {QDate(2024, 3, 1)});
    // Five offers with four decimals in the written share, to fill both the rows and the width of
    // the columns.
    for (int i = 1; i <= 5; ++i)
        InsereixOferta(p, {QString("0001%1").arg(i), "00021", 1, "Alfa Re", QString::fromUtf8("Sí"),
                           12.3456, 10});
    FinestraNegociacio n(p, Negociacio);
    // Shrinks to the least size the layout allows; the pending events must then be processed, or
    // the old geometry would be measured.
    n->resize(n->minimumSizeHint());
    QApplication::processEvents();
    const QStringList retallats = TextosRetallats(*n);
    QVERIFY2(retallats.isEmpty(), qPrintable(retallats.join("; ")));
    auto* g = n->findChild<QTableView*>("grdColocacio");
    // The viewport excludes the heading, so five whole lines must fit in it. On failure the actual
    // height is printed.
    QVERIFY2(g->viewport()->height() >= 5 * g->verticalHeader()->defaultSectionSize(),
             qPrintable(QString::number(g->viewport()->height())));
}

// The two states show different captions and buttons, which could take width or height from the
// grid.
void frmNegociacioUnaTest::offersShowWholeAndGrow_data()
{
    QTest::addColumn<bool>("portafoli");
    QTest::newRow("negotiating") << false;
    QTest::newRow("in portfolio") << true;
}

// In a window of its least size every column of the offers shows, before the
// negotiation is passed to the portfolio as after; a taller window shows
// more offers.
void frmNegociacioUnaTest::offersShowWholeAndGrow()
{
    QFETCH(bool, portafoli);
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    for (int i = 1; i <= 5; ++i)
        InsereixOferta(p, {QString("0001%1").arg(i), "00021", 1, "Alfa Re", QString::fromUtf8("Sí"),
                           12.3456, 10});
    // Written before the window is built, since the window reads its state on loading.
    if (portafoli)
        p.executa("UPDATE Negociacions SET PortaFoli = 1, CodiContractePortaFoli = ?",
                  {"00001/2024/0000001-01FQS"});
    FinestraNegociacio n(p, Negociacio);
    n->resize(n->minimumSizeHint());
    QApplication::processEvents();
    auto* g = n->findChild<QTableView*>("grdColocacio");
    const QStringList tallades = ColumnesTallades(*g);
    QVERIFY2(tallades.isEmpty(), qPrintable(tallades.join("; ")));
    // Measured at the least size, as the base for the growth check.
    const int abans = g->height();
    n->resize(n->size() + QSize(300, 200));
    QApplication::processEvents();
    // The window gains 300 in width and 200 in height, and all 200 must go to the grid; any other
    // part that stretched would break the equality.
    QCOMPARE(g->height(), abans + 200);
    QCOMPARE(ColumnesTallades(*g), QStringList());
}
