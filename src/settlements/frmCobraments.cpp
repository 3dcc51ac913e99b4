/*
 * Runs the window where settlements to companies are entered, filled with lines and compared with
 * the money actually moved. The constructor binds the header fields and the line grid to the
 * record sets of fitxa_, and each reset of the grid's model recomputes the totals. A save passes
 * the screen's texts through ComprovaLiquidacio and stores the values it returns. Gathering lines
 * works from the stored header and the session's selection, which the candidates dialog shares,
 * then reads the lines again and locks the fields they depend on.
 */
#include "settlements/frmCobraments.h"

#include "app/Finestres.h"
#include "app/TriaLlista.h"
#include "bordereaux/DialegFiltre.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "db/Binder.h"
#include "db/Controls.h"
#include "db/Dialecte.h"
#include "masters/MestresFinestra.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"
#include "settlements/CercaLiquidacions.h"
#include "settlements/LiniesLiquidacio.h"
#include "settlements/PecesLiquidacio.h"
#include "settlements/RecollidaLiquidacio.h"
#include "settlements/frmFiltreCandidatsCobraments.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The look-ups of the account and the company, by button.
const CercaLlista Cerques[2] = {
    CercaComptesFinancers,
    {"Select CodiCompanyia,Nombreu From Companyies", "Companyies", {}, "CodiCompanyia"},
};

// Built at the first call and kept for the whole run. It holds the address of what
// ColumnesImportLiquidacio returns, so that object has to live as long.
const DisposicioLinies& disposicio()
{
    static const DisposicioLinies d{ColumnesDetall(), ColumnaVerificatDetall, ColumnesFixesDetall,
                                    &ColumnesImportLiquidacio()};
    return d;
}

// The label's own palette is copied and only its text colour replaced, so its other colours stay
// as they were.
void pinta(QLabel* etiqueta, const QColor& color)
{
    QPalette p = etiqueta->palette();
    p.setColor(QPalette::WindowText, color);
    etiqueta->setPalette(p);
}

const PassosLiquidacio Cobraments{"LiquidaCia", FiltreSeleccio::LiquidacioCompanyies,
                                  FiltreCercaLiquidacions, EsborraLiniesLiquidacio, true};

} // namespace

// The base window is constructed before ui_, which needs it: the tool bar handed to the controls
// is made by a method called on this window.
frmCobraments::frmCobraments(Sessio& sessio, QWidget* parent)
    : FinestraLiquidacio(sessio, Cobraments, LiquidacionsCompanyies, parent)
    , ui_(ConstrueixControlsCobraments(this, creaBarraEines(Imprimir)))
{
    setObjectName("frmCobraments");
    setWindowTitle("Liquidación a compañías");
    resize(1100, 760);
    lligaReals(
        {ui_.txtFields[CaixesReal[0]], ui_.txtFields[CaixesReal[1]], ui_.txtFields[CaixesReal[2]]});
    lligaLinies(ui_.linies, {ui_.comboFields0});
    lligaCapcalera(addRows(fitxa_.capcaleres()).binder());
    const ModelLinies& linies = ui_.linies.graella->mostra(fitxa_.linies(), disposicio());
    // Reading the lines again resets the model, so the totals follow without each caller asking
    // for them.
    connect(&linies, &QAbstractItemModel::modelReset, this, &frmCobraments::OmpleTotals);
    for (int i = 0; i < 2; ++i)
        connect(ui_.cmbNavega[i], &QPushButton::clicked, this, [this, i] { cerca(i); });
    for (QRadioButton* ver : ui_.linies.optVer)
        connect(ver, &QRadioButton::clicked, this, &frmCobraments::CarregaCapcaleres);
    connect(ui_.comboFields0, &QComboBox::currentIndexChanged, this,
            [this](int ordre) { diuSiFalla(fitxa_.ordena(ordre)); });
    connect(ui_.linies.cmbAfegirAux0, &QPushButton::clicked, this, &frmCobraments::RecullLinies);
    connectaAccionsLinies();

    // The mode is set before the headers load, once all the controls are bound and connected.
    canviaMode(ModeConsulta);
    AjustaColumnes();
    CarregaCapcaleres();
    sessio.filtre.preparaLiquidacions(sessio.rellotge.avui());
}

// The totals are amounts the window shows itself: a total with no value
// shows as zero, as a new entry offers it.
void frmCobraments::lligaCapcalera(Binder& binder)
{
    binder.lliga(ui_.mtxtFields0, "DataApunt");
    binder.lliga(ui_.txtFields[0], "CodiBanc");
    binder.lliga(ui_.txtFields[2], "CodiCia");
    binder.lliga(ui_.txtFields5, "Observacions");
    binder.lligaOpcions({ui_.optLiq[0], ui_.optLiq[1], ui_.optLiq[2]}, "TipusLiquidacio",
                        {Standard, CompteCorrentCedent, CompteCorrentReasseguradora}, Standard);
    binder.lliga(ui_.lblFields[0], "NomBanc");
    binder.lliga(ui_.lblFields[2], "NomCia");
    binder.lliga(ui_.lblFields[5], "NumApunt");
}

// The type on screen decides the total, not the one stored; the colours
// compare the texts as they show.
void frmCobraments::OmpleTotals()
{
    const Registres r = RegistresDetall(ui_.linies.graella->model()->totals(), tipusTriat());
    // The order matters: SumesRegistres and CaixesReal are walked with the same index, so each sum
    // lands in its own label and is compared with its own box.
    const Import sumes[3] = {r.total, r.retencio, r.corretatge};
    for (int i = 0; i < 3; ++i) {
        QLabel* etiqueta = ui_.lblFields[SumesRegistres[i]];
        etiqueta->setText(sumes[i].formata(FormatEuros));
        const bool igual = etiqueta->text() == ui_.txtFields[CaixesReal[i]]->text();
        pinta(etiqueta, igual ? QColor(Qt::black) : QColor(Qt::red));
    }
}

