/*
 * Fills the Finestres registry with the placement windows. Those registered by name are created
 * and returned to the registry, while those registered by an opening structure are run modally, so
 * the call lasts until the window closes.
 */
#include "FinestresColocacio.h"

#include "app/Finestres.h"
#include "foundation/Sessio.h"
#include "placement/Calculadores.h"
#include "placement/Colocacio.h"
#include "placement/SubAgentsComu.h"
#include "placement/frmCalculDiferencies.h"
#include "placement/frmColocacio.h"
#include "placement/frmProfit.h"
#include "placement/frmProrrata.h"
#include "placement/frmSubAgents.h"
#include "platform/Dialegs.h"

void RegistraFinestresColocacio()
{
    Finestres::registra("frmProrrata",
                        [](Sessio& s, QWidget* pare) { return new frmProrrata(s, pare); });
    Finestres::registra("frmProfit",
                        [](Sessio& s, QWidget* pare) { return new frmProfit(s.dialegs, pare); });
    Finestres::registra("frmCalculDiferencies", [](Sessio& s, QWidget* pare) {
        return new frmCalculDiferencies(s.dialegs, pare);
    });
    // The window lives on the stack for the length of exec; the opening's type alone selects it,
    // and its contents are not read.
    Finestres::registra<OberturaProrrata>(
        [](Sessio& s, QWidget* pare, const OberturaProrrata&) { frmProrrata(s, pare).exec(); });
    Finestres::registra<OberturaProfit>(
        [](Sessio& s, QWidget* pare, const OberturaProfit&) { frmProfit(s.dialegs, pare).exec(); });
    Finestres::registra<OberturaSubAgents>(
        [](Sessio& s, QWidget* pare, const OberturaSubAgents& o) {
            // The mode and the contract must be set before exec, which returns only when the list
            // closes.
            frmSubAgents llista(s, false, pare);
            llista.TipusTreball = o.TipusTreball;
            llista.CodiContracte = o.CodiContracte;
            llista.exec();
        });
    Finestres::registraModal<frmColocacio, OberturaColocacio>();
}
