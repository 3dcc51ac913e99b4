/*
 * Runs the maintenance window of the Clausules table: one row set, bound boxes, and an annex line
 * with a button to view the file and another to choose it. The number is kept out of the user's
 * hands: its box is locked in every mode, onAfegir notes in AltaEnCurs that a new row is open, and
 * desa numbers that row before writing it. Rows are read in the constructor, so the window opens
 * with its data.
 */
#include "frmClausules.h"

#include "db/Binder.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "masters/Clausules.h"
#include "masters/MestresFinestra.h"
#include "platform/Dialegs.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* botoPetit(QWidget* pare, const char* nom, const char* text)
{
    auto* b = new QToolButton(pare);
    b->setObjectName(QString::fromLatin1(nom));
    b->setText(QString::fromLatin1(text));
    return b;
}

} // namespace

frmClausules::frmClausules(Sessio& sessio, QWidget* parent)
    : FinestraManteniment(sessio, Area::TaulesAuxiliars, parent)
    , codi_(CaixaText(this, 0, 8))
    , descripcio_(CaixaText(this, 1, 50))
    , annex_(CaixaText(this, 3, 255))
{
    setObjectName("frmClausules");
    setWindowTitle("Cláusulas");
    auto* texte = new CampMemo(this);
    texte->setObjectName("txtFields_2");
    auto* form = new QFormLayout;
    form->addRow("Código:", codi_);
    form->addRow("Descripción:", descripcio_);
    form->addRow("Texto:", texte);
    form->addRow("Anexo:", creaLiniaAnnex());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(creaBarraEines());

    auto rows = std::make_unique<RowSet>(sessio.connexio(), "Select * From Clausules");
    rows->setObjectName("dcDadesRS");
    // Ownership of the row set passes to the window here; from now on it is reached through
    // dades(), as the local pointer is empty.
    Binder& binder = addRows(std::move(rows)).binder();
    binder.lliga(codi_, "CodiClausula");
    binder.lliga(descripcio_, "Descripcio");
    binder.lliga(texte, "Texte");
    binder.lliga(annex_, "FitxerAnnex");
    setLlista("Clausules", {"CodiClausula"});
    // A failed open is told, and the window still comes up in browsing mode.
    if (!dades()->obre()) sessio.dialegs.missatge(dades()->error(), Dialegs::Icona::Error);
    dades()->moveFirst();
    binder.mostra();
    canviaMode(ModeConsulta);
    CentraFormulari(this);
}

QWidget* frmClausules::creaLiniaAnnex()
{
    auto* linia = new QWidget(this);
    auto* row = new QHBoxLayout(linia);
    row->setContentsMargins(0, 0, 0, 0);
    auto* veure = botoPetit(this, "cmbVeurePDF", "V");
    cmbCanviaDir_ = botoPetit(this, "cmbCanviaDir_0", "...");
    row->addWidget(veure);
    row->addWidget(annex_, 1);
    row->addWidget(cmbCanviaDir_);
    connect(veure, &QToolButton::clicked, this, &frmClausules::veuAnnex);
    connect(cmbCanviaDir_, &QToolButton::clicked, this, &frmClausules::triaAnnex);
    return linia;
}

void frmClausules::canviaMode(int mode)
{
    FinestraManteniment::canviaMode(mode);
    // The number is never typed: a new clause takes it when saved.
    BloquejaControl(codi_, true);
    // The annex can be viewed in every mode but chosen only while a row is being added or changed.
    cmbCanviaDir_->setEnabled(mode != ModeConsulta);
    // Changing a stored clause must not number it again, so a flag left from an earlier new one is
    // dropped.
    if (mode == ModeModificar) AltaEnCurs = false;
}

void frmClausules::onAfegir()
{
    FinestraManteniment::onAfegir();
    // Asked of the row set, not assumed: if the base did not start a new row, the flag is false
    // and desa assigns no number.
    AltaEnCurs = dades()->mode() == RowSet::Mode::Afegint;
}

bool frmClausules::valida()
{
    if (!descripcio_->text().trimmed().isEmpty()) return true;
    sessio().dialegs.missatge("La descripción es obligatoria", Dialegs::Icona::Error);
    return false;
}

// The limit passed with the number is the maximum length of the code box. If numbering fails, the
// error is returned and the clause is not written.
Result<> frmClausules::desa()
{
    // Numbered at the save, from the highest number at that moment.
    if (AltaEnCurs)
        if (Result<> r = PosaNumero(*dades(), "CodiClausula",
                                    SeguentCodiClausula(sessio().connexio()), codi_->maxLength());
            !r)
            return r;
    return GravaAmbHistoric(sessio(), *dades(), "Clausules");
}

void frmClausules::onBorrar()
{
    if (!dades()->teFila() || !potEscriure()) return;
    EsborraSiNoUsat(sessio(), *dades(), "Clausules", "CodiClausula", ReferenciesClausula());
}

void frmClausules::triaAnnex()
{
    const QString triat = sessio().dialegs.obreFitxer("Anexo", CarpetaAnnex(annex_->text()),
                                                      "Todos los archivos (*)");
    // A cancelled dialog returns an empty path; the field is then neither changed nor marked.
    if (triat.isEmpty()) return;
    // On Windows "C:/docs/a.pdf" is kept as "C:\docs\a.pdf". Text set from code does not count as
    // typed, so the next line marks the field for the save.
    annex_->setText(QDir::toNativeSeparators(triat));
    binder()->marcaCanviat(annex_);
}

void frmClausules::veuAnnex()
{
    ObreAnnex(sessio().llancador, annex_->text());
}
