/*
 * Edits one capital line of a contract: it fills the controls from a row, checks the typed amount
 * and rate, and hands back the values to store. valida() parses both numbers into importLlegit_
 * and taxaLlegida_, and camps() reads those members instead of the boxes, so a successful valida()
 * has to come first. The row set tDades gives the next line number before a new line is stored and
 * the number to show afterwards.
 */
#include "frmCapital.h"

#include "db/Dialecte.h" // ValorLogic
#include "db/RowSet.h"
#include "foundation/Numeros.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QRadioButton* opcio(QWidget* pare, const char* nom, const QString& text)
{
    auto* b = new QRadioButton(text, pare);
    b->setObjectName(QString::fromLatin1(nom));
    return b;
}

} // namespace

frmCapital::frmCapital(Sessio& sessio, QWidget* parent)
    : EditorSubRegistre(sessio, parent, "frmCapital", "Desglose de Capital", "Capitals")
    , numero_(afegeix<QLabel>("lblFields_0", "Capital Nº:"))
    , concepte_(afegeix<QLineEdit>("txtFields_0", "Concepto:"))
    , fix_(afegeix<QCheckBox>("chkFields_0", "Fijo?"))
    , acumula_(afegeix<QCheckBox>("chkFields_1", "Acumula?"))
    , import_(afegeixImport("txtFields_1", "Importe:"))
    , taxa_(afegeixTaxa("txtFields_2", "Tasa:"))
    , percent_(opcio(this, "optFields_0", "%"))
    , perMil_(opcio(this, "optFields_1", QString::fromUtf8("‰")))
{
    concepte_->setMaxLength(50);
    afegeixFila({}, {percent_, perMil_});
    // The group keeps the two units exclusive, which lets camps() look at perMil_ alone.
    auto* unitat = new QButtonGroup(this);
    unitat->addButton(percent_);
    unitat->addButton(perMil_);
}

void frmCapital::buida()
{
    numero_->clear();
    concepte_->clear();
    import_->clear();
    taxa_->clear();
    fix_->setChecked(false);
    acumula_->setChecked(false);
    // Checking percent also releases perMil_; setChecked(false) on the checked button of an
    // exclusive group would do nothing.
    percent_->setChecked(true);
}

void frmCapital::mostra(const RowSet& fila)
{
    numero_->setText(fila.valor("NumCapital").toString());
    concepte_->setText(fila.valor("Concepte").toString());
    fix_->setChecked(ValorLogic(fila.valor("Fix")));
    acumula_->setChecked(ValorLogic(fila.valor("Acumula")));
    import_->setText(TextImport(fila.valor("Import")));
    taxa_->setText(TextTaxa(fila.valor("Taxa")));
    (ValorLogic(fila.valor("TaxaPerMil")) ? perMil_ : percent_)->setChecked(true);
}

// Both checks run, the amount's first.
bool frmCapital::valida()
{
    const std::optional<Import> import = llegeixImport(import_);
    QString taxa = taxa_->text();
    const bool taxaIncorrecta = ValorIncorrecte(taxa, Percentatge | SenseMissatge, sessio_.dialegs);
    if (taxaIncorrecta) error("Tasa de capital incorrecta");
    if (!import || taxaIncorrecta) return false;
    // Both members are set only after both checks pass, so a refused entry leaves the last
    // accepted numbers in place.
    importLlegit_ = *import;
    // A text that passes the check but yields no number is kept as 0.
    taxaLlegida_ = LlegeixNumero(taxa).value_or(0);
    return true;
}

CampsFila frmCapital::claus()
{
    const qint64 numero = SeguentNumeroFila(*tDades, "NumCapital");
    return {{"Codi", CodiContracte}, {"NumCapital", numero}};
}

CampsFila frmCapital::camps()
{
    return {{"Concepte", concepte_->text()},
            {"Fix", fix_->isChecked() ? 1 : 0},
            {"Acumula", acumula_->isChecked() ? 1 : 0},
            {"Import", importLlegit_.variant()},
            {"Taxa", taxaLlegida_},
            {"TaxaPerMil", perMil_->isChecked()}};
}

// The new line is the last of the row set, which is ordered by number.
void frmCapital::desada(bool nova)
{
    // A new line enters the row set only with the requery; an edited one is already its current
    // row.
    if (nova && tDades->requery()) tDades->moveLast();
    numero_->setText(tDades->valor("NumCapital").toString());
}
