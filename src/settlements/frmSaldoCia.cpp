/*
 * Shows one company's balance in a column of read-only labels, filled the first time the window
 * appears. obre() stores the company's code, kind and short name and then blocks in exec(). The
 * show event that this brings reads those fields, works out the balance over the session's
 * connection and passes it to mostra(), so the fields must be set before the window is shown. A
 * balance that cannot be worked out is told in a message, and the amounts stay blank.
 */
#include "settlements/frmSaldoCia.h"

#include "app/ControlsEditor.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"
#include "settlements/LiniesLiquidacio.h"
#include "settlements/SaldoCompanyia.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// A boxed, pale yellow value label; amounts to the right.
QLabel* valor(QWidget* pare, const QString& nom, Qt::Alignment alineacio)
{
    auto* l = ControlAnomenat<QLabel>(pare, nom);
    l->setFrameShape(QFrame::Box);
    // A label does not paint its own background by default; without this the palette's yellow
    // would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    l->setPalette(p);
    l->setAlignment(alineacio | Qt::AlignVCenter);
    l->setMinimumWidth(140);
    return l;
}

// Which way the balance runs, in the words of the company's statements:
// each is kept from the office's side.
QString sentitSaldo(const QString& tipusCia)
{
    return CostatCedent(tipusCia)
               ? QStringLiteral("Saldo positivo a nuestro favor; negativo, a favor de la cedente")
               : QStringLiteral(
                     "Saldo positivo a nuestro favor; negativo, a favor del reasegurador");
}

} // namespace

frmSaldoCia::frmSaldoCia(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName("frmSaldoCia");
    setWindowTitle("Resumen de saldos");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* g = new QGridLayout(this);
    // Puts the caption in column 0 and the value in column 1 of row i, and returns the value's
    // label for the member that mostra() or showEvent() fills later.
    const auto fila = [&](int i, const QString& titol, const QString& nom,
                          Qt::Alignment alineacio = Qt::AlignRight) {
        g->addWidget(new QLabel(titol, this), i, 0);
        QLabel* l = valor(this, nom, alineacio);
        g->addWidget(l, i, 1);
        return l;
    };
    lblCia_ = fila(0, "Compañía:", "lblCia", Qt::AlignLeft);
    lblSaldoAnt_ = fila(1, "Saldo anterior:", "lblSaldoAnt");
    // Goes in a third column beside the previous balance, so it is placed by hand instead of
    // through fila().
    lblDataSaldoAnt_ = valor(this, "lblDataSaldoAnt", Qt::AlignLeft);
    lblDataSaldoAnt_->setMinimumWidth(90);
    g->addWidget(lblDataSaldoAnt_, 1, 2);
    lblSaldoTecnic_ = fila(2, "Saldo técnico:", "lblSaldoTecnic");
    lblCobPag_ = fila(3, "Total cobros y pagos:", "lblCobPag");
    lblSaldoFinal_ = fila(4, "Saldo final:", "lblSaldoFinal");
    lblSentitSaldo_ = ControlAnomenat<QLabel>(this, "lblSentitSaldo");
    g->addWidget(lblSentitSaldo_, 5, 0, 1, 3);
    QToolButton* sortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    connect(sortir, &QToolButton::clicked, this, &QDialog::accept);
    g->addWidget(sortir, 6, 2, Qt::AlignRight);
}

void frmSaldoCia::obre(const OberturaSaldoCia& o)
{
    CodiCompanyia = o.CodiCompanyia;
    TipusCia = o.TipusCia;
    NomBreu = o.NomBreu;
    exec();
}

void frmSaldoCia::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event also comes when a minimised window is restored. The flag goes up before the
    // work, so a failed calculation is not tried again either, and one window object serves one
    // opening.
    if (calculat_) return;
    calculat_ = true;
    CentraFormulari(this);
    lblCia_->setText(NomBreu);
    lblSentitSaldo_->setText(sentitSaldo(TipusCia));
    const Result<SaldoCompanyia> saldo =
        CalculaSaldoCompanyia(sessio_.connexio(), CodiCompanyia, TipusCia);
    if (saldo)
        mostra(*saldo);
    else
        sessio_.dialegs.missatge(saldo.failure().message(), Dialegs::Icona::Error);
}

void frmSaldoCia::mostra(const SaldoCompanyia& saldo)
{
    // Without a date the box is left empty.
    lblDataSaldoAnt_->setText(saldo.teData() ? saldo.data.toString("dd/MM/yyyy") : QString());
    lblSaldoAnt_->setText(saldo.anterior.formata(FormatEuros));
    lblSaldoTecnic_->setText(saldo.tecnic.formata(FormatEuros));
    lblCobPag_->setText(saldo.cobramentsPagaments.formata(FormatEuros));
    lblSaldoFinal_->setText(saldo.final().formata(FormatEuros));
}
