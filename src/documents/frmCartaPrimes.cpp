/*
 * Gathers the choices that decide which unpaid premiums get a notice and passes them on to the
 * second step. The constructor lays out the dates, contract type, contract and company, then
 * proposes a period. On "Siguiente Paso", comprova() checks the dates and escriu() turns the
 * controls into a filter and opens the next window with it. Nothing is written to the database
 * here.
 */
#include "documents/frmCartaPrimes.h"

#include "app/ControlsEditor.h"
#include "db/Controls.h"
#include "documents/frmCartaPrimesFase2.h"
#include "foundation/Pantalla.h"
#include "foundation/TipusContractes.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

frmCartaPrimes::frmCartaPrimes(Sessio& sessio, QWidget* parent)
    : DialegCerca(sessio, parent)
{
    deixaEstat();
    setObjectName("frmCartaPrimes");
    setWindowTitle("Carta de aviso de pagos de primas (fase 1/2)");
    comboFields_ = Anomena(new QComboBox(this), "comboFields_0");
    comboFields_->addItem("Todos");
    comboFields_->addItems(TipusContractes);
    auto* tipus = new QHBoxLayout;
    tipus->addWidget(comboFields_);
    lblCompanyia_ = Anomena(new QLabel(this), "lblFields_0");
    lblCompanyia_->setStyleSheet("background-color: #ffffe1");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(marcDatesAvisos());
    layout->addWidget(Marc(this, "Tipo de contrato", tipus));
    layout->addWidget(marcTria("Contrato", contracte_, {0, 1, 0, LongitudContracte},
                               {botoCerca(0, [this] { triaContracte(); })}));
    layout->addWidget(marcTria("Compañía cedente", companyia_, {2, 3, 1, LongitudCompanyia, true},
                               {lblCompanyia_, botoCerca(1, [this] { triaCompanyia(); })}));
    layout->addWidget(creaBotons());
    // Choosing all wipes the code typed earlier, so the box does not show a choice that no longer
    // counts. For the company the name beside it goes too.
    connect(contracte_.tots, &QRadioButton::clicked, contracte_.caixa, &QLineEdit::clear);
    connect(companyia_.tots, &QRadioButton::clicked, this, [this] {
        companyia_.caixa->clear();
        lblCompanyia_->clear();
    });
    // The button is looked up by its object name, so this has to come after creaBotons(). Without
    // the right to write these letters the window opens but cannot go on.
    findChild<QToolButton*>("cmbSeguent")->setEnabled(sessio.potEscriure(Area::CartesPrimes));
    // Needs the two date fields, which marcDatesAvisos() has made by now.
    proposaPeriode();
    acaba();
}

QGroupBox* frmCartaPrimes::marcDatesAvisos()
{
    auto* dates = new QGridLayout;
    dates->addWidget(
        new QLabel("Primas que han de estar pagadas a los reaseguradores entre las fechas:", this),
        0, 0, 1, 4);
    // Each pass fills a label and a field: columns 0 and 1 for the start, 2 and 3 for the end,
    // under a heading that spans all four.
    for (int i = 0; i < 2; ++i) {
        mtxtFields_[i] = Anomena(new CampData(this), NomControl("mtxtFields", i));
        dates->addWidget(new QLabel(i == 0 ? "Desde:" : "Hasta:", this), 1, 2 * i);
        dates->addWidget(mtxtFields_[i], 1, 2 * i + 1);
    }
    return Marc(this, "Fechas", dates);
}

// A configuration that cannot be read is told, and the current month proposed.
void frmCartaPrimes::proposaPeriode()
{
    const QDate avui = sessio().rellotge.avui();
    const Result<PeriodeCartes> periode = PeriodeAvisosPrimes(sessio().connexio(), avui);
    if (!periode) sessio().dialegs.mostra(periode.failure());
    // With no earlier date to go on, PeriodeSeguent gives the current month, so the fields are
    // filled even after a failure.
    const PeriodeCartes p = periode ? *periode : PeriodeSeguent({}, avui);
    mtxtFields_[0]->setData(p.desde);
    mtxtFields_[1]->setData(p.fins);
}

// A missing code means all of them. When one is to be chosen the box's text is passed as it is,
// even if empty, so it does not turn into all.
FiltreAvisosPrimes frmCartaPrimes::filtreAvisos() const
{
    const auto triat = [](const Tria& t) {
        return t.triat() ? std::optional<QString>(t.caixa->text()) : std::nullopt;
    };
    return {mtxtFields_[0]->data(), mtxtFields_[1]->data(),
            comboFields_->currentIndex() > 0 ? comboFields_->currentText() : QString(),
            triat(contracte_), triat(companyia_)};
}

// The dates alone: an empty period lists nothing, and an unknown code too.
bool frmCartaPrimes::comprova()
{
    if (!mtxtFields_[0]->data().isValid()) return falla("Fecha inicial incorrecta");
    if (!mtxtFields_[1]->data().isValid()) return falla("Fecha final incorrecta");
    return true;
}

void frmCartaPrimes::escriu()
{
    // exec() holds this window until the second step closes. That step keeps its own copy of the
    // filter.
    frmCartaPrimesFase2(sessio(), filtreAvisos(), this).exec();
}

CercaLlista frmCartaPrimes::cercaCompanyia() const
{
    // The same condition serves the full query and the separate field of the search, so both offer
    // the same companies. Its leading blank is needed because it is joined straight to the table's
    // name.
    const QString condicio = " Where (TipusCia='C' Or TipusCia='D')";
    return {"Select CodiCompanyia, NomBreu From Companyies" + condicio, "Companyies", condicio,
            "CodiCompanyia"};
}
