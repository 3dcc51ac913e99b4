/*
 * Builds the search dialog for settlements, checks what staff enter and writes it to the shared
 * selection state. The constructor lays out the frames and loads them from the current selection;
 * comprova validates the fields, and escriu then stores them, relying on the entry number that
 * comprova has parsed. In the sub-agent mode the company frame asks for a sub-agent and the frame
 * of kinds is hidden.
 */
#include "settlements/frmCercaLiq.h"

#include "foundation/Numeros.h"
#include "settlements/CercaLiquidacions.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

frmCercaLiq::frmCercaLiq(Sessio& sessio, QWidget* parent)
    : DialegCerca(sessio, parent)
{
    setObjectName("frmCercaLiq");
    setWindowTitle("Consulta de liquidaciones");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(marcDates());
    layout->addWidget(
        marcTria("Ramo", ram_, {0, 1, 0, LongitudRam}, {botoCerca(0, [this] { triaRam(); })}));
    QGroupBox* tipus = marcTipus(true);
    layout->addWidget(tipus);
    layout->addWidget(marcCompanyia());
    layout->addWidget(marcContracte());
    layout->addWidget(marcTria("Nº liquidación", numero_, {10, 11, 3, 0}));
    layout->addWidget(creaBotons());

    if (subAgents()) {
        tipus->hide();
        fraCompanyia()->setTitle("Subagente");
    }
    carregaComuns();
    ram_.posa(filtre().FiltreCodiRam);
    // A stored 0 stands for no entry number and loads as blank, while 125 loads as "125".
    numero_.posa(filtre().FiltreNumApunt == 0 ? QString()
                                              : QString::number(filtre().FiltreNumApunt));
    acaba();
}

// Read from the selection at each call, so the mode has to be set before the dialog is built: the
// constructor picks the layout by it, and comprova the check to run.
bool frmCercaLiq::subAgents() const
{
    return filtre().ModeFiltreLiq == FiltreSeleccio::LiquidacioSubAgents;
}

void frmCercaLiq::triaRam()
{
    if (const auto fila =
            TriaDeLlista(sessio(), {"Select * From Rams", "Rams", {}, "CodiRam"}, this)) {
        ram_.caixa->setText(fila->value(0).toString());
        ram_.un->setChecked(true);
    }
}

// In mode 3 every sub-agent is offered.
CercaLlista frmCercaLiq::cercaCompanyia() const
{
    if (subAgents())
        return {"Select CodiSubAgent, NomSubAgent From SubAgents", "SubAgents", {}, "CodiSubAgent"};
    return DialegCerca::cercaCompanyia();
}

// The sub-agent named in the frame "Compañía", when one is.
bool frmCercaLiq::comprovaSubAgent()
{
    if (!companyia_.triat()) return true;
    const Result<bool> subAgent = ExisteixSubAgent(sessio().connexio(), companyia_.caixa->text());
    if (!subAgent) return falla(subAgent.failure().message());
    return *subAgent || falla("Subagente inexistente");
}

// A whole number of 0 or more, that an entry number can hold.
bool frmCercaLiq::comprovaNumero()
{
    // Cleared first, so that with no number chosen escriu writes 0 and not the number of an
    // earlier attempt.
    numeroLlegit_ = 0;
    if (!numero_.triat()) return true;
    const std::optional<qint32> n = CodiNumeric(numero_.caixa->text());
    if (!n) return falla("Nº de liquidación incorrecto");
    numeroLlegit_ = *n;
    return true;
}

bool frmCercaLiq::comprova()
{
    // The first check that fails ends the rest.
    if (!comprovaDates()) return false;
    if (ram_.triat() && !existeix("Select CodiRam From Rams Where CodiRam = ?",
                                  ram_.caixa->text(), "Ramo inexistente"))
        return false;
    if (!comprovaContracte()) return false;
    if (!(subAgents() ? comprovaSubAgent() : comprovaCompanyia())) return false;
    return comprovaNumero();
}

void frmCercaLiq::escriu()
{
    escriuComuns();
    filtre().FiltreCodiRam = ram_.valor();
    filtre().FiltreNumApunt = numeroLlegit_;
}
