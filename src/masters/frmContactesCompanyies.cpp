/*
 * Edits one contact of a company in a form described by the Contacte table and driven by
 * EditorCompanyia. TipusTreball, set before exec, tells carrega what to show and onGravar whether
 * it may save. Saving asks for a name and then writes the row through the base's desa.
 */
#include "frmContactesCompanyies.h"

#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QLabel>

namespace {

const EditorCompanyia::Definicio Contacte{
    {{"NomContacte", "Nombre:", 100},
     {"Departament", "Departamento:", 100},
     {"Carrec", "Cargo:", 50},
     {"email", "Correo electrónico:", 50},
     {"Telefon", "Teléfono directo:", 25},
     {"Mobil", "Móvil:", 25},
     {"Fax", "Fax:", 25},
     {"Adreca", "Dirección:", 100},
     {"CP", "Código Postal:", 15},
     {"Poblacio", "Población:", 50},
     {"Provincia", "Provincia:", 50},
     {"Observacions", "Observaciones:", 0}},
    "Contacto Nº:",
    "NumContacte",
    "Envío documentación:",
    "EnviamentDocumentacio",
};

// What a company's first contact takes from the company.
const char* const DadesDeLaCompanyia[] = {"email", "Telefon",  "Adreca",   "Fax",
                                          "CP",    "Poblacio", "Provincia"};

} // namespace

frmContactesCompanyies::frmContactesCompanyies(Sessio& s, RowSet& datCiesRS, RowSet& datContactesRS,
                                               QWidget* parent)
    : EditorCompanyia(s, datCiesRS, datContactesRS, Contacte, parent)
{
    setObjectName("frmContactesCompanyies");
    setWindowTitle("Contactos  de compañías");
}

// A new contact starts as a copy of the current one, or, for a company
// without contacts, from the company's own address.
void frmContactesCompanyies::carrega()
{
    buida();
    // The mark is copied for a new contact too, whereas a new bank account starts without it.
    if (TipusTreball != ModeAfegir || teFilaActual()) {
        copia(files_);
        copiaMarca(files_);
        return;
    }
    // Reached only when adding with no current contact, so the number shown is the first.
    lblNumero_->setText("1");
    // Each name is a column of both the company and the contact, so one name serves to read and to
    // fill. A null in the company leaves the box empty.
    for (const char* camp : DadesDeLaCompanyia)
        if (const QVariant v = cies_.valor(camp); !v.isNull()) setText(camp, v.toString());
}

void frmContactesCompanyies::onGravar()
{
    // Viewing and a missing right end here without a message from this method.
    if (TipusTreball == ModeConsulta || !potEscriure(Area::Companyies)) return;
    if (text("NomContacte").trimmed().isEmpty()) {
        sessio_.dialegs.missatge("Es obligatorio introducir un nombre de contacto",
                                 Dialegs::Icona::Error);
        return;
    }
    DetallsCompanyia contactes(sessio_, files_, "ContactesCompanyies", "NumContacte");
    // Unlike for accounts, no mark column is passed on.
    desa(contactes);
}
