/*
 * Produces the documents of one settlement entry from a modal dialog, one for each press of the
 * print button. obre stores the entry's account and number and returns only when the dialog is
 * closed. In between, imprimeix combines that stored entry with the checked option, has the
 * document generated and hands the outcome over to be shown.
 */
#include "settlements/frmImpressionsLiquidacions.h"

#include "app/ControlsEditor.h"
#include "foundation/DocumentsDialegs.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"
#include "settlements/DocumentsLiquidacio.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

frmImpressionsLiquidacions::frmImpressionsLiquidacions(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName("frmImpressionsLiquidacions");
    setWindowTitle("Impresión de una liquidación");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* tipus = new QGroupBox("Tipo", this);
    auto* opcions = new QVBoxLayout(tipus);
    const char* titols[] = {"Hoja de liquidación en Excel", "Fax Orden de pago",
                            "Autorización Orden de pago"};
    for (int i = 0; i < 3; ++i) {
        optFields_[i] = ControlAnomenat<QRadioButton>(tipus, QString("optFields_%1").arg(i));
        optFields_[i]->setText(titols[i]);
        opcions->addWidget(optFields_[i]);
    }
    // One option is checked from the start, so imprimeix can treat the third as what remains when
    // the first two are not checked.
    optFields_[0]->setChecked(true);
    QToolButton* imprimir =
        BotoEditor(this, "cmbImprimir", "Impresiones", QStyle::SP_FileDialogDetailedView);
    QToolButton* sortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    connect(imprimir, &QToolButton::clicked, this, &frmImpressionsLiquidacions::imprimeix);
    connect(sortir, &QToolButton::clicked, this, &QDialog::accept);
    auto* botons = new QVBoxLayout;
    botons->addWidget(imprimir);
    botons->addWidget(sortir);
    botons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tipus);
    layout->addLayout(botons);
}

void frmImpressionsLiquidacions::obre(const OberturaImpressioLiquidacio& o)
{
    // The entry has to be stored before exec, which blocks while imprimeix reads these two
    // members.
    CodiBanc = o.CodiBanc;
    NumApunt = o.NumApunt;
    exec();
}

void frmImpressionsLiquidacions::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CentraFormulari(this);
}

DocumentsFets GeneraFullLiquidacio(Sessio& s, qint64 codiBanc, qint64 numApunt)
{
    // Supplies the session's own dialogs for the questions that the four-argument overload may
    // need to put to the user.
    return GeneraFullLiquidacio(s, codiBanc, numApunt, s.dialegs.asks());
}

// The window stays open: another document of the same entry may follow. A
// document is opened for the user only once it is written; one the user
// chose not to replace, or the merge refused, was already told, and the run
// ends there.
void frmImpressionsLiquidacions::imprimeix()
{
    // The first option makes the workbook; the others share one generator and differ in its last
    // argument, 1 for the fax and 2 for the authorisation.
    const DocumentsFets fets =
        optFields_[0]->isChecked()
            ? GeneraFullLiquidacio(sessio_, CodiBanc, NumApunt)
            : GeneraOrdrePagament(sessio_, CodiBanc, NumApunt, optFields_[1]->isChecked() ? 1 : 2);
    MostraDocumentsFets(
        sessio_, fets,
        {.capFallits = UnDocumentNoGenerat, .obre = true, .tancaSenseDocuments = false});
}
