/*
 * Edits one sub-agent row of the list's row set, with its commission kind and percentage. carrega
 * fills the controls from the current row, or with defaults when adding; onGravar checks them
 * through error, appends a row first when adding, and hands the values to DesaSubAgent. Both
 * branch on TipusTreball and tDades, which therefore have to be set before the window is shown.
 * The sub-agent itself can be chosen only while adding, and a successful save moves the window on
 * to modify mode.
 */
#include "frmSubAgentUn.h"

#include "app/ControlsEditor.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Registres.h"
#include "foundation/RegistresDialegs.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

frmSubAgentUn::frmSubAgentUn(Sessio& sessio, bool colocacio, QWidget* parent)
    : EditorFila(sessio, parent)
    , subAgent_(ControlAnomenat<DataCombo>(this, "dcomboFields_0"))
    , tipus_(ControlAnomenat<QComboBox>(this, "comboFields_0"))
    , percent_(ControlAnomenat<QLineEdit>(this, "txtFields_0"))
    , cmbGravar_(BotoEditor(this, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton))
{
    pare.colocacio = colocacio;
    setObjectName(colocacio ? "frmSubAgentsColocUn" : "frmSubAgentUn");
    setWindowTitle("SubAgente");
    // The position in this list is the number stored as the kind: carrega selects by it and
    // onGravar saves currentIndex, so the order of the entries carries meaning.
    tipus_->addItems(TipusComisions());
    auto* cmbSortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Subagente:", this), 0, 0);
    grid->addWidget(subAgent_, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Tipo de comisión:", this), 1, 0);
    grid->addWidget(tipus_, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Comisión:", this), 2, 0);
    grid->addWidget(percent_, 2, 1, 1, 2);
    grid->addWidget(cmbGravar_, 3, 1, Qt::AlignRight);
    grid->addWidget(cmbSortir, 3, 2, Qt::AlignRight);
    connect(cmbGravar_, &QToolButton::clicked, this, &frmSubAgentUn::onGravar);
    connect(cmbSortir, &QToolButton::clicked, this, &QDialog::reject);
    vigilaControls();
}

void frmSubAgentUn::carrega()
{
    Connexio& c = sessio_.connexio();
    // A failed read is told but does not stop the load, so the remaining controls are still set
    // for the mode.
    if (Result<> llegit = subAgent_->carrega(c, "SELECT CodiSubAgent, NomBreu FROM SubAgents");
        !llegit)
        sessio_.dialegs.mostra(llegit.failure());
    cmbGravar_->setEnabled(TipusTreball != ModeConsulta);
    const bool afegint = TipusTreball == ModeAfegir;
    // The sub-agent identifies the row within its parent, so it stays fixed once the row exists.
    BloquejaControl(subAgent_, !afegint);
    if (afegint) {
        subAgent_->setValor(QVariant());
        tipus_->setCurrentIndex(0);
        percent_->setText("0");
        return;
    }
    if (!tDades || !tDades->teFila()) return;
    subAgent_->setValor(tDades->valor("CodiSubAgent"));
    // A kind the office does not have shows none, and must be chosen to save.
    const QVariant tipus = tDades->valor("TipusComisio");
    // With three kinds, a stored 2 selects the last one and a stored 3 gives -1, as a null does;
    // error then refuses -1.
    tipus_->setCurrentIndex(tipus.isNull()                    ? -1
                            : tipus.toInt() < tipus_->count() ? tipus.toInt()
                                                              : -1);
    const QVariant percent = tDades->valor("PercentComisio");
    // A null percentage leaves the box empty instead of showing a zero that was never stored.
    percent_->setText(percent.isNull() ? QString()
                                       : FormataNumero(percent.toDouble(), FormatTaxa));
}

// The order decides which message appears when several values fail: sub-agent, percentage, then
// kind. The percentage comes already parsed, nullopt standing for text that was not accepted.
QString frmSubAgentUn::error(const std::optional<double>& percent) const
{
    if (subAgent_->valor().isNull()) return "Es obligatorio indicar un subagente";
    if (!percent) return "Porcentaje comisión incorrecto";
    if (tipus_->currentIndex() < 0) return "Es obligatorio indicar el tipo de comisión";
    return {};
}

void frmSubAgentUn::onGravar()
{
    if (!tDades || TipusTreball == ModeConsulta || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    // A name typed in full, in any case, chooses its sub-agent.
    if (const int i = subAgent_->findText(subAgent_->currentText(), Qt::MatchFixedString);
        i >= 0 && subAgent_->isEnabled())
        subAgent_->setCurrentIndex(i);
    const std::optional<double> percent = PercentComisio(percent_->text());
    if (const QString e = error(percent); !e.isEmpty()) {
        sessio_.dialegs.missatge(e, Dialegs::Icona::Error);
        return;
    }
    std::optional<SubAgentNou> nou;
    if (TipusTreball == ModeAfegir) {
        // The duplicate check comes before AfegeixRegistre, so that a refusal adds no row to the
        // list's set.
        const Result<bool> assignat =
            SubAgentAssignat(sessio_.connexio(), pare, subAgent_->valor());
        // A check that failed stops the save just as a found duplicate does; only the message
        // differs.
        if (!assignat || *assignat) {
            sessio_.dialegs.missatge(assignat ? "Este subagente ya está asignado a este contrato"
                                              : assignat.failure().message(),
                                     Dialegs::Icona::Error);
            return;
        }
        if (!AfegeixRegistre(*tDades, sessio_.dialegs)) return;
        // Holds the chosen sub-agent and its name for a new row; when modifying, nou stays empty.
        nou = SubAgentNou{subAgent_->valor(), subAgent_->currentText()};
    }
    // The percentage can be dereferenced here because error has already turned back a nullopt.
    const Result<> desat =
        DesaSubAgent(sessio_, *tDades, pare, nou, {tipus_->currentIndex(), *percent});
    if (!desat) {
        sessio_.dialegs.missatge(desat.failure().message(), Dialegs::Icona::Error);
        return;
    }
    // From here on, pressing save again changes the row just added instead of adding another, and
    // the sub-agent is locked to match.
    TipusTreball = ModeModificar;
    BloquejaControl(subAgent_, true);
    recordaEstat();
}

void frmSubAgentUn::surt(QObject* control)
{
    // Only the percentage is rewritten in the rate format on leaving it; text that does not parse
    // as a number stays as typed.
    if (control != percent_) return;
    if (const std::optional<double> x = LlegeixNumero(percent_->text()))
        percent_->setText(FormataNumero(*x, FormatTaxa));
}
