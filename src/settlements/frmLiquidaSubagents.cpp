/*
 * Runs the window for sub-agent settlements on top of FinestraLiquidacio, which it shares its
 * header and line records with. The constructor builds the controls, binds the header, attaches
 * the grid and only then loads the data. Most header fields travel through the binder, but the
 * typed total and the sum of the lines bypass it and are written by mostraImports and OmpleTotals.
 * On saving, entrada collects the raw text and comprova has it checked before it is stored.
 */
#include "settlements/frmLiquidaSubagents.h"

#include "app/TriaLlista.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "db/Binder.h"
#include "db/Controls.h"
#include "masters/MestresFinestra.h"
#include "platform/Regional.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/CercaLiquidacions.h"
#include "settlements/LiniesSubAgent.h"
#include "settlements/PecesLiquidacio.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The look-ups of the account and the sub-agent, by button.
const CercaLlista CerquesSubAgents[2] = {
    CercaComptesFinancers,
    {"Select CodiSubAgent,Nombreu From SubAgents", "SubAgents", {}, "CodiSubAgent"},
};

// Static, so that the reference returned stays valid after the call.
const DisposicioLinies& disposicioSubAgents()
{
    static const DisposicioLinies d{ColumnesDetallSubAgent(), ColumnaVerificatSubAgent,
                                    ColumnesFixesSubAgent, &ColumnesImportSubAgent()};
    return d;
}

// A settlement goes with its lines, finalised or not.
const PassosLiquidacio LiquidacionsSubAgent{"LiquidaSub", FiltreSeleccio::LiquidacioSubAgents,
                                            FiltreCercaLiquidacionsSubAgents,
                                            EsborraLiniesLiquidacioSubAgent, false};

} // namespace

frmLiquidaSubagents::frmLiquidaSubagents(Sessio& sessio, QWidget* parent)
    : FinestraLiquidacio(sessio, LiquidacionsSubAgent, LiquidacionsSubAgents, parent)
    , ui_(ConstrueixControlsLiquidaSubagents(this, creaBarraEines(Imprimir)))
{
    setObjectName("frmLiquidaSubagents");
    setWindowTitle("Liquidación a subagentes");
    resize(1100, 700);
    lligaReals({ui_.txtFields[1]});
    lligaLinies(ui_.linies, {});
    lligaCapcalera(addRows(fitxa_.capcaleres()).binder());
    // The sum follows the grid's model: whenever the model is reset, OmpleTotals runs again, so
    // code that rereads the lines need not call it.
    const ModelLinies& linies = ui_.linies.graella->mostra(fitxa_.linies(), disposicioSubAgents());
    connect(&linies, &QAbstractItemModel::modelReset, this, &frmLiquidaSubagents::OmpleTotals);
    for (int i = 0; i < 2; ++i)
        connect(ui_.cmbNavega[i], &QPushButton::clicked, this, [this, i] { cerca(i); });
    for (QRadioButton* ver : ui_.linies.optVer)
        connect(ver, &QRadioButton::clicked, this, &frmLiquidaSubagents::CarregaCapcaleres);
    connectaAccionsLinies();

    canviaMode(ModeConsulta);
    AjustaColumnes();
    CarregaCapcaleres();
    OmpleTotals();
    sessio.filtre.preparaLiquidacions(sessio.rellotge.avui());
}

// The total is filled by hand: browsing shows a zero as a blank.
void frmLiquidaSubagents::lligaCapcalera(Binder& binder)
{
    // txtFields[1] and lblFields[1] are left out on purpose of this binding: they hold the typed
    // total and the lines' sum, which are not shown through the binder.
    binder.lliga(ui_.mtxtFields0, "DataApunt");
    binder.lliga(ui_.txtFields[0], "CodiBanc");
    binder.lliga(ui_.txtFields[2], "CodiCia");
    binder.lliga(ui_.lblFields[0], "NomBanc");
    binder.lliga(ui_.lblFields[2], "NomCia");
    binder.lliga(ui_.lblFields[5], "NumApunt");
}

void frmLiquidaSubagents::OmpleTotals()
{
    // Summed from the lines in the grid's model, the same figure comprovaTancament compares with
    // the typed total.
    ui_.lblFields[1]->setText(ui_.linies.graella->model()
                                  ->totals()
                                  .total(ImportNetSubAgent)
                                  .formata(ModelLinies::FormatImport));
}

void frmLiquidaSubagents::BloquejaCapcalera()
{
    // With no lines the account and sub-agent stay editable. The count comes from the lines last
    // read, so after adding some they have to be reread before this is called, as RecullLinies
    // does.
    if (fitxa_.linies().recordCount() == 0) return;
    ui_.linies.cmbFinalitzar->setEnabled(true);
    ui_.linies.cmbVerificar->setEnabled(true);
    BloquejaCodis(ui_.txtFields, ui_.cmbNavega);
}

void frmLiquidaSubagents::mostraImports(bool desada)
{
    // The stored total is tried only for a saved entry; if there is none, or it could not be
    // shown, the box is blanked.
    if (!desada || !mostraRealsDesats(ModelLinies::FormatImport)) posaReals({});
}

// A new settlement's: its account and sub-agent blank, and no lines.
void frmLiquidaSubagents::mostraEntrada(const ValorsLiquidacioSubAgent& v)
{
    ui_.mtxtFields0->setText(FormataData(v.DataApunt));
    ui_.txtFields[0]->clear();
    ui_.txtFields[2]->clear();
    posaReals({v.ImportApunt});
    // Label 1 is skipped because it holds the sum of the lines, which a new settlement shows as
    // zero and not as a blank.
    for (int i : {0, 2, 5})
        ui_.lblFields[i]->clear();
    ui_.lblFields[1]->setText(Import().formata(FormatEuros));
}

EntradaLiquidacioSubAgent frmLiquidaSubagents::entrada() const
{
    return {ui_.mtxtFields0->text(), ui_.txtFields[0]->text(), ui_.txtFields[1]->text(),
            ui_.txtFields[2]->text()};
}

void frmLiquidaSubagents::onAfegir()
{
    FinestraLinies::onAfegir();
    // The base may leave the window in another mode, so the boxes are overwritten only once add
    // mode has really been entered.
    if (mode() == ModeAfegir) mostraEntrada(NovaLiquidacioSubAgent(sessio().rellotge.avui()));
}

FinestraManteniment::Desament frmLiquidaSubagents::comprova()
{
    // The check turns the typed text into values, and the lambda stores those values without
    // reading the boxes again.
    return desaValors<ValorsLiquidacioSubAgent>(
        ComprovaLiquidacioSubAgent(sessio().connexio(), entrada()),
        [this](const ValorsLiquidacioSubAgent& v) {
            return DesaLiquidacioSubAgent(sessio(), fitxa_.capcaleres(), v);
        });
}

// Nothing is checked here: the save checks the account and the sub-agent.
void frmLiquidaSubagents::cerca(int boto)
{
    // The code box and the name label of a look-up share one index, so CaixesCerca serves for both
    // and has to keep the order of CerquesSubAgents.
    OmpleDeLlista(sessio(), CerquesSubAgents[boto], ui_.txtFields[CaixesCerca[boto]],
                  ui_.lblFields[CaixesCerca[boto]], this);
}