// The position of the checked button is itself the type: the third one checked gives 2. The order
// of optLiq therefore has to agree with the values bound in lligaCapcalera, and mostraEntrada
// relies on the same match the other way round. With none checked the type is Standard.
int frmCobraments::tipusTriat() const
{
    for (int i = 0; i < 3; ++i)
        if (ui_.optLiq[i]->isChecked()) return i;
    return Standard;
}

void frmCobraments::BloquejaCapcalera()
{
    // An entry without lines keeps its account, company and type open to change. Once it has lines
    // those are locked, since the lines were gathered for them, and finalising and verifying
    // become available.
    if (fitxa_.linies().recordCount() == 0) return;
    ui_.linies.cmbFinalitzar->setEnabled(true);
    ui_.linies.cmbVerificar->setEnabled(true);
    BloquejaCodis(ui_.txtFields, ui_.cmbNavega);
    for (QRadioButton* tipus : ui_.optLiq)
        tipus->setEnabled(false);
}

// With no entry to show, nothing of the last one stays on screen, and its
// totals show as zero.
void frmCobraments::mostraImports(bool)
{
    if (!mostraRealsDesats()) posaReals({});
    OmpleTotals();
}

// A new entry's: its account, company and observations blank.
void frmCobraments::mostraEntrada(const ValorsLiquidacio& v)
{
    ui_.mtxtFields0->setText(FormataData(v.DataApunt));
    ui_.txtFields[0]->clear();
    ui_.txtFields[2]->clear();
    posaReals({v.ImportApunt, v.RetencioApunt, v.CorretatgeApunt});
    ui_.txtFields5->clear();
    ui_.optLiq[v.TipusLiquidacio]->setChecked(true);
}

EntradaLiquidacio frmCobraments::entrada() const
{
    // The texts go out as typed, amounts and date included; turning them into values is left to
    // ComprovaLiquidacio.
    auto text = [this](int i) { return ui_.txtFields[i]->text(); };
    EntradaLiquidacio e;
    e.DataApunt = ui_.mtxtFields0->text();
    e.CodiBanc = text(0);
    e.CodiCia = text(2);
    e.ImportApunt = text(1);
    e.RetencioApunt = text(3);
    e.CorretatgeApunt = text(4);
    e.Observacions = ui_.txtFields5->toPlainText();
    e.TipusLiquidacio = tipusTriat();
    return e;
}

void frmCobraments::onAfegir()
{
    FinestraLinies::onAfegir();
    // The base class may not have entered the adding mode; the entry on screen is then left
    // untouched.
    if (mode() != ModeAfegir) return;
    mostraEntrada(NovaLiquidacio(sessio().rellotge.avui()));
    // The sums of no lines, against the zero totals just shown.
    OmpleTotals();
}

FinestraManteniment::Desament frmCobraments::comprova()
{
    return desaValors<ValorsLiquidacio>(ComprovaLiquidacio(sessio().connexio(), entrada()),
                                        [this](const ValorsLiquidacio& v) {
                                            // Receives the checked values, not the texts on
                                            // screen.
                                            return DesaLiquidacio(sessio(), fitxa_.capcaleres(), v);
                                        });
}

// The candidates are those of the stored entry. The account and company stay
// locked from the click on, even when the dialog is cancelled, until the mode
// changes.
void frmCobraments::RecullLinies()
{
    const RowSet& rs = fitxa_.capcaleres();
    if (mode() != ModeModificar || !rs.teFila() || !potEscriure()) return;
    BloquejaCodis(ui_.txtFields, ui_.cmbNavega);
    // The codes come from the stored row but the settlement type from the buttons, as in
    // OmpleTotals.
    const LiquidacioRecollida entrada = LiquidacioDeCapcalera(rs, tipusTriat());
    // Tested before the selection is touched, so a kind of company that cannot be gathered leaves
    // the session's filter as it was.
    if (!TipusRecull(entrada.TipusCia)) {
        sessio().dialegs.error(MissatgeTipusNoRecull);
        return;
    }
    // A reference, not a copy: what the dialog writes to the session's selection is what the
    // gathering below reads. The mode and the kind of company are set before the dialog opens, and
    // stay set if it is cancelled.
    FiltreSeleccio& filtre = sessio().filtre;
    filtre.ModeFiltreLiq = FiltreSeleccio::LiquidacioCompanyies;
    filtre.FiltreTipusCia = entrada.TipusCia;
    if (!frmFiltreCandidatsCobraments(sessio(), this).mostra()) return;
    DiuRecollida(sessio(), RecullLiniesLiquidacio(sessio(), entrada, filtre));
    // Has to come before the lock below, which counts the lines just read: after a first gathering
    // of 3 lines, the old count of 0 would leave the settlement type open.
    diuSiFalla(fitxa_.llegeixLinies());
    BloquejaCapcalera();
}

// Nothing is checked here: the save checks the account, the company and its kind.
void frmCobraments::cerca(int boto)
{
    // Gathering works from the stored entry, which a code picked here may no longer match, so its
    // button goes off first, even if the list is then closed without a choice.
    ui_.linies.cmbAfegirAux0->setEnabled(false);
    OmpleDeLlista(sessio(), Cerques[boto], ui_.txtFields[CaixesCerca[boto]],
                  ui_.lblFields[CaixesCerca[boto]], this);
}
