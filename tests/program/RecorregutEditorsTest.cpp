#include "RecorregutEditorsTest.h"

#include "FallesProva.h"
#include "ProvaSessio.h"
#include "app/Finestres.h"
#include "contracts/frmCapital.h"
#include "contracts/frmHistFact.h"
#include "contracts/frmHistSinis.h"
#include "contracts/frmLimitSinistres.h"
#include "db/RowSet.h"
#include "masters/frmCompanyiesBancs.h"
#include "masters/frmContactesCompanyies.h"
#include "masters/frmDiccionariUn.h"
#include "moviments/frmDefinicioExcel.h"
#include "moviments/frmMoviments.h"
#include "negotiations/frmAccio.h"
#include "negotiations/frmFitxers.h"
#include "negotiations/frmNegociacioColoc.h"
#include "negotiations/frmNegociacioRisc.h"
#include "negotiations/frmNegociacioUna.h"
#include "placement/SubAgentsComu.h"
#include "placement/frmCalculDiferencies.h"
#include "placement/frmColocacio.h"
#include "placement/frmProfit.h"
#include "placement/frmProrrata.h"
#include "placement/frmSubAgentUn.h"
#include "program/RegistraFinestres.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString Contracte = QStringLiteral("00001/2024/0000001-01FQS");
const QString Negociacio = QStringLiteral("N/2024/1");

// A small office that every editor can open on: a contract with a placement
// line, a cedent with a contact, and the row sets each editor's opener hands it.
struct Oficina : ProvaSessio {
    Oficina()
    {
        executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) VALUES"
                " ('00001', 'C', 'Cedente SA', 'CEDENTE'), ('00003', 'R', 'Reaseguros AG',"
                " 'REASEG')");
        executa("INSERT INTO CapcaComu (Codi, Tipus, Ordre) VALUES (?, 'FQS', 100)", {Contracte});
        executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, Percentatge)"
                " VALUES (?, '00003', '', 50)",
                {Contracte});
    }
    // The rows of a statement on the session's connection, kept as long as
    // the office, standing on the first.
    RowSet& files(const QString& sql, const QVariantList& valors = {Contracte})
    {
        files_.push_back(std::make_unique<RowSet>(sessio.connexio(), sql, valors));
        RowSet& rs = *files_.back();
        [&] { QVERIFY2(rs.obre(), qPrintable(rs.error())); }();
        rs.moveFirst();
        return rs;
    }
    std::vector<std::unique_ptr<RowSet>> files_;
};

// An editor of one row, opened to add one on the opener's rows; `posa` sets
// the opener's other members.
template <class Editor, class Posa>
std::unique_ptr<QDialog> perAfegir(std::unique_ptr<Editor> w, RowSet& files, Posa posa)
{
    w->TipusTreball = 1;
    w->tDades = &files;
    posa(*w);
    return w;
}

// An editor of a contract's (or a negotiation's) rows, which takes its code.
template <class Editor>
std::unique_ptr<QDialog> delContracte(Oficina& o, const QString& sql,
                                      const QString& codi = Contracte)
{
    return perAfegir(std::make_unique<Editor>(o.sessio), o.files(sql, {codi}),
                     [&codi](Editor& e) { e.CodiContracte = codi; });
}

// A detail of the cedent, opened from the companies window to add one.
template <class Editor> std::unique_ptr<QDialog> detallCompanyia(Oficina& o, const QString& taula)
{
    RowSet& cies = o.files("SELECT * FROM Companyies WHERE CodiCompanyia = ?", {"00001"});
    auto w = std::make_unique<Editor>(
        o.sessio, cies, o.files("SELECT * FROM " + taula + " WHERE CodiCompanyia = ?", {"00001"}));
    w->TipusTreball = 1;
    return w;
}

const auto Cap = [](auto&) {};

struct Obertura {
    const char* nom;
    std::function<std::unique_ptr<QDialog>(Oficina&)> obre;
};

