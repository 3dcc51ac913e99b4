// The record commands of the code-table window: add, modify, save, cancel,
// delete, search and list.

#include "frmTaulesAuxiliars.h"

#include "app/frmCercar.h"
#include "app/frmLlista.h"
#include "db/Binder.h"
#include "db/Controls.h"
#include "foundation/Registres.h"
#include "masters/GravacioPantalla.h"
#include "masters/GuardesEsborrat.h"
#include "platform/Dialegs.h"

#include <QCheckBox>
#include <QLineEdit>

void frmTaulesAuxiliars::onAfegir()
{
    if (!def_ || AltesBaixesBloquejades || !iniciaAlta()) return;
    preparaAlta();
    AltaEnCurs = true;
}

// What a new row starts with besides its defaults: the first item of every
// list and the first entry of every required look-up, written unless changed,
// and every check box cleared.
void frmTaulesAuxiliars::preparaAlta()
{
    for (const CampPantalla* camp : def_->controls(TipusControl::Llista)) {
        controls_.comboCombos[camp->index]->setCurrentIndex(0);
        binder()->marcaCanviat(controls_.comboCombos[camp->index]);
    }
    for (const CampPantalla* camp : def_->controls(TipusControl::DataCombo)) {
        if (camp->Obligatori > 0) {
            controls_.dataCombos[camp->index]->setCurrentIndex(0);
            binder()->marcaCanviat(controls_.dataCombos[camp->index]);
        }
    }
    for (const CampPantalla* camp : def_->controls(TipusControl::Check)) {
        controls_.chkChecks[camp->index]->setChecked(false);
        binder()->marcaCanviat(controls_.chkChecks[camp->index]);
    }
}

void frmTaulesAuxiliars::onModificar()
{
    if (!def_ || !potEscriure() || !dades()->teFila()) return;
    canviaMode(ModeModificar);
    // The key of a stored row is not changed here.
    for (int k = 0; k < 3; ++k)
        if (const CampPantalla* camp = def_->controlClau(k))
            BloquejaControl(controls_.control(*camp), true);
    AltaEnCurs = false;
}

// The screen's rules on what the boxes hold, once they are written into the
// row: the rule of each text box (and its automatic number), the masked boxes
// written, and the key of a new row free.
bool frmTaulesAuxiliars::valida()
{
    if (!def_) return false;
    GravacioPantalla g(sessio().connexio(), *dades());
    if (!comprovaTexts(g) || !escriuMascares(g)) return false;
    return !AltaEnCurs || diuSiFalla(g.clauLliure(dades()->sql(), clausTeclejades()));
}

Result<> frmTaulesAuxiliars::desa()
{
    if (Result<> marcat = GravacioPantalla(sessio().connexio(), *dades()).marcaModificat(); !marcat)
        return marcat;
    if (dades()->update()) return {};
    return Failure("No se puede añádir el registro\r\n" + dades()->error());
}

bool frmTaulesAuxiliars::comprovaTexts(GravacioPantalla& g)
{
    for (const CampPantalla* camp : def_->controls(TipusControl::Text)) {
        QLineEdit* box = controls_.txtTexts[camp->index];
        QString text = box->text();
        if (!diuSiFalla(g.comprovaText(text, QString::number(camp->Obligatori), camp->NomCamp))) {
            box->setFocus();
            return false;
        }
        if (text != box->text()) { // the automatic number
            box->setText(text);
            binder()->marcaCanviat(box);
        }
    }
    return true;
}

bool frmTaulesAuxiliars::escriuMascares(GravacioPantalla& g)
{
    for (const CampPantalla* camp : def_->controls(TipusControl::Mascara)) {
        CampData* box = controls_.mtxtTexts[camp->index];
        if (!diuSiFalla(g.escriuMascara(box->text(), camp->Obligatori, camp->NomCamp))) {
            box->setFocus();
            return false;
        }
    }
    return true;
}

// The key of the row being added as its controls hold it; the first key is
// taken from the row when no control holds it.
QList<ValorClau> frmTaulesAuxiliars::clausTeclejades() const
{
    QList<ValorClau> claus;
    for (int k = 0; k < 3; ++k) {
        const CampPantalla* camp = def_->controlClau(k);
        if (camp)
            claus.append({def_->NomClau[k], valorControl(*camp)});
        else if (k == 0)
            claus.append({def_->NomClau[0], dades()->valor(def_->NomClau[0])});
    }
    return claus;
}

QVariant frmTaulesAuxiliars::valorControl(const CampPantalla& camp) const
{
    switch (camp.tipus) {
    case TipusControl::Text:
        return controls_.txtTexts[camp.index]->text();
    case TipusControl::Llista:
        return controls_.comboCombos[camp.index]->currentText();
    case TipusControl::DataCombo:
        return controls_.dataCombos[camp.index]->valor();
    case TipusControl::Mascara:
        return controls_.mtxtTexts[camp.index]->text();
    default:
        return {};
    }
}

void frmTaulesAuxiliars::onSortir()
{
    RowSet* rs = dades();
    if (navegant() || !rs) {
        close();
        return;
    }
    cancelaEdicio();
    DescartaCanvis(this);
    rs->move(0); // shows the row again, masked boxes and grid included
    canviaMode(ModeConsulta);
}

void frmTaulesAuxiliars::onBorrar()
{
    RowSet* rs = dades();
    if (!def_ || AltesBaixesBloquejades || !rs->teFila() || !potEscriure()) return;
    if (!diuSiFalla(GuardesEsborrat(sessio().connexio(), CodiPantalla).permet(*rs))) return;
    // The re-read after the delete shows nothing by itself: the row now
    // current is shown whole, so that no box keeps the deleted row's value.
    if (EsborraAmbConfirmacio(*rs, sessio().dialegs)) rs->move(0);
}

void frmTaulesAuxiliars::onCercar()
{
    if (dades() && !CampCercar.trimmed().isEmpty())
        frmCercar::mostra(sessio(), *dades(), CampCercar, this, false);
}

void frmTaulesAuxiliars::onLlista()
{
    if (!def_) return;
    QStringList claus;
    for (const QString& nom : def_->NomClau)
        if (!nom.isEmpty()) claus << nom;
    frmLlista::mostra(sessio(), CodiPantalla, dades(), claus, Filtre, {}, this);
}
