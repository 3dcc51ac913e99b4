#include "bordereaux/frmFiltreCandidatsBorder.h"

#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "app/TriaLlista.h"
#include "db/Controls.h"
#include "db/Literals.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmFiltreCandidatsBorder::frmFiltreCandidatsBorder(Sessio& sessio, QString tipus, QString codiRam,
                                                   QWidget* parent)
    : DialegFiltre(sessio, parent)
    , tipus_(std::move(tipus))
    , codiRam_(std::move(codiRam))
{
    setObjectName("frmFiltreCandidatsBorder");
    setWindowTitle("Selección de movimientos");
    auto* dates = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        mtxtFields_[i] = Anomena(new CampData(this), QString("mtxtFields_%1").arg(i));
        dates->addWidget(new QLabel(i == 0 ? "Entre:" : "y", this));
        dates->addWidget(mtxtFields_[i]);
    }
    optFields_[0] = Anomena(new QRadioButton("Todos", this), "optFields_0");
    optFields_[1] = Anomena(new QRadioButton("Uno", this), "optFields_1");
    txtContracte_ = Anomena(new QLineEdit(this), "txtFields_0");
    txtContracte_->setMaxLength(LongitudContracte);
    auto* cerca = Anomena(new QPushButton("...", this), "cmbNavega_0");
    // A push button in a QDialog is auto-default unless told otherwise, so Enter in a box could
    // open the look-up.
    cerca->setAutoDefault(false);
    auto* contracte = new QHBoxLayout;
    contracte->addWidget(optFields_[0]);
    contracte->addWidget(optFields_[1]);
    contracte->addWidget(txtContracte_, 1);
    contracte->addWidget(cerca);
    chkImportZero_ =
        Anomena(new QCheckBox("Incluir movimientos de importe cero", this), "chkFields_0");
    auto* zero = new QVBoxLayout;
    zero->addWidget(chkImportZero_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Marc(this, "Fechas", dates));
    layout->addWidget(Marc(this, "Contrato", contracte));
    layout->addWidget(Marc(this, {}, zero));
    layout->addWidget(creaBotons());

    const FiltreSeleccio& f = filtre();
    mtxtFields_[0]->setText(f.FiltreDataInicial);
    mtxtFields_[1]->setText(f.FiltreDataFinal);
    txtContracte_->setText(f.FiltreCodiContracte.trimmed());
    // textChanged is not connected yet, so the mark has to be set by hand here; otherwise the
    // dialog would open with neither button checked.
    contracteCanviat(txtContracte_->text());
    chkImportZero_->setChecked(f.FiltreImportZero);

    connect(optFields_[0], &QRadioButton::clicked, txtContracte_, &QLineEdit::clear);
    connect(txtContracte_, &QLineEdit::textChanged, this,
            &frmFiltreCandidatsBorder::contracteCanviat);
    connect(cerca, &QPushButton::clicked, this, &frmFiltreCandidatsBorder::triaContracte);
    for (QLineEdit* caixa : {static_cast<QLineEdit*>(mtxtFields_[0]),
                             static_cast<QLineEdit*>(mtxtFields_[1]), txtContracte_})
        caixa->installEventFilter(this);
}

// A box getting the focus selects its whole text, to be typed over.
bool frmFiltreCandidatsBorder::eventFilter(QObject* watched, QEvent* event)
{
    EnterComTab::seleccionaText(watched, event);
    return DialegFiltre::eventFilter(watched, event);
}

void frmFiltreCandidatsBorder::contracteCanviat(const QString& text)
{
    optFields_[text.trimmed().isEmpty() ? 0 : 1]->setChecked(true);
}

// The bordereau's type and branch reach the list's statement as quoted literals.
void frmFiltreCandidatsBorder::triaContracte()
{
    const QString filtre =
        " Where Tipus=" + LiteralSQL(tipus_) + " And CodiRam=" + LiteralSQL(codiRam_);
    const CercaLlista contractes{"Select Codi From CapcaComu" + filtre, "Contractes", filtre,
                                 "Codi"};
    // Leaving the list without a choice keeps the box as it was; a chosen code goes through
    // textChanged and so marks "Uno" too.
    if (const std::optional<QVariantList> fila = TriaDeLlista(sessio(), contractes, this))
        txtContracte_->setText(fila->value(0).toString());
}

bool frmFiltreCandidatsBorder::comprova()
{
    if (!mtxtFields_[0]->data().isValid() || !mtxtFields_[1]->data().isValid())
        return falla("Fecha incorrecta");
    // The code is checked only under "Uno". Clicking "Uno" on an empty box leaves it marked, so an
    // empty code can reach this check.
    return !optFields_[1]->isChecked() || comprovaCodiContracte(txtContracte_->text());
}

void frmFiltreCandidatsBorder::escriu()
{
    FiltreSeleccio& f = filtre();
    f.FiltreDataInicial = mtxtFields_[0]->text();
    f.FiltreDataFinal = mtxtFields_[1]->text();
    f.FiltreCodiContracte = optFields_[1]->isChecked() ? txtContracte_->text() : QString();
    f.FiltreImportZero = chkImportZero_->isChecked();
}
