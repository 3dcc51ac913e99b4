/*
 * Runs the maintenance window of the DiccionariDefinicio table, where each concept has a code, a
 * description, a kind of data and, for lists, its elements. The code, description and elements are
 * bound to the row, but the kind is not: mostraRegistre sets the combo from the row and desa
 * writes it back. The combo also decides, through mostraLlista, whether the elements are visible.
 */
#include "frmDiccionari.h"

#include "db/Binder.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "masters/Diccionari.h"
#include "masters/MestresFinestra.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

} // namespace

frmDiccionari::frmDiccionari(Sessio& sessio, QWidget* parent)
    : FinestraManteniment(sessio, Area::TaulesAuxiliars, parent)
    , codi_(CaixaText(this, 0, 5))
    , descripcio_(CaixaText(this, 1, 50))
    , tipus_(new QComboBox(this))
    , lblLlista_(new QLabel("Lista de elementos:", this))
    , llista_(new CampMemo(this))
{
    setObjectName("frmDiccionari");
    setWindowTitle("Definición de diccionario");
    tipus_->setObjectName("comboFields_0");
    tipus_->addItems(CaptionsTipusDada());
    llista_->setObjectName("txtFields_2");
    lblLlista_->setObjectName("lblLlista");
    // Connected after the items are added: filling an empty combo moves its index from -1 to 0,
    // which would already call mostraLlista.
    connect(tipus_, &QComboBox::currentIndexChanged, this, &frmDiccionari::mostraLlista);
    auto* form = new QFormLayout;
    form->addRow("Código:", codi_);
    form->addRow("Descripción:", descripcio_);
    form->addRow("Tipo de dato:", tipus_);
    form->addRow(lblLlista_, llista_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(creaBarraEines());

    auto rows = std::make_unique<RowSet>(sessio.connexio(),
                                         "select * from DiccionariDefinicio Order By CodiConcepte");
    rows->setObjectName("datDiccionariRS");
    Binder& binder = addRows(std::move(rows)).binder();
    binder.lliga(codi_, "CodiConcepte");
    binder.lliga(descripcio_, "Descripcio");
    binder.lliga(llista_, "LlistaElements");
    setLlista("Diccionari", {"CodiConcepte"});
    if (!dades()->obre()) sessio.dialegs.missatge(dades()->error(), Dialegs::Icona::Error);
    dades()->moveFirst();
    binder.mostra();
    // The binder fills only the bound boxes, so the combo needs this call to show the first row's
    // kind.
    mostraRegistre();
    canviaMode(ModeConsulta);
    CentraFormulari(this);
}

void frmDiccionari::canviaMode(int mode)
{
    FinestraManteniment::canviaMode(mode);
    // The code of a stored concept does not change.
    if (mode == ModeModificar) BloquejaControl(codi_, true);
}

// A stored kind that the list does not have shows as "Texto libre".
void frmDiccionari::mostraRegistre()
{
    // Past the last row the kind of no row is shown, as the bound boxes show none.
    tipus_->setCurrentIndex(TipusDadaDe(dades()->valor("TipusDada")));
    // Called directly because the combo signals only a change of index: moving between two
    // concepts of the same kind would send nothing.
    mostraLlista();
}

// The list box is for lists only; another kind keeps its text, hidden.
void frmDiccionari::mostraLlista()
{
    // The combo's position is compared with the kind's number, so the captions must stay in the
    // order of those numbers.
    const bool llista = tipus_->currentIndex() == DadaLlista;
    lblLlista_->setVisible(llista);
    llista_->setVisible(llista);
}

bool frmDiccionari::valida()
{
    // Every error is shown in turn, so one attempt to save tells all that is wrong.
    const QStringList errors =
        ErrorsConcepte(descripcio_->text(), tipus_->currentIndex(), llista_->toPlainText());
    for (const QString& error : errors)
        sessio().dialegs.missatge(error, Dialegs::Icona::Error);
    return errors.isEmpty();
}

Result<> frmDiccionari::desa()
{
    RowSet& rs = *dades();
    // Handed over as a function, not a value, so that NumeraSiBuit can look for the next code only
    // when the row has none.
    const auto seguent = [this] { return SeguentCodiConcepte(sessio().connexio()); };
    if (Result<> r = NumeraSiBuit(rs, "CodiConcepte", seguent, codi_->maxLength()); !r) return r;
    // Written at each save, since no box is bound to it. The position itself is what gets stored:
    // reordering the captions would change the meaning of rows already saved.
    if (!rs.setValor("TipusDada", tipus_->currentIndex())) return rs.failure();
    // The list keeps the line breaks it has always been stored with.
    if (rs.canviat("LlistaElements")) {
        // An untouched list is not rewritten. A changed one goes through LiniesLlista, and if that
        // leaves nothing a null is stored in place of an empty text.
        const QString text = LiniesLlista(rs.valor("LlistaElements").toString());
        if (!rs.setValor("LlistaElements", text.isEmpty() ? QVariant() : QVariant(text)))
            return rs.failure();
    }
    return GravaAmbHistoric(sessio(), rs, "DiccionariDefinicio");
}

void frmDiccionari::onBorrar()
{
    // Nothing is tried without a current row or the right to write. The references passed below
    // name where a concept may be in use.
    if (!dades()->teFila() || !potEscriure()) return;
    EsborraSiNoUsat(sessio(), *dades(), "DiccionariDefinicio", "CodiConcepte",
                    ReferenciesConcepte());
}
