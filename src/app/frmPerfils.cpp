/*
 * Maintains the access profiles, with one combo per area. mostraRegistre spreads the stored rights
 * string over the combos; valida gathers their letters, has them checked and keeps the result in
 * accessos_, and desa puts that string in the row before the base class saves it. For this reason
 * valida has to succeed before desa runs.
 */
#include "frmPerfils.h"

#include "app/ReglesAccessosDialegs.h"
#include "db/Binder.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"
#include "foundation/RegistresDialegs.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The positions in focus order: down the left column, then down the right one.
constexpr int OrdreDrets[PosicionsAccessos] = {4, 13, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 12};
// The first nine entries of OrdreDrets, 4 to 11 with 13 after the 4, go on the left; the other
// four, 1, 2, 3 and 12, on the right.
constexpr int FilesEsquerra = 9;

} // namespace

frmPerfils::frmPerfils(Sessio& sessio, QWidget* parent)
    : FinestraAccessos(sessio, Area::Perfils, "Perfils", "CodiPerfil", parent)
{
    setObjectName("frmPerfils");
    setWindowTitle("Perfiles de acceso");
    disposa({creaCamps(), creaDrets()});

    Binder& binder = obreDades("SELECT * FROM Perfils ORDER BY CodiPerfil");
    perfils_ = dades();
    binder.lliga(codi_, "CodiPerfil");
    binder.lliga(descripcio_, "DescripcioPerfil");
    comenca("CodiPerfil");
}

QWidget* frmPerfils::creaCamps()
{
    auto* camps = new QWidget(this);
    auto* form = new QFormLayout(camps);
    codi_ = new QLineEdit(camps);
    codi_->setObjectName("txtFields_0");
    descripcio_ = new QLineEdit(camps);
    descripcio_->setObjectName("txtFields_1");
    auto* titolCodi = new QLabel("Perfil", camps);
    destaca(titolCodi);
    destaca(codi_);
    form->addRow(titolCodi, codi_);
    form->addRow("Descripción:", descripcio_);
    return camps;
}

QWidget* frmPerfils::creaDrets()
{
    auto* drets = new QWidget(this);
    auto* grid = new QGridLayout(drets);
    for (int k = 0; k < PosicionsAccessos; ++k) {
        const bool esquerra = k < FilesEsquerra;
        // Each right takes two grid columns, label and combo. For k = 9 the row is 0 and the
        // column 2, the top of the right side.
        afegeixDret(grid, OrdreDrets[k], esquerra ? k : k - FilesEsquerra, esquerra ? 0 : 2);
    }
    return drets;
}

// posicio counts from 1: position 4 uses title 3, the names "lblLabels_5" and "comboboxFields_3",
// and drets_[3]. Indexing drets_ by position keeps the letters in stored order whatever the
// layout.
void frmPerfils::afegeixDret(QGridLayout* grid, int posicio, int fila, int columna)
{
    auto* etiqueta = new QLabel(QString::fromUtf8(TitolsAccessos[posicio - 1]));
    etiqueta->setObjectName(QString("lblLabels_%1").arg(posicio + 1));
    auto* llista = new QComboBox;
    llista->setObjectName(QString("comboboxFields_%1").arg(posicio - 1));
    llista->addItems({"L", "E"});
    drets_[posicio - 1] = llista;
    grid->addWidget(etiqueta, fila, columna);
    grid->addWidget(llista, fila, columna + 1);
}

void frmPerfils::mostraRegistre()
{
    const QString accessos = perfils_->valor("Accessos").toString().trimmed();
    // Character i belongs to drets_[i], and a missing one counts as "L": a stored "LE" shows write
    // access for the second position only.
    for (int i = 0; i < PosicionsAccessos; ++i)
        drets_[i]->setCurrentIndex(accessos.mid(i, 1) == "E" ? 1 : 0);
}

bool frmPerfils::valida()
{
    PerfilEditat p;
    p.codi = codi_->text();
    p.codiOriginal = perfils_->valorOriginal("CodiPerfil").toString();
    // Without an original code there are no users to look for, so the query is skipped.
    if (!p.codiOriginal.isEmpty()) {
        const Result<bool> teUsuaris = PerfilTeUsuaris(sessio().connexio(), p.codiOriginal);
        if (!teUsuaris) {
            sessio().dialegs.mostra(teUsuaris.failure());
            return false;
        }
        p.teUsuaris = *teUsuaris;
    }
    for (const QComboBox* llista : drets_)
        p.lletres << llista->currentText();
    const Result<QString> accessos = ValidaPerfil(p, sessio().dialegs);
    mostraCodi(codi_, p.codi);
    // A refused profile leaves the previously checked string in place.
    if (accessos) accessos_ = *accessos;
    return accessos.ok();
}

Result<> frmPerfils::desa()
{
    if (!perfils_->setValor("Accessos", accessos_)) return perfils_->failure();
    return FinestraManteniment::desa();
}

void frmPerfils::onBorrar()
{
    if (!perfils_->teFila()) return;
    Sessio& s = sessio();
    // The profile's own conditions are tested first, then the right to write, and only then is the
    // user asked to confirm.
    if (const Result<> pot =
            PotEsborrarPerfil(s.connexio(), perfils_->valor("CodiPerfil").toString());
        !pot)
        return s.dialegs.mostra(pot.failure());
    if (!potEscriure()) return;
    EsborraAmbConfirmacio(*perfils_, s.dialegs);
    perfils_->moveFirst();
}
