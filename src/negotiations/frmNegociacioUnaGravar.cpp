// The negotiation window's record: its save, its delete and its look-ups,
// and the adds and deletes of its offers and actions.
#include "frmNegociacioUna.h"

#include "app/FinestraManteniment.h"
#include "app/TriaLlista.h"
#include "db/Binder.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Numeros.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "negotiations/CerquesAccio.h"
#include "negotiations/FitxaNegociacio.h"
#include "negotiations/GravacioNegociacio.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// A look-up button: the rows offered, their list, and the box and label
// (-1 none) that take the chosen row's first two columns. A contact's list
// is of the company whose code is in the box `companyia`.
struct CercaNegociacio {
    CercaLlista cerca;
    int caixa;
    int etiqueta;
    int companyia = -1;
};

const CercaNegociacio CerquesNegociacio[8] = {
    {{"SELECT * FROM Origen", "Origen", {}, "Codi"}, 1, 4},
    {{"SELECT * FROM Rams", "Rams", {}, "CodiRam"}, 2, 5},
    {{"SELECT CodiCompanyia, NomBreu FROM Companyies WHERE TipusCia = 'C'", "Companyies",
      "  Where TipusCia='C'", "CodiCompanyia"},
     5,
     2},
    {{"SELECT NomContacte FROM ContactesCompanyies WHERE CodiCompanyia = ?", "Contactes",
      " Where CodiCompanyia=?", "NomContacte"},
     6,
     -1,
     5},
    {{"SELECT * FROM NegociacionsRiscos", "Riscos", {}, "CodiRisc"}, 8, 1},
    {{"SELECT * FROM Gestors", "Gestors", {}, "Codi"}, 7, 7},
    {{"SELECT CodiCompanyia, NomBreu FROM Companyies WHERE TipusCia = 'D'", "Companyies",
      "  Where TipusCia='D'", "CodiCompanyia"},
     10,
     10},
    {{"SELECT NomContacte FROM ContactesCompanyies WHERE CodiCompanyia = ?", "Contactes",
      " Where CodiCompanyia=?", "NomContacte"},
     11,
     -1,
     10},
};

} // namespace

void frmNegociacioUna::connectaRegistre()
{
    connect(ui_.cmbGravar, &QToolButton::clicked, this, &frmNegociacioUna::grava);
    connect(ui_.cmbBorrar, &QToolButton::clicked, this, &frmNegociacioUna::esborra);
    for (int i = 0; i < 8; ++i)
        connect(ui_.cmbNavega[i], &QToolButton::clicked, this, [this, i] { navega(i); });
    connect(ui_.cmbBorrarAux[0], &QToolButton::clicked, this, &frmNegociacioUna::esborraOferta);
    connect(ui_.cmbAfegirAux[1], &QToolButton::clicked, this, &frmNegociacioUna::afegeixAccio);
    connect(ui_.cmbBorrarAux[1], &QToolButton::clicked, this,
            [this] { EsborraFilaAmbHistoric(sessio(), fitxa_->accions(), "NegociacionsAccions"); });
    connect(ui_.cmbAfegirAux[8], &QToolButton::clicked, this, [this] { editaFitxer(ModeAfegir); });
}

// Every refusal is told, each on its own; each name a check looked up shows
// in its label even when another check refuses, and is saved once all pass.
// The code may change.
FinestraManteniment::Desament frmNegociacioUna::comprova()
{
    const EntradaNegociacio entrada{ui_.txtFields[8]->text(), ui_.mtxtData->data(),
                                    ui_.txtFields[5]->text(), ui_.txtFields[10]->text(),
                                    ui_.txtFields[1]->text(), ui_.txtFields[2]->text(),
                                    ui_.txtFields[7]->text(), ui_.txtFields[0]->text()};
    ValorsNegociacio trobats;
    const Result<ValorsNegociacio> valors =
        ComprovaNegociacio(sessio().connexio(), entrada, trobats);
    mostraNoms(trobats);
    // Only the first save takes the type chosen.
    const std::optional<QString> tipus =
        Codi.isEmpty() ? std::optional<QString>(ui_.comboFields[0]->currentText()) : std::nullopt;
    return desaValors<ValorsNegociacio>(valors, [this, tipus](const ValorsNegociacio& v) {
        return DesaNegociacio(sessio(), fitxa_->capcalera(), v, tipus);
    });
}

