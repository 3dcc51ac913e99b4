/*
 * Builds and runs the dialog that names a risk, deletes it or toggles its dead-offer state. The
 * constructor lays out the controls and connects the buttons, and carrega then fills them from the
 * database and decides which buttons are shown and which are enabled. The save, the delete and the
 * toggle each check the write right first, call a database function and touch the window only
 * after it succeeds. The number, the mode and the state kept in the object follow what was stored,
 * so the next action starts from there.
 */
#include "frmNegociacioRisc.h"

#include "app/ControlsEditor.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

frmNegociacioRisc::frmNegociacioRisc(Sessio& sessio, QWidget* parent)
    : EditorFila(sessio, parent)
{
    setObjectName("frmNegociacioRisc");
    setWindowTitle("Riesgos");
    // Maximum lengths of the two boxes by index: 7 characters for the code and 100 for the name.
    constexpr int longituds[2] = {7, 100};
    for (int i = 0; i < 2; ++i) {
        txtFields_[i] = ControlAnomenat<QLineEdit>(this, QString("txtFields_%1").arg(i));
        txtFields_[i]->setMaxLength(longituds[i]);
        lblFields_[i] = ControlAnomenat<QLabel>(this, QString("lblFields_%1").arg(i));
        lblFields_[i]->setText(i == 0 ? "DEAD OFFER" : "DEAD FILE");
        lblFields_[i]->setStyleSheet("font-weight: bold; color: red");
    }
    // The code is never typed: it comes from the stored risk at load or from the number the save
    // returns.
    txtFields_[0]->setReadOnly(true);
    cmbMatar_ = Boto(this, "cmbMatar", "Convertir en Dead Offer");
    cmbGravar_ = BotoEditor(this, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton);
    cmbBorrar_ = BotoEditor(this, "cmbBorrar", "Borrar Registro", QStyle::SP_TrashIcon);
    cmbSortir_ =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    auto* camps = new QFormLayout;
    camps->addRow(QString::fromUtf8("Código:"), txtFields_[0]);
    camps->addRow("Nombre:", txtFields_[1]);
    auto* estat = new QHBoxLayout;
    estat->addWidget(lblFields_[0]);
    estat->addWidget(lblFields_[1]);
    estat->addStretch();
    estat->addWidget(cmbMatar_);
    estat->addWidget(cmbBorrar_);
    camps->addRow(estat);
    DisposaEditor(this, camps, cmbGravar_, cmbSortir_);
    connect(cmbGravar_, &QToolButton::clicked, this, &frmNegociacioRisc::onGravar);
    connect(cmbBorrar_, &QToolButton::clicked, this, &frmNegociacioRisc::esborra);
    connect(cmbMatar_, &QPushButton::clicked, this, &frmNegociacioRisc::mata);
    connect(cmbSortir_, &QToolButton::clicked, this, &QDialog::reject);
}

void frmNegociacioRisc::carrega()
{
    estat_ = {};
    for (QLabel* l : lblFields_)
        l->hide();
    const bool nou = TipusTreball == 1;
    cmbMatar_->setVisible(!nou);
    cmbBorrar_->setVisible(!nou);
    if (!nou) {
        const Result<std::optional<FilaRisc>> risc = LlegeixRisc(sessio_.connexio(), CodiRisc);
        if (!risc) sessio_.dialegs.error(risc.failure().message());
        // Two conditions: the read succeeded, and it found a row. Only then are the boxes and the
        // state filled.
        if (risc && *risc) {
            txtFields_[0]->setText(QString::number(CodiRisc));
            txtFields_[1]->setText((*risc)->nom);
            estat_ = (*risc)->estat;
            MostraEstatRisc();
            // A risk that negotiations use cannot be deleted here.
            cmbBorrar_->setVisible((*risc)->negociacions == 0);
        }
    }
    // Rights enable or disable, while the mode and the use of the risk show or hide, so a button
    // can be visible and still disabled.
    const bool escriu = sessio_.potEscriure(Area::Gestio);
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(cmbGravar_), static_cast<QAbstractButton*>(cmbMatar_),
          static_cast<QAbstractButton*>(cmbBorrar_)})
        b->setEnabled(escriu);
}

void frmNegociacioRisc::MostraEstatRisc()
{
    // The state's own text picks the label, so at most one of the two shows, and any other text
    // hides both.
    const QString etiqueta = estat_.etiqueta();
    lblFields_[0]->setVisible(etiqueta == "DEAD OFFER");
    lblFields_[1]->setVisible(etiqueta == "DEAD FILE");
    cmbMatar_->setText(estat_.textBoto());
}

// The name as typed reaches the risk and every negotiation of it; the user
// is told it was saved.
void frmNegociacioRisc::onGravar()
{
    if (!ComprovaEscriure(sessio_, Area::Gestio)) return;
    const QString nom = txtFields_[1]->text();
    // The trimmed name is only tested: three spaces are refused, but a name with a space before it
    // is saved with that space.
    if (nom.trimmed().isEmpty())
        return sessio_.dialegs.error("Es obligatorio introducir un nombre para el risgo");
    // No number asks for a new risk, an existing number for a rename; either way the result is the
    // number to keep.
    const Result<int> desat =
        DesaRisc(sessio_, TipusTreball == 1 ? std::nullopt : std::optional<int>(CodiRisc), nom);
    if (!desat) return sessio_.dialegs.error(desat.failure().message());
    // With the number and mode 2 kept, a second save in the same window renames the risk instead
    // of adding another. For example, a new risk stored as 12 is passed as 12 next time.
    CodiRisc = *desat;
    TipusTreball = 2;
    txtFields_[0]->setText(QString::number(CodiRisc));
    recordaEstat();
    sessio_.dialegs.informa(MissatgeRegistrat);
}

void frmNegociacioRisc::esborra()
{
    if (!ComprovaEscriure(sessio_, Area::Gestio) ||
        sessio_.dialegs.missatge(QString::fromUtf8("¿Seguro que quiere borrar este registro?"),
                                 Dialegs::Icona::Pregunta, Dialegs::Si | Dialegs::No,
                                 Dialegs::No) != Dialegs::Si)
        return;
    // There are three outcomes: a failure is told, false means negotiations still use the risk,
    // and true closes the window as accepted. The first two leave it open.
    const Result<bool> esborrat = EsborraRisc(sessio_.connexio(), CodiRisc);
    if (!esborrat) return sessio_.dialegs.error(esborrat.failure().message());
    if (!*esborrat)
        return sessio_.dialegs.error("No se puede borrar este riesgo porque tiene negociaciones");
    accept();
}

void frmNegociacioRisc::mata()
{
    // The default answer follows the direction: No when the offer is about to be dropped, Yes when
    // it is being recovered.
    if (!ComprovaEscriure(sessio_, Area::Gestio) ||
        sessio_.dialegs.missatge(estat_.pregunta(), Dialegs::Icona::Pregunta,
                                 Dialegs::Si | Dialegs::No,
                                 estat_.deadOffer ? Dialegs::Si : Dialegs::No) != Dialegs::Si)
        return;
    if (const Result<> fet = CanviaDeadOffer(sessio_.connexio(), CodiRisc, !estat_.deadOffer); !fet)
        return sessio_.dialegs.error(fet.failure().message());
    // Flipped only after the database accepted the change, so a failure leaves the label and the
    // button text as they were.
    estat_.deadOffer = !estat_.deadOffer;
    MostraEstatRisc();
}
