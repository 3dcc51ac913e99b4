/*
 * Builds the window of the financial accounts and keeps three levels of rows in step: the
 * accounts, the entries of the account shown, and the breakdown of the current entry with its
 * sums. The row sets belong to fitxa_ and are bound to the controls in ui_ before the first read.
 * A shown account leads through mostraRegistre to RefrescaMoviments, and a move among the entries
 * leads by signal to RefrescaDesglos. The mode decides which buttons and order lists answer, so
 * canviaMode sets them again at each change.
 */
#include "accounts/frmBancs.h"

#include "accounts/CanviCompte.h"
#include "accounts/CompteFinancer.h"
#include "db/Binder.h"
#include "db/RowSetModel.h"
#include "foundation/Mides.h"
#include "foundation/Pantalla.h"
#include "masters/MestresFinestra.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"
#include "settlements/PecesLiquidacio.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

namespace {

// Keeps a column's field, heading and format beside its width, so that a column added, moved or
// removed takes its width along.
struct ColumnaGraella {
    RowSetModel::Columna columna;
    AmpladaColumna amplada;
};

const QList<ColumnaGraella>& columnesMoviments()
{
    static const QList<ColumnaGraella> c{
        {{"NumApunt", "Nº", {}}, 450},
        {{"DataApunt", "Fecha", "dd/MM/yy"}, {885, MostraDataCurta}},
        {{"ImportApunt", "Importe", FormatEuros}, {1125, MostraImport}},
        {{"CorretatgeApunt", "Corretaje", FormatEuros}, {1125, MostraImport}},
        {{"NomCia", "Compañía", {}}, 2415},
    };
    return c;
}

const QList<ColumnaGraella>& columnesDesglos()
{
    // The position counts here: RefrescaDesglos rewrites the heading at index 5, now the last
    // column, so a column put before it would get that heading instead.
    static const QList<ColumnaGraella> c{
        {{"Codi", "Contrato", {}}, 2220},
        {{"idMED", "Nº.Gral.", {}}, 615},
        {{"TipusCia", "T.", {}}, 345},
        {{"CodiCia", "Compañía", {}}, 855},
        {{"Suma", "Importe", FormatEuros}, {1095, MostraImport}},
        {{"Columna5", "Corretaje", FormatEuros}, {1095, MostraImport}},
    };
    return c;
}

// The grid shows the rows in those columns, each at its width or at what its
// heading and figures need.
BoundRowSet& mostraEn(BoundRowSet& entrada, QTableView* graella,
                      const QList<ColumnaGraella>& columnes)
{
    QList<RowSetModel::Columna> model;
    QList<AmpladaColumna> amplades;
    // Both lists are filled in one pass, so a width and its column share the same index.
    for (const ColumnaGraella& c : columnes) {
        model << c.columna;
        amplades << c.amplada;
    }
    entrada.showIn(graella, model);
    // A table view has no columns to size until it has a model, so the widths come after the rows
    // are shown.
    AmpladesColumnes(graella, amplades);
    return entrada;
}

} // namespace

frmBancs::frmBancs(Sessio& sessio, QWidget* parent)
    : FinestraManteniment(sessio, Area::ComptesFinancers, parent)
    , fitxa_(sessio.connexio())
    , ui_(ConstrueixControlsBancs(this, creaBarraEines(Imprimir)))
{
    setObjectName("frmBancs");
    setWindowTitle("Cuentas financieras");
    resize(1000, 720);
    // The bindings come before the read at the end of the constructor, so that boxes and grids are
    // ready when the accounts arrive.
    lliga();
    setLlista("Bancs", {"Codi"});
    connect(ui_.cbOrdre[0], &QComboBox::currentIndexChanged, this,
            [this] { RefrescaMoviments(codiMostrat()); });
    // The breakdown is ordered only while it can be seen: its own switch must be on and the
    // entries panel around it must be shown.
    connect(ui_.cbOrdre[1], &QComboBox::currentIndexChanged, this, [this](int ordre) {
        if (!ui_.frameMovis->isHidden() && fitxa_.desglosVisible())
            diuSiFalla(fitxa_.ordenaDesglos(ordre));
    });
    connect(ui_.cmbMoviments[0], &QPushButton::clicked, this, &frmBancs::commutaMoviments);
    connect(ui_.cmbMoviments[1], &QPushButton::clicked, this, &frmBancs::commutaDesglos);
    connect(ui_.cmbMoviments[2], &QPushButton::clicked, this, &frmBancs::CanviaCompte);
    connect(ui_.cmbMoviments[3], &QPushButton::clicked, this, &frmBancs::GeneraContrapartida);
    connect(ui_.cmbCercarNumGral, &QPushButton::clicked, this, &frmBancs::CercaNumGral);
    // Called once by hand so that the code box starts locked and the entry buttons start in
    // agreement with row sets that are still unread.
    canviaMode(ModeConsulta);
    // A constructor has no result to give back, so a failed read goes to diuSiFalla and the window
    // is built all the same.
    diuSiFalla(fitxa_.llegeixBancs());
}

frmBancs::~frmBancs() = default;

