/*
 * Copies the template's definitions into the open database behind a small progress window. Showing
 * the window queues a single run on the event loop; the run opens the template read-only and hands
 * both connections to `PresaDefinicions`, which reports back through two callbacks that move the
 * label and the bar. `enMarxa_` holds off closing from the moment of showing until the run ends.
 * Failure closes the window with Rejected, while success leaves it open with its exit button.
 */
#include "frmActualitzarDades.h"

#include "db/Connexio.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"
#include "upgrade/LogActualitzacio.h"
#include "upgrade/PresaDefinicions.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmActualitzarDades::frmActualitzarDades(const ContextActualitzacio& c, QWidget* parent)
    : QDialog(parent)
    , c_(c)
{
    setObjectName("frmActualitzarDades");
    setWindowTitle("Actualización a " + c.versio + " Fase 4");
    setWindowFlags(windowFlags() &
                   ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    lblTaula_ = new QLabel("Actualización Nº", this);
    lblTaula_->setObjectName("lblTaula");
    QFont negreta = lblTaula_->font();
    negreta.setBold(true);
    lblTaula_->setFont(negreta);
    pbSQL_ = new QProgressBar(this);
    pbSQL_->setObjectName("pbSQL");
    pbSQL_->setValue(0);
    Salida_ = BotoSalida(this);
    connect(Salida_, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTaula_);
    auto* peu = new QHBoxLayout;
    peu->addWidget(pbSQL_, 1);
    peu->addWidget(Salida_);
    layout->addLayout(peu);
    resize(280, 135);
}

void frmActualitzarDades::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentraFormulari(this);
    if (iniciat_) return;
    iniciat_ = enMarxa_ = true;
    // The zero timer lets this event finish first; the run starts when control is back in the
    // event loop.
    QTimer::singleShot(0, this, &frmActualitzarDades::executa);
}

void frmActualitzarDades::closeEvent(QCloseEvent* event)
{
    if (enMarxa_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void frmActualitzarDades::reject()
{
    // Esc comes through here and not through `closeEvent`, so it needs its own check.
    if (!enMarxa_) QDialog::reject();
}

void frmActualitzarDades::executa()
{
    QString error;
    {
        // This block ends before any error is shown, so the busy pointer and the template's
        // connection are gone by then.
        PunterOcupat ocupat;
        ParametresConnexio p;
        p.fitxer = c_.plantilla;
        p.nomesLectura = true;
        const Result<std::unique_ptr<Connexio>> plantilla = Connexio::obre(p);
        if (plantilla) {
            // `BuidaComuns` is read here, so the caller has to set it before the window runs.
            PresaDefinicions presa(
                c_.s.connexio(), **plantilla, c_.log, BuidaComuns,
                {[this](const QString& e, int n) { grup(e, n); }, [this](int n) { fila(n); }});
            correcte_ = presa.executa();
            error = presa.error();
        } else {
            error = plantilla.failure().message();
            c_.log.error(error, c_.plantilla);
            error = "No se puede abrir la base de datos " + c_.plantilla + "\n" + error;
        }
    }
    enMarxa_ = false;
    if (!correcte_) {
        c_.s.dialegs.error(error);
        done(Rejected);
        return;
    }
    lblTaula_->setText("Proceso finalizado");
    Salida_->show();
}

void frmActualitzarDades::grup(const QString& etiqueta, int files)
{
    lblTaula_->setText(etiqueta);
    pbSQL_->setMaximum(std::max(files, 1)); // a bar of 0 would show as busy
    pbSQL_->setValue(0);
    Repinta();
}

void frmActualitzarDades::fila(int fetes)
{
    pbSQL_->setValue(fetes);
    Repinta();
}
