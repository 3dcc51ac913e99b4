// What the sub-agent settlement window does with the lines of the settlement
// being modified: gathering them, the marks, verification, deletion and
// double click it shares with the other line grids, and finalising.
#include "bordereaux/AccionsLinies.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"
#include "settlements/CapcaLiquidacio.h"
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
    ActivaAccionsDetall();
}

// The checks on what the window shows, the question, then the closing,
// which checks the stored lines again. A failure leaves the settlement open
// and the window modifying it.
void frmLiquidaSubagents::Finalitza()
{
    const RowSet& rs = fitxa_.capcaleres();
    if (mode() != ModeModificar || !rs.teFila()) return;
    const ModelLinies& linies = *ui_.linies.graella->model();
    if (!linies.totesVerificades()) {
        sessio().dialegs.error(MissatgeLiniesSubAgentNoVerificades);
        return;
    }
    const std::optional<Import> total = LlegeixReal(ui_.txtFields[1]->text());
    if (!total || !IgualsAlCentim(*total, linies.totals().total(ImportNetSubAgent))) {
        sessio().dialegs.error(MissatgeImportApuntDiferent);
        return;
    }
    if (!sessio().dialegs.pregunta(PreguntaFinalitzarLiquidacio, Dialegs::No) ||
        !accions_->potCanviar())
        return;
    const QVariant codiBanc = rs.valorOriginal("CodiBanc"), numApunt = rs.valorOriginal("NumApunt");
    if (DiuFinalitzacio(sessio(),
                        FinalitzaLiquidacioSubAgent(sessio(), codiBanc, numApunt, *total)))
        tornaANavegar(codiBanc, numApunt);
}
