/*
 * Maintains the SubAgents table through a form generated from one array: each entry gives a box
 * its column, label and length, and the binder ties the box to the column. Checking works on the
 * texts in the boxes, while saving works on the row set, with the numbering step for the code
 * ahead of the write. Two boxes are also kept by pointer, the code to lock it and the IRPF to
 * reformat it.
 */
#include "frmSubAge.h"

#include "db/Binder.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "masters/CompanyiaRegles.h"
#include "masters/MestresFinestra.h"
#include "masters/SubAgents.h"
#include "platform/Dialegs.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The boxes top to bottom, `txtFields_0` … `txtFields_15`; a length of 0 is
// the remarks box.
struct Caixa {
    const char* columna;
    const char* titol;
    int longitud;
};

// Order matters: an entry's index becomes its box's number, and the constructor fetches
// txtFields_0 as the code and txtFields_14 as the IRPF. One entry inserted above IRPF would leave
// `irpf_` pointing at the accounting code's box.
constexpr Caixa Caixes[] = {
    {"CodiSubAgent", "Código:", 5},
    {"NIF", "NIF:", 10},
    {"NomSubAgent", "Nombre:", 100},
    {"NomBreu", "Nombre abreviado:", 20},
    {"Adreca", "Dirección:", 100},
    {"CP", "Código Postal:", 15},
    {"Poblacio", "Población:", 50},
    {"Provincia", "Provincia:", 50},
    {"Pais", "Pais:", 50},
    {"Telefon", "Teléfono:", 25},
    {"Fax", "Fax:", 25},
    {"email", "Correo electrónico:", 50},
    {"web", "Dirección web:", 50},
    {"CompteComptable", "Cuenta contable:", 15},
    {"IRPF", "Retención IRPF (%):", 10},
    {"Observacions", "Observaciones:", 0},
};

} // namespace

frmSubAge::frmSubAge(Sessio& sessio, QWidget* parent)
    : FinestraManteniment(sessio, Area::TaulesAuxiliars, parent)
{
    setObjectName("frmSubAge");
    setWindowTitle("SubAgentes");
    auto rows = std::make_unique<RowSet>(sessio.connexio(),
                                         "select * from SubAgents Order by CodiSubAgent");
    rows->setObjectName("datSubAgeRS");
    Binder& binder = addRows(std::move(rows)).binder();
    auto* form = new QFormLayout;
    for (int i = 0; i < int(std::size(Caixes)); ++i) {
        QWidget* w = CaixaCamp(this, i, Caixes[i].longitud);
        form->addRow(QString::fromUtf8(Caixes[i].titol), w);
        binder.lliga(w, QString::fromLatin1(Caixes[i].columna));
    }
    codi_ = findChild<QLineEdit*>("txtFields_0");
    irpf_ = findChild<QLineEdit*>("txtFields_14");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(creaBarraEines());
    setLlista("SubAgents", {"CodiSubAgent"});
    if (!dades()->obre()) sessio.dialegs.missatge(dades()->error(), Dialegs::Icona::Error);
    dades()->moveFirst();
    binder.mostra();
    canviaMode(ModeConsulta);
    CentraFormulari(this);
}

void frmSubAge::canviaMode(int mode)
{
    // The base runs first, so that its own handling of the controls cannot undo the lock below.
    FinestraManteniment::canviaMode(mode);
    // The code of a stored sub-agent does not change.
    if (mode == ModeModificar) BloquejaControl(codi_, true);
}

QString frmSubAge::text(const char* columna) const
{
    const QWidget* w = binder()->control(QString::fromLatin1(columna));
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) return box->text();
    return {};
}

bool frmSubAge::valida()
{
    // Filled by position, so these texts must follow the field order of DadesSubAgent; swapping
    // two would still compile.
    const DadesSubAgent f{text("NomSubAgent"), text("Pais"), text("NomBreu"),
                          text("CompteComptable"), text("IRPF")};
    const Result<int> digits = DigitsCompte(sessio().connexio());
    if (!diuSiFalla(digits)) return false;
    const QStringList errors = ErrorsSubAgent(f, *digits);
    // Shows each error in turn rather than stopping at the first: three errors give three
    // messages.
    for (const QString& error : errors)
        sessio().dialegs.missatge(error, Dialegs::Icona::Error);
    return errors.isEmpty();
}

Result<> frmSubAge::desa()
{
    RowSet& rs = *dades();
    // Passed as a function, so the next code is worked out only if NumeraSiBuit calls for it. A
    // failure there returns before GravaAmbHistoric runs.
    const auto seguent = [this] { return SeguentCodiSubAgent(sessio().connexio()); };
    if (Result<> r = NumeraSiBuit(rs, "CodiSubAgent", seguent, codi_->maxLength()); !r) return r;
    return GravaAmbHistoric(sessio(), rs, "SubAgents");
}

void frmSubAge::onBorrar()
{
    if (!dades()->teFila() || !potEscriure()) return;
    EsborraSiNoUsat(sessio(), *dades(), "SubAgents", "CodiSubAgent", ReferenciesSubAgent());
}

bool frmSubAge::eventFilter(QObject* watched, QEvent* event)
{
    // Reformats on leaving the box during an edit; while browsing, the shown text is left as it
    // is. The event still goes on to the base.
    if (watched == irpf_ && event->type() == QEvent::FocusOut && !navegant())
        irpf_->setText(FormaIRPF(irpf_->text()));
    return FinestraManteniment::eventFilter(watched, event);
}
