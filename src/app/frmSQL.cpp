/*
 * Runs data updates behind a progress window. The first showing queues executa, which runs a
 * correction phase or a script depending on CanviVersions; both report through mostraAvanc and
 * return how many steps there were, which decides whether the window stays open. The caller sets
 * the public choices before showing: Log and PreBuida for a phase, NomSQL for a script.
 */
#include "frmSQL.h"

#include "app/ScriptSQL.h"
#include "app/Versio.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"
#include "upgrade/CorreccionsDades.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

frmSQL::frmSQL(Sessio& s, QWidget* parent)
    : QDialog(parent)
    , sessio_(s)
{
    setObjectName("frmSQL");
    setWindowTitle("Actualización");
    auto* layout = new QGridLayout(this);
    lblMis_ = new QLabel("Espere mientras se realiza la actualización de datos", this);
    lblMis_->setObjectName("lblMis");
    auto* label1 = new QLabel("Actualización Nº", this);
    label1->setObjectName("Label1");
    lblNumSQL_ = new QLabel("0/0", this);
    lblNumSQL_->setObjectName("lblNumSQL");
    pbSQL_ = new QProgressBar(this);
    pbSQL_->setObjectName("pbSQL");
    pbSQL_->setValue(0);
    Salida_ = BotoSalida(this);
    connect(Salida_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(lblMis_, 0, 0, 1, 3);
    layout->addWidget(label1, 1, 0);
    layout->addWidget(lblNumSQL_, 1, 1);
    layout->addWidget(pbSQL_, 2, 0, 1, 2);
    layout->addWidget(Salida_, 1, 2, 2, 1);
    resize(420, 160);
}

void frmSQL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentraFormulari(this);
    if (CanviVersions)
        setWindowTitle(QString("Actualización a %1 Fase %2")
                           .arg(VersioPrograma.curta())
                           .arg(PreBuida ? 1 : 3));
    // A window can be shown more than once; the flag, set before the work is queued, keeps the
    // updates to a single run.
    if (!executat_) {
        executat_ = true;
        // Queued so that showing finishes before the long work starts.
        QTimer::singleShot(0, this, &frmSQL::executa);
    }
}

void frmSQL::mostraAvanc(int fetes, int total)
{
    lblNumSQL_->setText(QString("%1/%2").arg(fetes).arg(total));
    pbSQL_->setMaximum(total);
    pbSQL_->setValue(fetes);
    // The work does not return to the event loop between steps, so the new figures have to be
    // painted here.
    Repinta();
}

// Whatever ran, the window waits to be closed; nothing run, it closes itself.
void frmSQL::executa()
{
    int total;
    {
        // Lives only in this block, so it is gone before the window closes or waits for the user.
        PunterOcupat ocupat;
        total = CanviVersions ? executaFase() : executaScript();
    }
    if (total <= 0) {
        accept();
        return;
    }
    lblMis_->setText("Proceso finalizado");
    Salida_->show();
}

int frmSQL::executaFase()
{
    // A phase needs Log set, as it is dereferenced below; the assertion checks this in debug
    // builds only.
    Q_ASSERT(Log);
    ExecucioSQL e(sessio_.connexio(), *Log,
                  [this](int fetes, int total) { mostraAvanc(fetes, total); });
    ExecutaFaseCorreccions(e, *Log, sessio_.VersioBD, PreBuida);
    return e.total();
}

// A script that cannot be removed is not run: it would run again at every start.
int frmSQL::executaScript()
{
    const ResultatScript r = ExecutaScriptSQL(
        sessio_.connexio(), NomSQL, [this](int fetes, int linies) { mostraAvanc(fetes, linies); });
    // Returning 0 makes executa close the window once the error has been shown.
    if (!r.esborrat) {
        sessio_.dialegs.error("No se puede borrar el fichero " + NomSQL +
                              "\nLa actualización no se ha realizado.");
        return 0;
    }
    return r.linies;
}
