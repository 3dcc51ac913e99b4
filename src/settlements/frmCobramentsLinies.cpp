// What the settlement window does with the lines of the entry being modified:
// the marks, verification, deletion and double click it shares with the
// bordereau window, and finalising.
#include "bordereaux/AccionsLinies.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/FinalitzacioLiquidacio.h"
#include "settlements/frmCobraments.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

void frmCobraments::connectaAccionsLinies()
{
    accions_ = new AccionsLinies(
        *this,
        {ui_.linies.graella, ui_.linies.cmbSelTots0, ui_.linies.cmbSelCap0, ui_.linies.cmbVerificar,
         ui_.linies.cmbBorrarAux0},
        {Area::Liquidacions, ColumnaNumeroLinies, PreguntaEsborrarLinies},
        [this] { return fitxa_.liniesCapcalera(); },
        [this] { diuSiFalla(fitxa_.llegeixLinies()); });
    connect(ui_.linies.cmbFinalitzar, &QPushButton::clicked, this, &frmCobraments::Finalitza);
}

// On what the window shows; the posting checks the stored lines again.
Result<FinestraLiquidacio::Tancament> frmCobraments::comprovaTancament()
{
    const ModelLinies& linies = *ui_.linies.graella->model();
    if (!linies.totesVerificades()) return Failure::refusos({MissatgeLiniesNoVerificades});
    const Result<QList<Import>> teclejats = realsTeclejats();
    if (!teclejats) return teclejats.failure();
    const Registres reals{(*teclejats)[0], (*teclejats)[1], (*teclejats)[2]};
    const Registres registres = RegistresDetall(linies.totals(), tipusTriat());
    if (Result<> tolerats = ComprovaTolerancia(reals, registres); !tolerats)
        return tolerats.failure();
    return Tancament([this, reals, tipus = tipusTriat(),
                      observacions = ui_.txtFields5->toPlainText()](const QVariant& codiBanc,
                                                                    const QVariant& numApunt) {
        return FinalitzaLiquidacio(sessio(), {codiBanc, numApunt, tipus, reals, observacions});
    });
}
