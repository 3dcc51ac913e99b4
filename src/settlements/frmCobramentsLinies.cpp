// What the settlement window does with the lines of the entry being modified:
// the marks, verification, deletion and double click it shares with the
// bordereau window, and finalising.
#include "bordereaux/AccionsLinies.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "platform/Dialegs.h"
#include "settlements/FinalitzacioLiquidacio.h"
#include "settlements/PecesLiquidacio.h"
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

// The three "Real" boxes as the save reads them; the first that holds no
// number is told with the save's message.
std::optional<Registres> frmCobraments::llegeixReals()
{
    Import reals[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<Import> real = LlegeixReal(ui_.txtFields[CaixesReal[i]]->text());
        if (!real) {
            sessio().dialegs.error(ErrorsReals[i]);
            return std::nullopt;
        }
        reals[i] = *real;
    }
    return Registres{reals[0], reals[1], reals[2]};
}

// The checks on what the window shows, the question, then the posting, which
// checks the stored lines again. A failure leaves the entry open and the
// window modifying it.
void frmCobraments::Finalitza()
{
    const RowSet& rs = fitxa_.capcaleres();
    if (mode() != ModeModificar || !rs.teFila()) return;
    const ModelLinies& linies = *ui_.linies.graella->model();
    if (!linies.totesVerificades()) {
        sessio().dialegs.error(MissatgeLiniesNoVerificades);
        return;
    }
    const std::optional<Registres> reals = llegeixReals();
    if (!reals) return;
    const Registres registres = RegistresDetall(linies.totals(), tipusTriat());
    if (const QString error = ErrorTolerancia(*reals, registres); !error.isEmpty()) {
        sessio().dialegs.error(error);
        return;
    }
    if (!sessio().dialegs.pregunta(PreguntaFinalitzarLiquidacio, Dialegs::No) ||
        !accions_->potCanviar())
        return;
    const TancamentLiquidacio t{rs.valorOriginal("CodiBanc"), rs.valorOriginal("NumApunt"),
                                tipusTriat(), *reals, ui_.txtFields5->toPlainText()};
    if (DiuFinalitzacio(sessio(), FinalitzaLiquidacio(sessio(), t)))
        tornaANavegar(t.CodiBanc, t.NumApunt);
}
