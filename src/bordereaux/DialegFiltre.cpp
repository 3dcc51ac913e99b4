/*
 * Runs the modal dialogs in which the user chooses what to select. The "next" button leads to
 * seguent, which checks, marks the selection state as accepted, lets the dialog write its values
 * and closes; leaving goes through reject, which marks it cancelled. Both mark it only when
 * ambEstat_ is set, and mostra answers from that state. The check helpers show their own message
 * and return false, so a caller adds none.
 */
#include "DialegFiltre.h"

#include "app/TriaLlista.h"
#include "bordereaux/RecollidaLinies.h"
#include "db/Connexio.h"
#include "foundation/TipusContractes.h"
#include "platform/Dialegs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

DialegFiltre::DialegFiltre(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
}

bool DialegFiltre::Tria::triat() const
{
    return un->isChecked();
}

QString DialegFiltre::Tria::valor() const
{
    return triat() ? caixa->text() : QString();
}

// " 12 " chooses the one and puts "12" in the box; a blank value chooses all and leaves the box's
// text alone.
void DialegFiltre::Tria::posa(const QString& valor)
{
    const QString codi = valor.trimmed();
    (codi.isEmpty() ? tots : un)->setChecked(true);
    if (!codi.isEmpty()) caixa->setText(codi);
    // The text now held is the one later edits are compared with, even before the box first gets
    // the focus.
    recordat = caixa->text();
}

// The bar is returned unplaced, for the dialog to put in its layout. The buttons start as children
// of the dialog and pass to the bar when its row takes them.
QWidget* DialegFiltre::creaBotons()
{
    auto* barra = new QWidget(this);
    auto* fila = new QHBoxLayout(barra);
    auto boto = [this, fila](const char* nom, const QString& tip, QStyle::StandardPixmap imatge) {
        auto* b = new QToolButton(this);
        b->setObjectName(nom);
        b->setToolTip(tip);
        b->setIcon(style()->standardIcon(imatge));
        b->setIconSize(QSize(28, 28));
        fila->addWidget(b);
        return b;
    };
    connect(boto("cmbSeguent", "Siguiente Paso", QStyle::SP_ArrowForward), &QToolButton::clicked,
            this, &DialegFiltre::seguent);
    fila->addStretch();
    connect(boto("cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton),
            &QToolButton::clicked, this, &DialegFiltre::reject);
    return barra;
}

// `sql` must have exactly one placeholder, for `codi`. `trobat` is written only when something is
// found, so on false it keeps its earlier value.
bool DialegFiltre::existeix(const QString& sql, const QString& codi, const QString& absent,
                            QVariant* trobat)
{
    const Result<std::optional<QVariant>> fila = sessio_.connexio().cerca(sql, {codi});
    // The order matters: the first test is that the query worked, the second that it found
    // something, and a failed result has no value to look into.
    if (fila && *fila) {
        if (trobat) *trobat = **fila;
        return true;
    }
    return falla(fila ? absent : fila.failure().message());
}

// The constant false lets a check be written as `condition || falla(...)`: the message appears
// only when the condition fails.
bool DialegFiltre::falla(const QString& missatge)
{
    sessio_.dialegs.error(missatge);
    return false;
}

bool DialegFiltre::comprovaCodiContracte(const QString& codi)
{
    const Result<> contracte = ComprovaContracte(sessio_.connexio(), codi);
    return contracte || falla(contracte.failure().message());
}

// The generic contract is left out of the list. Nothing is returned when no row is chosen, which
// callers can tell from an empty code.
std::optional<QString> DialegFiltre::triaContracteQualsevol()
{
    const QString condicio = " Where Codi<>'" + ContracteGeneric + "'";
    const CercaLlista contractes{"Select Codi From CapcaComu" + condicio, "Contractes", condicio,
                                 "Codi"};
    const std::optional<QVariantList> fila = TriaDeLlista(sessio_, contractes, this);
    if (!fila) return std::nullopt;
    return fila->value(0).toString();
}

// The result of exec is not used: the answer is what seguent or reject left in the selection
// state.
bool DialegFiltre::mostra()
{
    exec();
    return filtre().continua();
}

void DialegFiltre::seguent()
{
    // A failed check leaves the dialog open with its values, and the selection state untouched by
    // this method.
    if (!comprova()) return;
    if (ambEstat_) filtre().ResultatFiltre = FiltreSeleccio::Acceptat;
    escriu();
    accept();
}

// Qt also sends Escape and the window's close button here, so those ways out count as cancelling
// too.
void DialegFiltre::reject()
{
    if (ambEstat_) filtre().ResultatFiltre = FiltreSeleccio::Cancellat;
    QDialog::reject();
}
