/*
 * Works out the header's figures through the free functions of the same names and puts the results
 * in the contract window. Each public method follows one path: ask the database, report a failure
 * through avisa and stop, otherwise hand the figures to the controls. The bound figures go through
 * escriu, which keeps the row of capcalera_ and the control in step while editant_ says that the
 * header is being edited. RecalculaTotals ends in the placement summary when it has a new premium
 * total, because that summary depends on the premium.
 */
#include "FiguresCapcalera.h"

#include "contracts/ControlsCapcalera.h"
#include "contracts/GraficColocacio.h"
#include "contracts/PestanyesContracte.h"
#include "contracts/ResumColocacio.h"
#include "contracts/TotalsContracte.h"
#include "db/RowSet.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>

namespace {

QString text(Import i)
{
    return i.formata(FormatEuros);
}

QString percentatge(double x)
{
    return FormataNumero(x, FormatTaxa);
}

} // namespace

ControlsFigures ControlsFiguresCapcalera(const ControlsCapcalera& c)
{
    // The cast gives null when the control at that index is not a QLineEdit.
    const auto caixa = [&](int i) { return qobject_cast<QLineEdit*>(c.txtFields[i]); };
    auto* grafic = new GraficColocacio(c.picColoc);
    grafic->setObjectName("graficColoc");
    c.picColoc->layout()->addWidget(grafic);
    // Filled by position, so this order must follow the members of ControlsFigures: lblFields 0
    // lands in sinistres, 1 in colocat, 8 in importCorretatge. Labels swapped here would still
    // compile and show each other's figures.
    return {caixa(3),        caixa(13),       caixa(18),       caixa(99),
            c.lblFields[0],  c.lblFields[1],  c.lblFields[8],  c.lblFields[12],
            c.lblFields[13], c.lblFields[14], c.lblFields[22], c.lblFields[23],
            c.lblFields[25], c.lblFields[26], c.lblFields[27], grafic};
}

FiguresCapcalera::FiguresCapcalera(Sessio& sessio, RowSet& capcalera,
                                   const ControlsFigures& controls, std::function<bool()> editant)
    : sessio_(sessio)
    , capcalera_(capcalera)
    , c_(controls)
    , editant_(std::move(editant))
{
}

void FiguresCapcalera::CalculaResumColocacio(const QString& codi, const QVariant& ordre,
                                             const QVariant& prima)
{
    const Result<Import> primaLlegida = PrimaDe(prima);
    if (!primaLlegida) return avisa(primaLlegida.failure().message());
    const Result<ResumColocacio> r =
        ::CalculaResumColocacio(sessio_.connexio(), codi, OrdreDe(ordre), *primaLlegida);
    if (!r) return avisa(r.failure().message());
    // The pie is drawn before the editing check, so that it also follows the contract while the
    // header is only being looked at.
    if (c_.grafic) c_.grafic->dibuixa(r->porcions);
    if (!editant_()) return;
    escriu(c_.colocat, "Colocat", r->Colocat, percentatge(r->Colocat));
    escriu(c_.importCorretatge, "ImportCorretatge", r->ImportCorretatge.variant(),
           text(r->ImportCorretatge));
    escriu(c_.corretatge, "Corretatge", r->Corretatge, percentatge(r->Corretatge));
    escriu(c_.comisioCedent, "ComisioCedent", r->ComisioCedent, percentatge(r->ComisioCedent));
    escriu(c_.comisioDovrel, "ComisioDovrel", r->ComisioDovrel, percentatge(r->ComisioDovrel));
    // This figure has no field in the header's row, so it is set directly instead of through
    // escriu.
    if (c_.primaOrdre) c_.primaOrdre->setText(text(r->PrimaOrdre));
}

void FiguresCapcalera::RecalculaTotals()
{
    const Result<TotalsContracte> t = ::RecalculaTotals(sessio_.connexio(), c_.codi->text());
    if (!t) return avisa(t.failure().message());
    if (t->SumaAsseguradaImport)
        escriu(c_.sumaAssegurada, "SumaAsseguradaImport", t->SumaAsseguradaImport->variant(),
               text(*t->SumaAsseguradaImport));
    escriu(c_.sinistres, "SumaSinistres", t->SumaSinistres.variant(), text(t->SumaSinistres));
    escriu(c_.reserves, "SumaReserves", t->SumaReserves.variant(), text(t->SumaReserves));
    escriu(c_.diferenciaPS, "DiferenciaPS", t->DiferenciaPS.variant(), text(t->DiferenciaPS));
    escriu(c_.diferenciaPSR, "DiferenciaPSR", t->DiferenciaPSR.variant(), text(t->DiferenciaPSR));
    // Without a premium total the summary's input has not changed, and both the premium box and
    // the summary stay as they are.
    if (!t->PrimaTotal) return;
    escriu(c_.prima, "PrimaTotal", t->PrimaTotal->variant(), text(*t->PrimaTotal));
    // The premium goes on as the computed value, not as the text just written in the box, so no
    // formatted amount has to be read back. The order has no new value here and is taken from its
    // box.
    CalculaResumColocacio(c_.codi->text(), c_.ordre->text(), t->PrimaTotal->variant());
}

void FiguresCapcalera::ComprovaPPWVencit(const QString& codi, int diesPagament)
{
    const Result<bool> vencit =
        ::ComprovaPPWVencit(sessio_.connexio(), sessio_.rellotge, codi, diesPagament);
    if (!vencit) return avisa(vencit.failure().message());
    c_.vencut->setVisible(*vencit);
}

// A bound figure: while editing, the row holds the value, to be stored with
// the header; the control shows it.
void FiguresCapcalera::escriu(QWidget* control, const QString& camp, const QVariant& valor,
                              const QString& text)
{
    // The row comes first: when it refuses the value, the user is told and the control keeps its
    // old text, so the two do not differ.
    if (editant_() && !capcalera_.setValor(camp, valor)) return avisa(capcalera_.error());
    if (auto* etiqueta = qobject_cast<QLabel*>(control))
        etiqueta->setText(text);
    else if (auto* caixa = qobject_cast<QLineEdit*>(control))
        caixa->setText(text);
}

void FiguresCapcalera::avisa(const QString& error)
{
    sessio_.dialegs.missatge(error, Dialegs::Icona::Error);
}
