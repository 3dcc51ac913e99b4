/*
 * Edits one bank account of a company in a form described by the Compte table and driven by
 * EditorCompanyia. TipusTreball, set by the opener before exec, decides whether carrega starts a
 * new account or shows the current one, and whether onGravar may save. A save passes through
 * comprova first and is then written by the base's desa.
 */
#include "frmCompanyiesBancs.h"

#include "app/frmLlista.h"
#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// The names are also the keys by which text, setText and linia find a box, so a renamed column
// must be changed there too. The C.C.C. is split over four boxes of 4 + 4 + 2 + 10 = 20
// characters, and only the first has a label.
const EditorCompanyia::Definicio Compte{
    {{"NomBanc", "Nombre Banco:", 50},
     {"CodBanc", "C.C.C.:", 4},
     {"CodAgencia", nullptr, 4},
     {"DC", nullptr, 2},
     {"Compte", nullptr, 10},
     {"IBAN", "IBAN:", 50},
     {"SwiftCode", "Swift Code:", 50},
     {"Titular", "Titular:", 50},
     {"Adreca", "Dirección:", 50},
     {"CP", "C.P.:", 15},
     {"Poblacio", "Población:", 50},
     {"Provincia", "Provincia:", 50},
     {"Pais", "País:", 50},
     {"Telefon", "Teléfono:", 50},
     {"Fax", "Fax:", 50},
     {"email", "email:", 50},
     {"web", "web:", 50},
     {"CodiMoneda", "Moneda:", 2}},
    "Cuenta Nº:",
    "NumBanc",
    "Cuenta principal:",
    "BancDefecte",
};

} // namespace

frmCompanyiesBancs::frmCompanyiesBancs(Sessio& s, RowSet& datCiesRS, RowSet& datComptesRS,
                                       QWidget* parent)
    : EditorCompanyia(s, datCiesRS, datComptesRS, Compte, parent)
{
    setObjectName("frmCompanyiesBancs");
    setWindowTitle("Cuentas bancarias de compañías");
    seleccionaEnEntrar();
    auto* cmbNavega = new QPushButton("...", this);
    cmbNavega->setObjectName("cmbNavega_0");
    // In a dialog an auto-default button can be pressed by the Enter key; this keeps Enter in a
    // box from opening the currency list.
    cmbNavega->setAutoDefault(false);
    linia("CodiMoneda")->addWidget(cmbNavega);
    linia("CodiMoneda")->addStretch();
    connect(cmbNavega, &QPushButton::clicked, this, &frmCompanyiesBancs::triaMoneda);
}

// A new account starts as a copy of the current one, but never as the main one.
void frmCompanyiesBancs::carrega()
{
    buida();
    // Set before the copy, which may replace it with the current account's currency. It stays for
    // a company's first account, where there is nothing to copy.
    setText("CodiMoneda", "EU");
    if (TipusTreball != ModeAfegir || teFilaActual()) copia(files_);
    if (TipusTreball != ModeAfegir) copiaMarca(files_);
}

void frmCompanyiesBancs::onGravar()
{
    // Both rights are needed, on companies and on bank accounts. comprova comes last, so its
    // messages appear only when the save could otherwise go ahead.
    if (TipusTreball == ModeConsulta || !potEscriure(Area::Companyies) ||
        !potEscriure(Area::ComptesBancaris) || !comprova())
        return;
    DetallsCompanyia comptes(sessio_, files_, "CompanyiesBancs", "NumBanc");
    desa(comptes, chkMarca_->isChecked() ? "BancDefecte" : "");
}

// Both checks run, so that one save tells every fault.
bool frmCompanyiesBancs::comprova()
{
    bool ok = true;
    if (text("NomBanc").trimmed().isEmpty()) {
        sessio_.dialegs.missatge("Es obligatorio introducir un nombre de banco",
                                 Dialegs::Icona::Error);
        ok = false;
    }
    const Result<bool> moneda = MonedaExisteix(sessio_.connexio(), text("CodiMoneda"));
    // A failed look-up and an unknown code both refuse the save, each with its own message. The
    // value is read only once the result is known to be good.
    if (!moneda || !*moneda) {
        sessio_.dialegs.missatge(moneda ? QString("Código de moneda incorrecto")
                                        : moneda.failure().message(),
                                 Dialegs::Icona::Error);
        ok = false;
    }
    return ok;
}

void frmCompanyiesBancs::triaMoneda()
{
    RowSet monedes(sessio_.connexio(), "SELECT * FROM Monedes");
    if (!monedes.obre()) {
        sessio_.dialegs.missatge(monedes.error(), Dialegs::Icona::Error);
        return;
    }
    frmLlista::mostra(sessio_, "Monedes", &monedes, {"CodiMoneda"}, {}, {}, this);
    // The code is taken as the first column of SELECT *, so it must remain first in Monedes.
    // Without a choice the box keeps its text.
    if (monedes.teFila()) setText("CodiMoneda", monedes.valor(0).toString());
}
