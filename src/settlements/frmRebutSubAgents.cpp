/*
 * Generates the commission receipts of the sub-agents from a small dialog with two dates. On
 * opening, carrega proposes a period worked out from the database and today's date. executa
 * validates the dates, reads the pending lines, generates the receipts and shows the outcome. Only
 * when none is left unwritten does it go on to desaHasta, which stores the end date.
 */
#include "settlements/frmRebutSubAgents.h"

#include "app/EnterComTab.h"
#include "db/Controls.h"
#include "foundation/DocumentsDialegs.h"
#include "foundation/Pantalla.h"
#include "foundation/Registres.h"
#include "foundation/RegistresDialegs.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"
#include "settlements/RebutsSubAgents.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmRebutSubAgents::frmRebutSubAgents(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , s_(sessio)
{
    setObjectName("frmRebutSubAgents");
    setWindowTitle("Recibo de comisiones a subagentes");
    auto* dates = new QGridLayout;
    // Pointers to the two members, so that one loop can create both boxes and still leave each in
    // its own field.
    CampData** caixes[] = {&desde_, &fins_};
    const char* titols[] = {"Desde:", "Hasta:"};
    for (int i = 0; i < 2; ++i) {
        *caixes[i] = new CampData(this);
        (*caixes[i])->setObjectName(QString("mtxtFields_%1").arg(i));
        (*caixes[i])->installEventFilter(this);
        dates->addWidget(new QLabel(titols[i], this), i, 0);
        dates->addWidget(*caixes[i], i, 1);
    }
    avisa_ = new QCheckBox("Avisar si los documentos son previamente existentes", this);
    avisa_->setObjectName("chkFields_0");
    auto* botons = new QHBoxLayout;
    const char* textos[] = {"Visualizar en pantalla", "Imprimir"};
    for (int i = 0; i < 2; ++i) {
        imprimir_[i] = new QPushButton(textos[i], this);
        imprimir_[i]->setObjectName(QString("cmbImprimir_%1").arg(i));
        connect(imprimir_[i], &QPushButton::clicked, this, &frmRebutSubAgents::executa);
        botons->addWidget(imprimir_[i]);
    }
    auto* sortir = new QPushButton("Salir", this);
    sortir->setObjectName("cmbSortir");
    sortir->setToolTip("Salir de  la pantalla");
    connect(sortir, &QPushButton::clicked, this, &QDialog::reject);
    botons->addWidget(sortir);
    auto* tot = new QVBoxLayout(this);
    tot->addWidget(new QLabel(
        "Recibo de las comisiones liquidadas a los subagentes entre las fechas (ambas inclusive):",
        this));
    tot->addLayout(dates);
    tot->addWidget(avisa_);
    tot->addLayout(botons);
    // Needs the date boxes, the check box and the buttons in place, as it sets the state of them
    // all.
    carrega();
    CentraFormulari(this);
}

bool frmRebutSubAgents::eventFilter(QObject* watched, QEvent* event)
{
    EnterComTab::seleccionaText(watched, event);
    return QDialog::eventFilter(watched, event);
}

void frmRebutSubAgents::carrega()
{
    avisa_->setChecked(true);
    const QDate avui = s_.rellotge.avui();
    const Result<PeriodeCartes> periode = PeriodeRebuts(s_.connexio(), avui);
    // A failed read is told to the user but does not stop the dialog: the period is then worked
    // out from an empty previous date and today.
    if (!periode) s_.dialegs.error(periode.failure().message());
    const PeriodeCartes p = periode ? *periode : PeriodeSeguent({}, avui);
    desde_->setData(p.desde);
    fins_->setData(p.fins);
    // Both buttons need write permission on Area::CartesPrimes, because a run writes receipts and
    // may store the end date. Without it the dialog still opens, but executa cannot be started
    // from it.
    for (QPushButton* b : imprimir_)
        b->setEnabled(s_.potEscriure(Area::CartesPrimes));
}

// The dates only check what was typed and keep "Hasta" for the next run:
// every commission not yet receipted goes, whatever its date.
void frmRebutSubAgents::executa()
{
    // Each failed check shows its message and returns, so nothing has been read or generated by
    // then.
    if (!desde_->data().isValid()) return s_.dialegs.error("Fecha inicial incorrecta");
    if (!fins_->data().isValid()) return s_.dialegs.error("Fecha final incorrecta");
    // Takes no dates, so changing the period in the boxes does not change which lines are read.
    const Result<QList<LiniaRebut>> linies = LiniesRebuts(s_.connexio());
    if (!linies) return s_.dialegs.error(linies.failure().message());
    // The box warns of a receipt already there and keeps it; cleared, the
    // receipt is replaced.
    const TiradaFeta fets = GeneraRebuts(s_, *linies, avisa_->isChecked());
    // The closing message counts the receipts written and those not written; the same second
    // figure decides below whether the end date is kept.
    MostraDocumentsFets(
        s_, fets,
        {.final = MissatgeTirada(fets.escrits().size(), fets.noEscrits, TextosRebuts),
         .obre = true});
    // Dates whose receipts are not all written are proposed again.
    if (fets.noEscrits == 0) desaHasta();
}

void frmRebutSubAgents::desaHasta()
{
    // Stored as the text of the box, which executa has already found to be a valid date; a call
    // from elsewhere would have to check it first.
    QString hasta = fins_->text();
    GravaParametre(s_.connexio(), s_.dialegs, ClauDataRebuts, hasta);
}
