/*
 * Gives the Finestres registry the functions that make these windows. The agenda is registered
 * twice: by name, which simply makes one, and by OberturaAgenda, which also hands it a contract
 * and goes through the main window when there is one.
 */
#include "FinestresNegociacions.h"

#include "app/Finestres.h"
#include "app/frmMain.h"
#include "contracts/FitxaContracte.h"
#include "contracts/SubRegistres.h"
#include "negotiations/frmAccions.h"
#include "negotiations/frmFitxers.h"
#include "negotiations/frmNegociacions.h"

namespace {

// One agenda for the program, a child of the main window: an open one comes
// forward and takes up the contract.
void obreAgenda(Sessio& s, QWidget* pare, const OberturaAgenda& o)
{
    const auto posa = [&o](QWidget& w) {
        if (auto* agenda = qobject_cast<frmAccions*>(&w)) agenda->ContracteInicial = o.Contracte;
    };
    if (auto* principal = pare ? qobject_cast<frmMain*>(pare->window()) : nullptr)
        return principal->obreFill(
            OberturaAgenda::Nom, [&s] { return new frmAccions(s); }, posa);
    // With no parent, or one outside the main window, each call makes a new agenda.
    auto* agenda = new frmAccions(s, pare);
    // Keeps an agenda with a parent a window of its own instead of being drawn inside it.
    agenda->setWindowFlag(Qt::Window);
    posa(*agenda);
    agenda->show();
}

} // namespace

void RegistraFinestresNegociacions()
{
    Finestres::registra("frmAccions",
                        [](Sessio& s, QWidget* pare) { return new frmAccions(s, pare); });
    Finestres::registra("frmNegociacions",
                        [](Sessio& s, QWidget* pare) { return new frmNegociacions(s, pare); });
    Finestres::registra<OberturaAgenda>(obreAgenda);
    Finestres::registra<OberturaFitxers>([](Sessio& s, QWidget* pare, const OberturaFitxers& o) {
        // The editor lives for this call only: its fields are set first, since exec returns once
        // it closes.
        frmFitxers editor(s, pare);
        editor.TipusTreball = o.TipusTreball;
        editor.CodiContracte = o.CodiContracte;
        editor.Negociacions = o.Negociacions;
        editor.tDades = o.tDades;
        editor.exec();
    });
}
