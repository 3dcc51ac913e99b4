// What the sub-agent settlement window does with the lines of the settlement
// being modified: gathering them, the marks, verification, deletion and
// double click it shares with the other line grids, and finalising.
#include "bordereaux/AccionsLinies.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "settlements/FinalitzacioLiquidacio.h"
#include "settlements/LiniesSubAgent.h"
#include "settlements/PecesLiquidacio.h"
#include "settlements/RecollidaSubAgent.h"
#include "settlements/frmFiltreCandidatsCobraments.h"
#include "settlements/frmLiquidaSubagents.h"

#include <QLineEdit>
#include <QPushButton>

void frmLiquidaSubagents::connectaAccionsLinies()
{
    accions_ = new AccionsLinies(
        *this,
        {ui_.linies.graella, nullptr, nullptr, ui_.linies.cmbVerificar, ui_.linies.cmbBorrarAux0},
        {Area::Liquidacions, ColumnaNumeroLinies, PreguntaEsborrarLinies},
        [this] { return fitxa_.liniesCapcalera(); },
        [this] { diuSiFalla(fitxa_.llegeixLinies()); });
    connect(ui_.linies.cmbAfegirAux0, &QPushButton::clicked, this,
            &frmLiquidaSubagents::RecullLinies);
    connect(ui_.linies.cmbFinalitzar, &QPushButton::clicked, this, &frmLiquidaSubagents::Finalitza);
}

// The candidates are those of the stored settlement's sub-agent.
void frmLiquidaSubagents::RecullLinies()
{
    const RowSet& rs = fitxa_.capcaleres();
    if (!accions_->potCanviar() || !rs.teFila()) return;
    sessio().filtre.ModeFiltreLiq = FiltreSeleccio::LiquidacioSubAgents;
    if (!frmFiltreCandidatsCobraments(sessio(), this).mostra()) return;
    DiuRecollida(sessio(), RecullLiniesSubAgent(sessio(), LiquidacioSubAgentDeCapcalera(rs),
                                                sessio().filtre));
    diuSiFalla(fitxa_.llegeixLinies());
    BloquejaCapcalera();
}

// On what the window shows; the closing checks the stored lines again.
Result<FinestraLiquidacio::Tancament> frmLiquidaSubagents::comprovaTancament()
{
    const ModelLinies& linies = *ui_.linies.graella->model();
    if (!linies.totesVerificades()) return Failure::refusos({MissatgeLiniesSubAgentNoVerificades});
    const Result<QList<Import>> reals = realsTeclejats();
    if (!reals) return reals.failure();
    const Import total = reals->first();
    if (Result<> sumat = ComprovaTotalSubAgent(total, linies.totals().total(ImportNetSubAgent));
        !sumat)
        return sumat.failure();
    return Tancament([this, total](const QVariant& codiBanc, const QVariant& numApunt) {
        return FinalitzaLiquidacioSubAgent(sessio(), codiBanc, numApunt, total);
    });
}
