/*
 * Edits one claim limit of a contract, keyed by the contract code and a number drawn from the row
 * set tDades. valida() has to succeed before camps(), which stores the parsed importLlegit_ and
 * not the box's text.
 */
#include "frmLimitSinistres.h"

#include "db/RowSet.h"

#include <QLabel>
#include <QLineEdit>

frmLimitSinistres::frmLimitSinistres(Sessio& sessio, QWidget* parent)
    : EditorSubRegistre(sessio, parent, "frmLimitSinistres",
                        QString::fromUtf8("Límite de siniestros"), "LimitSinistres")
    , numero_(afegeix<QLabel>("lblFields_0", QString::fromUtf8("Límite Nº:")))
    , concepte_(afegeix<QLineEdit>("txtFields_0", "Concepto:"))
    , import_(afegeixImport("txtFields_1", "Importe:"))
{
    concepte_->setMaxLength(50);
}

void frmLimitSinistres::buida()
{
    numero_->clear();
    concepte_->clear();
    import_->clear();
}

void frmLimitSinistres::mostra(const RowSet& fila)
{
    numero_->setText(fila.valor("NumLimit").toString());
    concepte_->setText(fila.valor("Concepte").toString());
    import_->setText(TextImport(fila.valor("Import")));
}

bool frmLimitSinistres::valida()
{
    const std::optional<Import> import = llegeixImport(import_);
    // A refused amount leaves the earlier importLlegit_ untouched.
    if (import) importLlegit_ = *import;
    return bool(import);
}

CampsFila frmLimitSinistres::claus()
{
    const qint64 numero = SeguentNumeroFila(*tDades, "NumLimit");
    // The label gets its number here, as the key is built, so desada() only has to position the
    // row set.
    numero_->setText(QString::number(numero));
    return {{"CodiContracte", CodiContracte}, {"NumLimit", numero}};
}

CampsFila frmLimitSinistres::camps()
{
    return {{"Concepte", concepte_->text()}, {"Import", importLlegit_.variant()}};
}

// The new limit is the last of the row set, which is ordered by number.
void frmLimitSinistres::desada(bool nova)
{
    // Without the requery the new row is not in the set; if it fails, the move is skipped.
    if (nova && tDades->requery()) tDades->moveLast();
}