const Obertura Editors[] = {
    {"placement line",
     [](Oficina& o) {
         return perAfegir(
             std::make_unique<frmColocacio>(o.sessio),
             o.files("SELECT * FROM ColocacioComu WHERE Codi = ? ORDER BY Percentatge DESC"),
             [](frmColocacio& e) {
                 e.CodiContracte = Contracte;
                 e.ColocacioMaxima = 50;
             });
     }},
    {"sub-agent of a line",
     [](Oficina& o) {
         const PareSubAgents pare{true, Contracte, "00003", ""};
         return perAfegir(std::make_unique<frmSubAgentUn>(o.sessio, true),
                          o.files("SELECT * FROM " + pare.taula() + " WHERE " + pare.condicio(),
                                  pare.valorsClau()),
                          [&pare](frmSubAgentUn& e) { e.pare = pare; });
     }},
    {"movement",
     [](Oficina& o) {
         return perAfegir(
             std::make_unique<frmMoviments>(o.sessio),
             o.files("SELECT * FROM MovimentsEconomics WHERE Codi = ? ORDER BY NumMoviment"),
             [](frmMoviments& e) {
                 e.CodiContracte = Contracte;
                 e.Colocat = 50;
                 e.CodiCedent = "00001";
             });
     }},
    {"capital",
     [](Oficina& o) {
         return delContracte<frmCapital>(o, "SELECT * FROM Capitals WHERE Codi = ?");
     }},
    {"claim limit",
     [](Oficina& o) {
         return delContracte<frmLimitSinistres>(
             o, "SELECT * FROM LimitSinistres WHERE CodiContracte = ?");
     }},
    {"claims history",
     [](Oficina& o) {
         return delContracte<frmHistSinis>(
             o, "SELECT * FROM HistoricSiniestralitat WHERE CodiContracte = ?");
     }},
    {"billing history",
     [](Oficina& o) {
         return delContracte<frmHistFact>(
             o, "SELECT * FROM HistoricFacturacio WHERE CodiContracte = ?");
     }},
    {"dictionary value",
     [](Oficina& o) {
         return delContracte<frmDiccionariUn>(o, "SELECT * FROM DiccionariComu WHERE Codi = ?");
     }},
    {"contact",
     [](Oficina& o) { return detallCompanyia<frmContactesCompanyies>(o, "ContactesCompanyies"); }},
    {"bank account",
     [](Oficina& o) { return detallCompanyia<frmCompanyiesBancs>(o, "CompanyiesBancs"); }},
    {"action",
     [](Oficina& o) {
         return perAfegir(std::make_unique<frmAccio>(o.sessio),
                          o.files("SELECT * FROM AccionsRealitzades", {}),
                          [](frmAccio& e) { e.CodiContracte = Contracte; });
     }},
    {"negotiated risk",
     [](Oficina& o) {
         return perAfegir(std::make_unique<frmNegociacioRisc>(o.sessio),
                          o.files("SELECT * FROM NegociacionsRiscos", {}), Cap);
     }},
    {"placement offer",
     [](Oficina& o) {
         return delContracte<frmNegociacioColoc>(
             o, "SELECT * FROM NegociacionsColocacio WHERE Codi = ?", Negociacio);
     }},
    {"linked file",
     [](Oficina& o) {
         return delContracte<frmFitxers>(o, "SELECT * FROM LlistaFitxers WHERE Codi = ?");
     }},
    {"import definition",
     [](Oficina& o) {
         return perAfegir(std::make_unique<frmDefinicioExcel>(o.sessio),
                          o.files("SELECT * FROM ImportacioExcelDefinicio", {}), Cap);
     }},
    {"prorata calculator",
     [](Oficina& o) { return std::unique_ptr<QDialog>(new frmProrrata(o.sessio)); }},
    {"profit calculator",
     [](Oficina& o) { return std::unique_ptr<QDialog>(new frmProfit(o.dialegs)); }},
    {"differences calculator",
     [](Oficina& o) { return std::unique_ptr<QDialog>(new frmCalculDiferencies(o.dialegs)); }},
};

using FabricaProva = std::function<QWidget*(Oficina&)>;

// A window of the menus, made by its design name with the fields it is opened with.
FabricaProva perNom(const char* nom, const CampsFinestra& camps = {})
{
    return [nom, camps](Oficina& o) { return Finestres::crea(nom, nom, o.sessio, nullptr, camps); };
}

