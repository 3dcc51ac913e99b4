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

const DisposicioLinies& disposicioSubAgents()
{
    static const DisposicioLinies d{ColumnesDetallSubAgent(), ColumnaVerificatSubAgent,
                                    ColumnesFixesSubAgent, &ColumnesImportSubAgent()};
    return d;
}

Result<Import> totalApunt(const RowSet& rs)
{
    return LlegeixImport(rs.valor(CampsReals[0]));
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
    total_ = new ImportsTeclejats({ui_.txtFields[1]}, this);
    caixaDeCamp(CampsReals[0], ui_.txtFields[1]);
    lligaLinies(ui_.linies, {});
    lligaCapcalera(addRows(fitxa_.capcaleres()).binder());
    const ModelLinies& linies = ui_.linies.graella->mostra(fitxa_.linies(), disposicioSubAgents());
    connect(&linies, &QAbstractItemModel::modelReset, this, &frmLiquidaSubagents::MostraTotals);
    for (int i = 0; i < 2; ++i)
        connect(ui_.cmbNavega[i], &QPushButton::clicked, this, [this, i] { cerca(i); });
    for (QRadioButton* ver : ui_.linies.optVer)
        connect(ver, &QRadioButton::clicked, this, &frmLiquidaSubagents::CarregaCapcaleres);
    connectaAccionsLinies();

    canviaMode(ModeConsulta);
    AjustaColumnes();
    CarregaCapcaleres();
    MostraTotals();
    sessio.filtre.preparaLiquidacions(sessio.rellotge.avui());
}

// The total is filled by hand: browsing shows a zero as a blank.
void frmLiquidaSubagents::lligaCapcalera(Binder& binder)
{
    binder.lliga(ui_.mtxtFields0, "DataApunt");
    binder.lliga(ui_.txtFields[0], "CodiBanc");
    binder.lliga(ui_.txtFields[2], "CodiCia");
    binder.lliga(ui_.lblFields[0], "NomBanc");
    binder.lliga(ui_.lblFields[2], "NomCia");
    binder.lliga(ui_.lblFields[5], "NumApunt");
}

void frmLiquidaSubagents::MostraTotals()
{
    ui_.lblFields[1]->setText(ui_.linies.graella->model()
                                  ->totals()
                                  .total(ImportNetSubAgent)
                                  .formata(ModelLinies::FormatImport));
}

void frmLiquidaSubagents::ActivaAccionsDetall()
{
    if (fitxa_.linies().recordCount() == 0) return;
    ui_.linies.cmbFinalitzar->setEnabled(true);
    ui_.linies.cmbVerificar->setEnabled(true);
    BloquejaCodis(ui_.txtFields, ui_.cmbNavega);
}

void frmLiquidaSubagents::mostraImports(bool desada)
{
    QString total;
    if (desada)
        if (const Result<Import> t = totalApunt(fitxa_.capcaleres()); diuSiFalla(t))
            total = t->formata(ModelLinies::FormatImport);
    total_->posa(ui_.txtFields[1], total);
}

void frmLiquidaSubagents::mostraEntrada(const EntradaLiquidacioSubAgent& e)
{
    ui_.mtxtFields0->setText(e.DataApunt);
    ui_.txtFields[0]->setText(e.CodiBanc);
    ui_.txtFields[2]->setText(e.CodiCia);
    total_->posa(ui_.txtFields[1], e.ImportApunt);
    for (int i : {0, 2, 5})
        ui_.lblFields[i]->clear();
    ui_.lblFields[1]->setText(Import().formata(FormatEuros));
}

EntradaLiquidacioSubAgent frmLiquidaSubagents::entrada() const
{
    return {ui_.mtxtFields0->text(), ui_.txtFields[0]->text(), ui_.txtFields[1]->text(),
            ui_.txtFields[2]->text()};
}

// Being modified, a zero total shows as the amount the save reads back,
// before the edit begins: it is no change of the user's. A stored total that
// cannot be read is told and not edited, since the save would write over it.
void frmLiquidaSubagents::canviaMode(int mode)
{
    const RowSet& rs = fitxa_.capcaleres();
    if (mode == ModeModificar && this->mode() == ModeConsulta && rs.teFila()) {
        const Result<Import> total = totalApunt(rs);
        if (!diuSiFalla(total)) return;
        total_->posa(ui_.txtFields[1], total->formata(FormatEuros));
    }
    FinestraLinies::canviaMode(mode);
}

void frmLiquidaSubagents::onAfegir()
{
    FinestraLinies::onAfegir();
    if (mode() == ModeAfegir) mostraEntrada(NovaLiquidacioSubAgent(sessio().rellotge.avui()));
}

void frmLiquidaSubagents::onModificar()
{
    if (!LiquidacioModificable(sessio(), fitxa_.capcaleres())) return;
    FinestraLinies::onModificar();
    if (mode() == ModeModificar) ActivaAccionsDetall();
}

FinestraManteniment::Desament frmLiquidaSubagents::comprova()
{
    return desaValors<ValorsLiquidacioSubAgent>(
        ComprovaLiquidacioSubAgent(sessio().connexio(), entrada()),
        [this](const ValorsLiquidacioSubAgent& v) {
            return DesaLiquidacioSubAgent(sessio(), fitxa_.capcaleres(), v);
        });
}

// Nothing is checked here: the save checks the account and the sub-agent.
void frmLiquidaSubagents::cerca(int boto)
{
    OmpleDeLlista(sessio(), CerquesSubAgents[boto], ui_.txtFields[CaixesCerca[boto]],
                  ui_.lblFields[CaixesCerca[boto]], this);
}
