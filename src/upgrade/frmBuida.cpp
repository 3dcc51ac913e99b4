/*
 * Brings the database structure up to the template's and shows the progress in four bars. The form
 * is its own progress listener: `executa` passes `*this` to `ActualitzaEstructura`, which calls
 * the overridden members while it works, from the step down to the single row. They run inside
 * that call, which is why the window is repainted from them. The outcome stays in `resultat_`,
 * which decides both what is listed at the end and the code the dialog closes with.
 */
#include "frmBuida.h"

#include "db/Connexio.h"
#include "db/Esquema.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"
#include "upgrade/LogActualitzacio.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

QLabel* etiqueta(QWidget* pare, const QString& nom, const QString& text = {})
{
    auto* l = new QLabel(text, pare);
    l->setObjectName(nom);
    QFont negreta = l->font();
    negreta.setBold(true);
    l->setFont(negreta);
    return l;
}

// It starts at 0 of 1, which draws an empty, still bar until `limits` gives it a real total.
QProgressBar* barra(QWidget* pare, const QString& nom)
{
    auto* b = new QProgressBar(pare);
    b->setObjectName(nom);
    b->setTextVisible(false);
    b->setRange(0, 1);
    b->setValue(0);
    return b;
}

// A bar of no length would show as busy.
void limits(QProgressBar* b, qint64 total)
{
    // Qt's bars count in int: a total of 0 becomes 1, and one of 3,000,000,000 becomes INT_MAX,
    // 2,147,483,647.
    b->setRange(0, int(std::clamp<qint64>(total, 1, INT_MAX)));
    b->setValue(0);
}

// One more table or column done: its name, and how many of how many.
void avanca(QProgressBar* b, QLabel* num, QLabel* nom, int feta, const QString& text)
{
    nom->setText(text);
    b->setValue(feta);
    // The total is read back from the bar, so `limits` must have been called first: the third of
    // 12 shows "3/12".
    num->setText(QString("%1/%2").arg(feta).arg(b->maximum()));
    Repinta();
}

} // namespace

frmBuida::frmBuida(const ContextActualitzacio& c, QWidget* parent)
    : QDialog(parent)
    , c_(c)
{
    setObjectName("frmBuida");
    setWindowTitle("Actualización a " + c.versio + " Fase 2");
    // No close button: `Salida` is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    creaControls();
    resize(480, 430);
}

void frmBuida::creaControls()
{
    auto* g = new QGridLayout(this);
    lblNumPas_ = etiqueta(this, "lblNumPas", "1/7");
    pbPas_ = barra(this, "pbPas");
    // Seven steps take the values 0 to 6, as `pas` sets the step less one: step 1 is empty and
    // step 7 full.
    pbPas_->setRange(0, 6);
    lblNumTaula_ = etiqueta(this, "lblNumTaula");
    lblNomTaula_ = etiqueta(this, "lblNomTaula");
    pbTaula_ = barra(this, "pbTaula");
    lblNumCamp_ = etiqueta(this, "lblNumCamp");
    lblNomCamp_ = etiqueta(this, "lblNomCamp");
    pbCamp_ = barra(this, "pbCamp");
    pbDades_ = barra(this, "pbDades");
    txtCanvis_ = new QPlainTextEdit(this);
    txtCanvis_->setObjectName("txtCanvis");
    txtCanvis_->setReadOnly(true);
    Salida_ = BotoSalida(this);
    connect(Salida_, &QPushButton::clicked, this, &frmBuida::surt);
    g->addWidget(etiqueta(this, "Label7", "Paso"), 0, 0);
    g->addWidget(lblNumPas_, 0, 1);
    g->addWidget(pbPas_, 1, 0, 1, 3);
    g->addWidget(etiqueta(this, "Label1", "Tabla"), 2, 0);
    g->addWidget(lblNumTaula_, 2, 1);
    g->addWidget(lblNomTaula_, 2, 2);
    g->addWidget(pbTaula_, 3, 0, 1, 3);
    g->addWidget(etiqueta(this, "Label2", "Campo"), 4, 0);
    g->addWidget(lblNumCamp_, 4, 1);
    g->addWidget(lblNomCamp_, 4, 2);
    g->addWidget(pbCamp_, 5, 0, 1, 3);
    g->addWidget(etiqueta(this, "Label4", "Datos"), 6, 0);
    g->addWidget(pbDades_, 7, 0, 1, 3);
    g->addWidget(etiqueta(this, "Label5", "Cambios a realizar"), 8, 0, 1, 3);
    g->addWidget(txtCanvis_, 9, 0, 1, 3);
    g->addWidget(Salida_, 10, 2, Qt::AlignRight);
    g->setColumnStretch(2, 1);
}

void frmBuida::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentraFormulari(this);
    // A later show must not run the upgrade a second time.
    if (iniciat_) return;
    iniciat_ = true;
    QTimer::singleShot(0, this, &frmBuida::executa);
}

void frmBuida::closeEvent(QCloseEvent* event)
{
    // Closing is refused even after the run; `done` is what ends the dialog, from a failed run or
    // from `surt`.
    event->ignore();
}

void frmBuida::executa()
{
    {
        PunterOcupat ocupat;
        ParametresConnexio p;
        p.fitxer = c_.plantilla;
        p.nomesLectura = true;
        if (const Result<std::unique_ptr<Connexio>> plantilla = Connexio::obre(p)) {
            resultat_ = ActualitzaEstructura(c_.s.connexio(), Esquema::programa(), **plantilla,
                                             c_.log, *this);
        } else {
            const QString error = plantilla.failure().message();
            c_.log.error(error, c_.plantilla);
            // Only the text is set: the test below relies on `ok` being false in a result that no
            // run has filled.
            resultat_.error = "No se puede abrir la base de datos " + c_.plantilla + "\n" + error;
        }
    }
    if (!resultat_.ok) {
        c_.s.dialegs.error(resultat_.error);
        done(Rejected);
        return;
    }
    pbPas_->setValue(6);
    txtCanvis_->setPlainText(resultat_.textCanvis());
    Salida_->show();
}

// Changes left undone end the program, so that the upgrade runs again.
void frmBuida::surt()
{
    done(resultat_.CanvisPendents ? Rejected : Accepted);
}

void frmBuida::pas(int pas)
{
    lblNumPas_->setText(QString("%1/7").arg(pas));
    pbPas_->setValue(pas - 1);
    lblNomTaula_->clear();
    lblNumCamp_->clear();
    lblNomCamp_->clear();
    pbCamp_->setValue(0);
    pbDades_->setValue(0);
    Repinta();
}

void frmBuida::taules(int total)
{
    limits(pbTaula_, total);
    Repinta();
}

void frmBuida::taula(int feta, const QString& nom)
{
    avanca(pbTaula_, lblNumTaula_, lblNomTaula_, feta, nom);
}

void frmBuida::columnes(int total)
{
    limits(pbCamp_, total);
    lblNumCamp_->clear();
    lblNomCamp_->clear();
}

void frmBuida::columna(int feta, const QString& nom)
{
    avanca(pbCamp_, lblNumCamp_, lblNomCamp_, feta, nom);
}

void frmBuida::files(qint64 total)
{
    limits(pbDades_, total);
}

void frmBuida::fila(qint64 fetes)
{
    // The row count is cut to the bar's maximum before it is narrowed to int, so a table beyond
    // INT_MAX rows stops at a full bar instead of wrapping.
    pbDades_->setValue(int(std::min<qint64>(fetes, pbDades_->maximum())));
    Repinta();
}