// Windows that hold memos and pickers, by their design names: the menus', and
// a new negotiation as the negotiations window makes it.
const QList<QPair<const char*, FabricaProva>> FinestresDeMenu{
    {"frmCapcalera", perNom("frmCapcalera", {{"TipusContracte", "FQS"}})},
    {"frmCies", perNom("frmCies")},
    {"frmClausules", perNom("frmClausules")},
    {"frmCobraments", perNom("frmCobraments")},
    {"frmNegociacioUna",
     [](Oficina& o) -> QWidget* {
         auto* w = new frmNegociacioUna(o.sessio);
         w->TipusTreball = 1;
         return w;
     }},
};

// The boxes a user types into, in the window's focus order: text boxes, memos,
// lists, checks and options that show and take the focus.
QList<QWidget*> caixesDe(QWidget& w)
{
    QList<QWidget*> out;
    for (QWidget* c = w.nextInFocusChain(); c != &w; c = c->nextInFocusChain()) {
        const bool dinsAltre = qobject_cast<QComboBox*>(c->parentWidget()) ||
                               qobject_cast<QAbstractSpinBox*>(c->parentWidget());
        const bool entrada = qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
                             qobject_cast<QTextEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                             qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c);
        if (entrada && !dinsAltre && c->isVisibleTo(&w) && (c->focusPolicy() & Qt::TabFocus))
            out << c;
    }
    return out;
}

// The box a button stands beside, as the window shows them: the nearest box
// on its line to its left, with nothing between them that takes the focus;
// null when there is none.
QLineEdit* caixaAlCostat(QWidget& w, const QWidget* boto)
{
    const QRect b(boto->mapTo(&w, QPoint()), boto->size());
    const auto aLaLinia = [&](const QWidget* c, QRect& r) {
        r = QRect(c->mapTo(&w, QPoint()), c->size());
        return c != boto && c->isVisible() && r.top() < b.center().y() &&
               r.bottom() > b.center().y() && r.right() < b.left();
    };
    QLineEdit* caixa = nullptr;
    QRect r, rc;
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        if (aLaLinia(e, r) && !qobject_cast<QComboBox*>(e->parentWidget()) &&
            (!caixa || r.right() > rc.right()))
            caixa = e, rc = r;
    if (!caixa) return nullptr;
    for (QWidget* c : w.findChildren<QWidget*>())
        if (c != caixa && (c->focusPolicy() & Qt::TabFocus) && aLaLinia(c, r) &&
            r.left() > rc.right())
            return nullptr;
    return caixa;
}

// What a user types into a box of that kind.
void tecleja(QWidget* c)
{
    if (qobject_cast<QAbstractButton*>(c))
        QTest::keyClick(c, Qt::Key_Space);
    else if (auto* llista = qobject_cast<QComboBox*>(c); llista && !llista->isEditable())
        QTest::keyClick(c, Qt::Key_Down);
    else
        QTest::keyClicks(c, "x");
}

// An editor of the table, or else a window of the menus being added to,
// shown and active.
std::unique_ptr<QWidget> obrePerAfegir(Oficina& o, int editor, int finestra)
{
    std::unique_ptr<QWidget> w;
    if (editor >= 0) {
        w = Editors[editor].obre(o);
    } else {
        w.reset(FinestresDeMenu[finestra].second(o));
    }
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) return {};
    if (auto* afegir = w->findChild<QAbstractButton*>("cmbAfegir"); afegir && afegir->isEnabled())
        afegir->click();
    return w;
}

} // namespace

void RecorregutEditorsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestres();
}

void RecorregutEditorsTest::pickersReachedByTab_data()
{
    tabLeavesEveryMemo_data();
}

