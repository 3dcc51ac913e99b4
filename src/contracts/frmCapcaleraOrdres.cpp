// The contract window's smaller commands: the capital and variable-rate
// boxes, the renewal and next layer, the passage to a negotiation, the
// actions, the clause annex and the cover note.
#include "frmCapcalera.h"

#include "contracts/PasNegociacio.h"
#include "contracts/Renovacio.h"
#include "foundation/Documents.h"
#include "foundation/TipusContractes.h"
#include "platform/Dialegs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

void frmCapcalera::connectaOrdres()
{
    connect(ui_.cmbNegociacio, &QPushButton::clicked, this, &frmCapcalera::onNegociacio);
    connect(ui_.cmbAccions, &QPushButton::clicked, this, &frmCapcalera::onAccions);
    connect(ui_.cmbCoverNotePDF, &QPushButton::clicked, this, &frmCapcalera::obreCoverNote);
    connect(ui_.cmbClausules, &QPushButton::clicked, this, [this] { detalls_.obreAnnex(); });
    connect(ui_.cmbDuplicarAux0, &QPushButton::clicked, this,
            [this] { detalls_.duplicaMoviment(); });
    // The capital breakdown of FQS and FAY and the variable rate of CXL and
    // CSL show while their box is ticked, whoever ticks it: the user, the
    // record display or a new contract's defaults.
    const QList<QPair<int, QList<QWidget*>>> regles = {
        {0, {ui_.grdCapitals, ui_.cmbAfegirAux[2], ui_.cmbBorrarAux[2]}},
        {1, {ui_.marc("frameTasaVariableCXL")}},
        {10, {ui_.marc("frameTasaVariableCSL")}}};
    for (const auto& [index, controls] : regles) {
        QCheckBox* check = ui_.chkFields[size_t(index)];
        const auto aplica = [check, controls] {
            for (QWidget* w : controls)
                w->setVisible(check->isChecked());
        };
        connect(check, &QAbstractButton::toggled, this, aplica);
        aplica();
    }
}

// The contract stays on screen; its copy joins the list and is reached by browsing.
void frmCapcalera::onDuplicar()
{
    RowSet& capcaleres = fitxa_.capcaleres();
    if (!navegant() || !capcaleres.teFila() || !potEscriure()) return;
    Dialegs& d = sessio().dialegs;
    bool renova = false;
    if (!d.pregunta("¿Quiere crear el siguiente tramo?")) {
        if (!d.pregunta("¿Quiere renovar el contrato?")) return;
        renova = true;
    }
    const QString nou = DuplicaContracte(capcaleres, d, renova);
    if (nou.isEmpty()) return;
    d.informa((renova ? "Nuevo contrato: " : "Nuevo tramo: ") + nou);
}

void frmCapcalera::onNegociacio()
{
    RowSet& capcaleres = fitxa_.capcaleres();
    if (!navegant() || !capcaleres.teFila() || !potEscriure()) return;
    Dialegs& d = sessio().dialegs;
    if (d.missatge(
            "¿Seguro que quiere traspasar la información de este contrato a una negociación?",
            Dialegs::Icona::Pregunta, Dialegs::Si | Dialegs::No, Dialegs::No) != Dialegs::Si)
        return;
    const std::optional<int> risc = triaRiscNegociacio(capcaleres.valor("Codi").toString());
    if (!risc) return;
    const Result<QString> codi = PassaANegociacio(sessio(), capcaleres, *risc);
    if (!codi) {
        d.error("No se ha podido generar la negociación\r\n" + codi.failure().message());
        return;
    }
    d.informa("Se ha generado la negociación " + *codi +
              "\r\nRepase toda la información que contiene");
}

// An earlier negotiation's risk without asking; otherwise a new risk, or one
// the user names. nullopt ends the passage without a word.
std::optional<int> frmCapcalera::triaRiscNegociacio(const QString& contracte)
{
    Sessio& s = sessio();
    const Result<std::optional<int>> anterior = RiscNegociacioAnterior(s.connexio(), contracte);
    if (!anterior) {
        s.dialegs.error(anterior.failure().message());
        return std::nullopt;
    }
    if (*anterior) return *anterior;
    if (s.dialegs.pregunta("¿Quiere crear un riesgo nuevo?")) return RiscNou;
    const std::optional<int> typed =
        LlegeixCodiRisc(s.dialegs.entrada("Código del riesgo").value_or(QString()));
    if (!typed) return std::nullopt;
    const Result<bool> existeix = ExisteixRisc(s.connexio(), *typed);
    if (!existeix) s.dialegs.error(existeix.failure().message());
    if (!existeix || !*existeix) return std::nullopt;
    return typed;
}

// One agenda, a child of the main window: an open one is brought forward and
// shows this contract's actions.
void frmCapcalera::onAccions()
{
    const RowSet& capcalera = fitxa_.capcaleres();
    Finestres::obre(sessio(), this,
                    OberturaAgenda{capcalera.teFila() ? capcalera.valor("Codi").toString()
                                                      : QString()});
}

// A cover note not produced yet is no error: nothing opens.
void frmCapcalera::obreCoverNote()
{
    const int any = static_cast<QLineEdit*>(ui_.txtFields[4])->text().toInt();
    const QString cami = CamiDocument(sessio(), CodiDocumentContracte(codi()), "CoverNote",
                                      sessio().config.PDFCoverNote, any) +
                         ".pdf";
    if (QFileInfo(cami).isFile()) sessio().llancador.obre(cami);
}