// After a save: the lists follow the code the record took, and are read
// again under it; a negotiation made here takes its lists and may pass to
// the portfolio without being opened again.
void frmNegociacioUna::mostraRegistre()
{
    const RowSet& n = fitxa_->capcalera();
    if (!n.teFila() || n.mode() != RowSet::Mode::Cap) return;
    const QString abans = std::exchange(Codi, n.valor("Codi").toString());
    TipusTreball = ModeModificar;
    if (Result<> llegides = fitxa_->canviaCodi(Codi); !llegides)
        sessio().dialegs.error(llegides.failure().message());
    if (!abans.isEmpty() && abans != Codi) OmpleFiltreTrams();
    mostraEstat();
    aplicaDrets();
}

// The database refused the record: an error, told with its code.
void frmNegociacioUna::diuDesatFallit(const Failure& f)
{
    sessio().dialegs.error(f.message());
}

void frmNegociacioUna::mostraNoms(const ValorsNegociacio& v)
{
    if (v.CodiCedent == CedentTBA) ui_.txtFields[5]->setText(CedentTBA);
    const QPair<QLabel*, QString> noms[] = {
        {ui_.lblFields[1], v.NomRisc},    {ui_.lblFields[2], v.NomCedent},
        {ui_.lblFields[10], v.NomDovrel}, {ui_.lblFields[4], v.NomOrigen},
        {ui_.lblFields[5], v.NomRam},     {ui_.lblFields[7], v.NomGestor}};
    for (const auto& [etiqueta, nom] : noms)
        if (!nom.isEmpty() || etiqueta == ui_.lblFields[10]) etiqueta->setText(nom);
}

// Only a negotiation with nothing left under it goes; its risk stays.
void frmNegociacioUna::esborra()
{
    RowSet& n = fitxa_->capcalera();
    if (!n.teFila() || Codi.isEmpty() || !potEscriure()) return;
    if (const Result<> pot = PotEsborrarNegociacio(sessio().connexio(), Codi); !pot)
        return sessio().dialegs.error(pot.failure().message());
    if (EsborraFilaAmbHistoric(sessio(), n, "Negociacions")) onSortir();
}

// The choice goes into the box as if typed; the save looks its name up again.
void frmNegociacioUna::navega(int boto)
{
    const CercaNegociacio& c = CerquesNegociacio[boto];
    QVariantList valors;
    if (c.companyia >= 0) valors << ui_.txtFields[c.companyia]->text();
    const std::optional<QVariantList> triada = TriaDeLlista(sessio(), c.cerca, valors, this);
    if (!triada) return;
    ui_.txtFields[c.caixa]->setText(triada->value(0).toString());
    binder()->marcaCanviat(ui_.txtFields[c.caixa]);
    if (c.etiqueta >= 0) ui_.lblFields[c.etiqueta]->setText(triada->value(1).toString());
}

void frmNegociacioUna::esborraOferta()
{
    RowSet& ofertes = fitxa_->colocacio();
    if (ofertes.teFila() && EsborraFilaAmbHistoric(sessio(), ofertes, "NegociacionsColocacio"))
        OmpleFiltreTrams();
}

// The manager in the box is proposed, under the name the table gives him,
// when the box names one.
void frmNegociacioUna::afegeixAccio()
{
    const Result<std::optional<CodiNom>> gestor =
        CercaGestor(sessio().connexio(), ui_.txtFields[7]->text());
    if (!gestor) return sessio().dialegs.mostra(gestor.failure());
    if (!*gestor) return editaAccio(ModeAfegir);
    editaAccio(ModeAfegir, (*gestor)->codi.toInt(), (*gestor)->nom);
}