// The entries and the breakdown are details the window only shows; the sums
// are bound to their labels.
void frmBancs::lliga()
{
    Binder& binder = addRows(fitxa_.bancs()).binder();
    // CaixesBancs pairs the index of a box with its field; a pair added there is bound here
    // without further code.
    for (const CaixaBanc& c : CaixesBancs)
        binder.lliga(ui_.txtFields[c.index], QString::fromLatin1(c.camp));
    mostraEn(addRows(fitxa_.moviments()), ui_.grdMovis, columnesMoviments());
    // Kept because the heading of its last column changes with the entry, long after the binding.
    desglos_ = &mostraEn(addRows(fitxa_.desglos()), ui_.grdDesglos0, columnesDesglos());
    Binder& sumes = addRows(fitxa_.sumes()).binder();
    sumes.lliga(ui_.lblFields[0], "SumaImport", FormatEuros);
    sumes.lliga(ui_.lblFields[1], "SumaCorret", FormatEuros);
    // Whatever moves the current entry, a click in the grid or the search by general number,
    // reaches the breakdown through this signal.
    connect(&fitxa_.moviments(), &RowSet::mogut, this, &frmBancs::RefrescaDesglos);
}

void frmBancs::showEvent(QShowEvent* event)
{
    FinestraManteniment::showEvent(event);
    MaximitzaEnActivar(this);
}

qint64 frmBancs::codiMostrat() const
{
    const RowSet& rs = fitxa_.bancs();
    // 0 stands for no current account, as when the list is empty.
    return rs.teFila() ? rs.valor("Codi").toLongLong() : 0;
}

// The code never changes by hand; the order lists and the entries' actions
// wait while an account is edited.
void frmBancs::canviaMode(int mode)
{
    // The base goes first, so that the locks set here have the last word, and activaAccions asks
    // mode() rather than the argument.
    FinestraManteniment::canviaMode(mode);
    BloquejaControl(ui_.txtFields[0], true);
    for (QComboBox* ordre : ui_.cbOrdre)
        BloquejaControl(ordre, mode != ModeConsulta);
    activaAccions();
}

// An entry moves while it is not transferred to the general accounts.
void frmBancs::activaAccions()
{
    const RowSet& m = fitxa_.moviments();
    const bool navegant = mode() == ModeConsulta;
    // The row is tested before its value is read. The other two buttons depend on the mode alone,
    // since GeneraContrapartida checks for an entry itself and the search needs none.
    ui_.cmbMoviments[2]->setEnabled(navegant && m.teFila() &&
                                    ApuntSenseTraspassar(m.valor("Traspassat")));
    ui_.cmbMoviments[3]->setEnabled(navegant);
    ui_.cmbCercarNumGral->setEnabled(navegant);
}

// A new account has no entries yet, and while one is added no move of the
// accounts reads any.
void frmBancs::mostraRegistre()
{
    if (mode() != ModeAfegir && fitxa_.bancs().teFila()) RefrescaMoviments(codiMostrat());
}

void frmBancs::RefrescaMoviments(qint64 codiBanc)
{
    // Nothing is lost by leaving early while hidden: commutaMoviments calls this again as soon as
    // it has shown the panel.
    if (ui_.frameMovis->isHidden() || mode() == ModeAfegir) return;
    // The order is passed as a position in the list, so the items of the list and the orders
    // llegeixMoviments knows must stay in the same sequence.
    diuSiFalla(fitxa_.llegeixMoviments(codiBanc, ui_.cbOrdre[0]->currentIndex()));
    RefrescaDesglos();
}

void frmBancs::RefrescaDesglos()
{
    // Done even with the breakdown hidden, because whether an entry may move depends on the entry
    // and not on what is shown.
    activaAccions();
    const bool visible = fitxa_.desglosVisible();
    // The search button goes with the breakdown, as its last step places the line found in that
    // grid.
    for (QWidget* w : {static_cast<QWidget*>(ui_.grdDesglos0), ui_.frameSumatori,
                       static_cast<QWidget*>(ui_.cmbCercarNumGral)})
        w->setVisible(visible);
    diuSiFalla(fitxa_.segueixDesglos());
    // The grid may have no model. The heading is set after segueixDesglos, so that it names the
    // variant of the entry now current.
    if (RowSetModel* model = desglos_->model())
        model->setHeaderData(5, Qt::Horizontal, TitolColumna5(fitxa_.variant()));
}

FinestraManteniment::Desament frmBancs::comprova()
{
    // ValorsBanc joins the two steps: ComprovaBanc makes the values from the text of box 12, and
    // the function passed along takes them to save the current account.
    return desaValors<ValorsBanc>(
        ComprovaBanc(sessio().connexio(), {ui_.txtFields[12]->text()}),
        [this](const ValorsBanc& v) { return DesaBanc(sessio(), fitxa_.bancs(), v); });
}

// An account that entries name stays: another one would take its code, and
// its entries with it.
void frmBancs::onBorrar()
{
    RowSet& rs = fitxa_.bancs();
    if (!rs.teFila() || !potEscriure()) return;
    EsborraSiNoUsat(sessio(), rs, "Bancs", "Codi", ReferenciesBanc());
}

// The entry shown in the entries panel; nothing without one.
void frmBancs::onImprimir()
{
    if (!ui_.frameMovis->isHidden()) ImprimeixLiquidacio(sessio(), fitxa_.moviments(), this);
}
