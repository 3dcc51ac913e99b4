/*
 * Maintains the user accounts on top of FinestraAccessos, which supplies the row set and the
 * general flow of editing. Code, name and profile are bound to the columns of Usuaris, while the
 * two password boxes are bound to nothing. What is typed there is checked by valida, turned into a
 * hash by desa just before the inherited save, and wiped by mostraRegistre. Deleting has rules of
 * its own in onBorrar.
 */
#include "frmDefUsuaris.h"

#include "app/ControlAcces.h"
#include "app/ReglesAccessos.h"
#include "app/ReglesAccessosDialegs.h"
#include "db/Binder.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"
#include "foundation/RegistresDialegs.h"
#include "platform/Dialegs.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* caixa(QWidget* pare, const char* nom, int llargada)
{
    auto* c = new QLineEdit(pare);
    c->setObjectName(nom);
    c->setMaxLength(llargada);
    return c;
}

} // namespace

frmDefUsuaris::frmDefUsuaris(Sessio& sessio, QWidget* parent)
    : FinestraAccessos(sessio, Area::Usuaris, "Usuaris", "CodiUsuari", parent)
{
    setObjectName("frmDefUsuaris");
    setWindowTitle("Definición de Usuarios");
    // This creates the controls, so it must come before the profile list is loaded and the fields
    // are bound.
    disposa({creaCamps()});

    diuSiFalla(perfil_->carrega(
        sessio.connexio(), "SELECT CodiPerfil, DescripcioPerfil FROM Perfils ORDER BY CodiPerfil"));
    Binder& binder = obreDades("SELECT * FROM Usuaris ORDER BY CodiUsuari");
    // The row set is taken only after obreDades has opened it; the other methods use this pointer
    // without testing it.
    usuaris_ = dades();
    binder.lliga(codi_, "CodiUsuari");
    binder.lliga(nom_, "NomUsuari");
    binder.lliga(perfil_, "Perfil");
    comenca("CodiUsuari");
}

QWidget* frmDefUsuaris::creaCamps()
{
    auto* camps = new QWidget(this);
    auto* form = new QFormLayout(camps);
    codi_ = caixa(camps, "txtFields_0", 10);
    nom_ = caixa(camps, "txtFields_1", 50);
    contrasenya_ = caixa(camps, "txtFields_4", 10);
    confirmacio_ = caixa(camps, "txtFields_5", 10);
    for (QLineEdit* c : {contrasenya_, confirmacio_})
        c->setEchoMode(QLineEdit::Password);
    perfil_ = new DataCombo(camps);
    perfil_->setObjectName("comboFields_0");
    auto* titolCodi = new QLabel("Usuario", camps);
    destaca(titolCodi);
    destaca(codi_);
    form->addRow(titolCodi, codi_);
    form->addRow("Nombre", nom_);
    form->addRow("Contraseña", contrasenya_);
    form->addRow("Confirmar Contras.", confirmacio_);
    form->addRow("Perfil de Usuario", perfil_);
    return camps;
}

UsuariEditat frmDefUsuaris::editat() const
{
    UsuariEditat u;
    u.codi = codi_->text();
    // The original code goes along with the edited one, so a renamed user can be told from one
    // whose code is unchanged.
    u.codiOriginal = usuaris_->valorOriginal("CodiUsuari").toString();
    u.perfil = perfil_->valor().toString();
    u.perfilTriat = !perfil_->valor().isNull();
    u.contrasenya = contrasenya_->text();
    u.confirmacio = confirmacio_->text();
    // Tells whether a password is already stored, judged by the original value so that nothing
    // typed now affects it.
    u.teContrasenya = !usuaris_->valorOriginal("PasswordUsuari").toString().trimmed().isEmpty();
    return u;
}

bool frmDefUsuaris::valida()
{
    UsuariEditat u = editat();
    const bool ok = ValidaUsuari(u, sessio().dialegs);
    // The code is put back in its box from the checked copy, whether the check passed or not.
    mostraCodi(codi_, u.codi);
    return ok;
}

Result<> frmDefUsuaris::desa()
{
    // A blank box means the password stays as it is: the column is not touched, and the other
    // fields are saved alone.
    if (!contrasenya_->text().trimmed().isEmpty()) {
        const QString hash = HashPassword(contrasenya_->text());
        // An empty hash counts as a failure and ends the save before anything is set in the row.
        if (hash.isEmpty()) return Failure("No se pudo cifrar la contraseña");
        if (!usuaris_->setValor("PasswordUsuari", hash)) return usuaris_->failure();
    }
    // The hash is already in the row by now, so the inherited save writes it along with the bound
    // fields.
    return FinestraManteniment::desa();
}

void frmDefUsuaris::onBorrar()
{
    if (!usuaris_->teFila()) return;
    // The rule about the user comes before the permission; a refusal by the rule is explained,
    // while a lack of permission skips the deletion.
    if (const Result<> pot = PotEsborrarUsuari(usuaris_->valor("CodiUsuari").toString()); !pot)
        sessio().dialegs.mostra(pot.failure());
    else if (potEscriure())
        EsborraAmbConfirmacio(*usuaris_, sessio().dialegs);
    // The window goes back to the first row after each of these outcomes, including a refusal.
    usuaris_->moveFirst();
}

void frmDefUsuaris::mostraRegistre()
{
    // Text left here would be hashed by desa and stored for whichever user is shown next.
    contrasenya_->clear();
    confirmacio_->clear();
}