// Every "..." list button that shows is reached by Tab from the window's
// first control, once round the window.
void RecorregutEditorsTest::pickersReachedByTab()
{
    QFETCH(int, editor);
    QFETCH(int, finestra);
    Oficina o;
    const std::unique_ptr<QWidget> w = obrePerAfegir(o, editor, finestra);
    QVERIFY(w);
    QStringList pendents;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == "..." && b->isVisible() && b->isEnabled()) pendents << b->objectName();
    const QList<QWidget*> caixes = caixesDe(*w);
    QVERIFY(!caixes.isEmpty());
    caixes.first()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 400 && !pendents.isEmpty(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        pendents.removeAll(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QVERIFY2(pendents.isEmpty(), qPrintable(pendents.join(' ')));
}

void RecorregutEditorsTest::pickersOpenedByF4_data()
{
    tabLeavesEveryMemo_data();
}

// Every "..." list button that shows beside a box opens, as its click does,
// with F4 in that box.
void RecorregutEditorsTest::pickersOpenedByF4()
{
    QFETCH(int, editor);
    QFETCH(int, finestra);
    Oficina o;
    const std::unique_ptr<QWidget> w = obrePerAfegir(o, editor, finestra);
    QVERIFY(w);
    QStringList tancats;
    int provats = 0;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        QLineEdit* caixa = caixaAlCostat(*w, b);
        if (b->text() != "..." || !b->isVisible() || !b->isEnabled() || !caixa) continue;
        // What the button opens is not this test's: only that F4 presses it.
        b->disconnect(SIGNAL(clicked(bool)));
        const QSignalSpy clics(b, &QAbstractButton::clicked);
        caixa->setFocus(Qt::TabFocusReason);
        QTest::keyClick(caixa, Qt::Key_F4);
        if (clics.count() != 1) tancats << caixa->objectName() + " " + b->objectName();
        ++provats;
    }
    QVERIFY2(tancats.isEmpty(), qPrintable(tancats.join(", ")));
    if (finestra >= 0) QVERIFY(provats > 0);
}

void RecorregutEditorsTest::tabLeavesEveryMemo_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("finestra");
    for (int i = 0; i < int(std::size(Editors)); ++i)
        QTest::newRow(Editors[i].nom) << i << -1;
    for (int i = 0; i < FinestresDeMenu.size(); ++i)
        QTest::newRow(FinestresDeMenu[i].first) << -1 << i;
}

// Tab in a multi-line box moves on, as in every other box, and types
// nothing: a window being added to, or an editor, in each of its memos.
void RecorregutEditorsTest::tabLeavesEveryMemo()
{
    QFETCH(int, editor);
    QFETCH(int, finestra);
    Oficina o;
    const std::unique_ptr<QWidget> w = obrePerAfegir(o, editor, finestra);
    QVERIFY(w);
    int provats = 0;
    for (QPlainTextEdit* memo : w->findChildren<QPlainTextEdit*>()) {
        if (!memo->isVisible() || !memo->isEnabled() || memo->isReadOnly()) continue;
        memo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(memo, "a");
        QTest::keyClick(memo, Qt::Key_Tab);
        QVERIFY2(!memo->hasFocus(), qPrintable(memo->objectName()));
        QCOMPARE(memo->toPlainText(), "a");
        ++provats;
    }
    if (editor < 0) QVERIFY(provats > 0);
}

void RecorregutEditorsTest::everyBoxEnteredTypedAndLeft_data()
{
    QTest::addColumn<int>("editor");
    for (int i = 0; i < int(std::size(Editors)); ++i)
        QTest::newRow(Editors[i].nom) << i;
}

// Each box of each editor is entered, typed into and left for the next, and
// the editor saved with the focus on the next: a refusal of the save takes
// the focus away as a message box does. No box, nor any control that holds
// the focus, may bring the window down on the way.
void RecorregutEditorsTest::everyBoxEnteredTypedAndLeft()
{
    QFETCH(int, editor);
    Oficina o;
    const std::unique_ptr<QDialog> w = Editors[editor].obre(o);
    QVERIFY(w);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    o.dialegs.prenFocus = true;
    for (int i = 0; i < 20; ++i)
        o.dialegs.respostes << Dialegs::No;
    auto* gravar = w->findChild<QAbstractButton*>("cmbGravar");
    const QList<QWidget*> caixes = caixesDe(*w);
    QVERIFY(!caixes.isEmpty());
    caixes.first()->setFocus(Qt::TabFocusReason);
    if (gravar) gravar->click();
    for (qsizetype i = 0; i < caixes.size(); ++i) {
        QWidget* caixa = caixes[i];
        if (!caixa->isVisible() || !caixa->isEnabled()) continue;
        caixa->setFocus(Qt::TabFocusReason);
        tecleja(caixa);
        caixes[(i + 1) % caixes.size()]->setFocus(Qt::TabFocusReason);
        if (gravar && gravar->isEnabled()) gravar->click();
    }
    if (gravar) QVERIFY2(!o.dialegs.missatges.isEmpty(), "no save was refused");
    QVERIFY(w->isVisible());
}
