/*
 * Runs the transfer of a period to the general accounting from a dialog of three dates. Traspassa
 * checks the right to write, the dates, the settings and the accounts, and opens the accounting
 * connection only when they all pass. It then composes the journal, which comes back line by line
 * through a callback, and last of all has the rows stamped. Two connections take part, the
 * session's and the accounting one, the latter owned by the run and released at its end. A refusal
 * or a failure leaves the dialog open.
 */
#include "accounts/frmTraspasCG.h"

#include "accounts/ConfigCompta.h"
#include "accounts/ConfigComptaDialegs.h"
#include "accounts/TraspasComptable.h"
#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "db/Controls.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"

#include <QFormLayout>
#include <QToolButton>
#include <QVBoxLayout>

frmTraspasCG::frmTraspasCG(Sessio& s, Clauer& clauer, FabricaComptabilitat comptabilitat,
                           QWidget* parent)
    : DialegComptabilitat(s, clauer, std::move(comptabilitat), "frmTraspasCG",
                          "Traspaso a Contabilidad General", parent)
{
    setModal(true);
    creaControls();
    carrega();
}

bool frmTraspasCG::eventFilter(QObject* watched, QEvent* event)
{
    // An event that either helper takes ends here; only the rest reach QDialog.
    if (EnterComTab::tracta(this, watched, event) || EnterComTab::convencions(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmTraspasCG::creaControls()
{
    // Dates 0 and 1 bound the period and 2 is the day of posting, the order in which Traspassa
    // fills PeriodeTraspas.
    for (int i = 0; i < 3; ++i) {
        mtxtFields_[size_t(i)] = Anomena(new CampData(this), QString("mtxtFields_%1").arg(i));
        mtxtFields_[size_t(i)]->installEventFilter(this);
    }
    auto* filtre = new QFormLayout;
    filtre->addRow("Desde:", mtxtFields_[0]);
    filtre->addRow("Hasta:", mtxtFields_[1]);
    auto* comptabilitzacio = new QFormLayout;
    comptabilitzacio->addRow("Fecha:", mtxtFields_[2]);
    auto* marcs = new QVBoxLayout;
    marcs->addWidget(Marc(this, "Filtro de Fecha", filtre));
    marcs->addWidget(Marc(this, "Fecha de contabilización", comptabilitzacio));

    Traspassa_ = BotoEditor(this, "Traspassa", "Ejecutar", QStyle::SP_DialogApplyButton);
    QToolButton* Cancelar = BotoEditor(this, "Cancelar", "Salir", QStyle::SP_DialogCloseButton);
    DisposaEditor(this, marcs, Traspassa_, Cancelar);
    connect(Traspassa_, &QToolButton::clicked, this, &frmTraspasCG::Traspassa);
    connect(Cancelar, &QToolButton::clicked, this, &QDialog::reject);
}

// The whole history up to the end of the last quarter, posted on that day.
void frmTraspasCG::carrega()
{
    // With 15 May as today, both dates become 31 March. The day comes from the session's clock and
    // not straight from the system.
    const QDate fi = FiTrimestreAnterior(sessio_.rellotge.avui());
    mtxtFields_[0]->setText("01/01/2000");
    mtxtFields_[1]->setData(fi);
    mtxtFields_[2]->setData(fi);
    // Traspassa checks the right again when it runs.
    Traspassa_->setEnabled(sessio_.potEscriure(Area::TraspasComptable));
}

void frmTraspasCG::Traspassa()
{
    Dialegs& d = sessio_.dialegs;
    Connexio& c = sessio_.connexio();
    // Each check returns before the accounting database is opened, so a refusal here has nothing
    // to undo.
    if (!ComprovaEscriure(sessio_, Area::TraspasComptable)) return;
    const PeriodeTraspas periode{mtxtFields_[0]->data(), mtxtFields_[1]->data(),
                                 mtxtFields_[2]->data()};
    if (Result<> r = ComprovaDates(periode); !r) return d.error(r.failure().message());
    const Result<ConfigCompta> llegida = ConfiguracioCompta(c, sessio_.CamiDades, LectorCompta::Traspas);
    if (!llegida) return d.mostra(llegida.failure());
    const ConfigCompta& cfg = *llegida;
    // The digits are kept as text; toInt gives 0 for a text that is no number.
    if (Result<> r = ComprovaComptesComptables(c, cfg.Digits.toInt()); !r)
        return d.error(r.failure().message());
    if (!EmpresaValida(cfg.Empresa)) return d.error(MissatgeEmpresaLlarga);
    const std::unique_ptr<ConnexioComptabilitat> comptabilitat = ObreConnexioComptabilitat(cfg);
    // The failure has already been shown by ObreConnexioComptabilitat, so nothing is said twice.
    if (!comptabilitat) return;
    // Each line is shown as soon as it is composed, with the rows still
    // being read: the run never holds the journal.
    const Result<Traspas> traspas = ComposaTraspas(
        c, cfg, periode, [this](const LiniaAssentament& l) { MostraLiniaAssentament(l); });
    if (!traspas) {
        // Undone before the message, so that the transaction does not stay open while the user
        // reads it.
        comptabilitat->desfa();
        return d.error(traspas.failure().message());
    }
    // The stamps wait for the whole journal: a failure halfway through composing leaves no row
    // marked as transferred.
    if (Result<> r = SegellaTraspas(c, *comptabilitat, *traspas); !r)
        return d.error(r.failure().message());
    d.missatge("Traspaso Realizado");
    accept();
}

std::unique_ptr<ConnexioComptabilitat>
frmTraspasCG::ObreConnexioComptabilitat(const ConfigCompta& cfg)
{
    // Ownership passes to the caller on success; after a failure the connection is destroyed on
    // return.
    std::unique_ptr<ConnexioComptabilitat> comptabilitat = comptabilitat_();
    const Result<> oberta = comptabilitat->obre(
        DadesConnexioComptabilitat(cfg, clauer_, sessio_.dialegs.contrasenyes()));
    if (oberta) return comptabilitat;
    sessio_.dialegs.error(MissatgeComptabilitatFallida + '\n' + oberta.failure().message());
    return nullptr;
}

void frmTraspasCG::MostraLiniaAssentament(const LiniaAssentament& l)
{
    // Runs from inside ComposaTraspas, while rows are still being read, so it does no more than
    // show the text.
    sessio_.dialegs.missatge(TextLiniaAssentament(l));
}
