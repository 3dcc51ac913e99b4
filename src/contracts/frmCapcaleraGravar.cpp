// The contract window's save of the header.
#include "frmCapcalera.h"

#include "db/Binder.h"
#include "db/Controls.h"
#include "foundation/Historic.h"
#include "platform/Dialegs.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QString text(const QWidget* caixa)
{
    return static_cast<const QLineEdit*>(caixa)->text();
}

} // namespace

EntradaCapcalera frmCapcalera::entrada() const
{
    const auto caixa = [this](int i) { return text(ui_.txtFields[i]); };
    const auto mascara = [this](int i) { return ui_.mtxtFields[i]->text(); };
    return {.origen = caixa(1),
            .ram = caixa(2),
            .any = caixa(4),
            .tram = caixa(0),
            .cedent = caixa(5),
            .productor = caixa(8),
            .moneda = caixa(12),
            .dataEfecte = mascara(0),
            .dataVenciment = mascara(1),
            .horaEfecte = mascara(2),
            .horaVenciment = mascara(3),
            .ordre = caixa(13),
            .primaTotal = caixa(18),
            .capitalTotal = caixa(21),
            .gestor = caixa(11),
            .clausulaPagament = caixa(16)};
}

// Every check is told, in order, even where a box's text is no value of its
// column: the boxes are written into the row only once they all pass.
bool frmCapcalera::revisa()
{
    const Result<RevisioCapcalera> r = GravacioCapcalera(sessio().connexio()).revisa(entrada());
    if (!r) {
        sessio().dialegs.error(r.failure().message());
        return false;
    }
    for (const auto& [camp, valor] : r->noms)
        if (!diuSiFalla(posaCopia(camp, valor))) return false;
    for (const QString& error : r->errors)
        sessio().dialegs.error(error);
    return r->errors.isEmpty();
}

// A master's name or country: shown in its label and stored with the header.
Result<> frmCapcalera::posaCopia(const QString& camp, const QVariant& valor)
{
    if (auto* etiqueta = qobject_cast<QLabel*>(binder()->control(camp)))
        etiqueta->setText(valor.toString());
    return fitxa_.capcaleres().setValors({{camp, valor}});
}

// A changed code of a stored contract is checked here, before the save starts;
// a new contract's code waits for its risk number, drawn inside the save.
bool frmCapcalera::valida()
{
    if (!diuSiFalla(posaDerivats())) return false;
    if (ContracteNou_) return true;
    Notices avisos;
    const Result<QString> codi =
        GravacioCapcalera(sessio().connexio()).numera(fitxa_.capcaleres(), false, avisos);
    sessio().dialegs.mostra(avisos);
    if (!codi) {
        sessio().dialegs.error(codi.failure().message());
        return false;
    }
    static_cast<QLineEdit*>(ui_.txtFields[3])->setText(*codi);
    return true;
}

Result<> frmCapcalera::posaDerivats()
{
    RowSet& fila = fitxa_.capcaleres();
    QList<QPair<QString, QVariant>> valors;
    for (const auto& [caixa, camp] : {std::pair{0, "DataEfecte"}, std::pair{1, "DataVenciment"}})
        valors.append({camp, static_cast<CampData*>(ui_.mtxtFields[caixa])->data()});
    for (const auto& [caixa, camp] : {std::pair{2, "HoraEfecte"}, std::pair{3, "HoraVenciment"}})
        valors.append({camp, ui_.mtxtFields[caixa]->text().trimmed()});
    valors.append({"TeSubAgents", ui_.lblFields[24]->isHidden() ? 0 : -1});
    if (const std::optional<QString> suma =
            SumaAssegurada(fila.valor("Tipus").toString(), fila.valor("SumaAsseguradaImport"),
                           fila.valor("LimitCobertura"), fila.valor("LimitInferior")))
        valors.append({"SumaAssegurada", *suma});
    valors.append({"TipusLiquidacio", ui_.optLiq[1]->isChecked()   ? 1
                                      : ui_.optLiq[2]->isChecked() ? 2
                                                                   : 0});
    return fila.setValors(valors);
}

// Inside the save's transaction: the risk number and the header land together.
Result<> frmCapcalera::desa()
{
    RowSet& capcalera = fitxa_.capcaleres();
    if (ContracteNou_) {
        Notices avisos;
        const Result<QString> codi =
            GravacioCapcalera(sessio().connexio()).numera(capcalera, true, avisos);
        sessio().dialegs.mostra(avisos);
        if (!codi) return codi.failure();
    }
    return GravaAmbHistoric(sessio(), capcalera, "CapcaComu");
}
