/*
 * Edits the claims entry of a contract for one date, which together with the contract code forms
 * the row's key. The amount is parsed once by valida() and kept in importLlegit_ for camps(), but
 * the date is read from data_ afresh by valida(), clauLliure() and claus(), so the control must
 * hold the same date through all three.
 */
#include "frmHistSinis.h"

#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/Sessio.h"

#include <QLineEdit>

frmHistSinis::frmHistSinis(Sessio& sessio, QWidget* parent)
    : EditorSubRegistre(sessio, parent, "frmHistSinis",
                        QString::fromUtf8("Histórico de Siniestros"), "HistoricSiniestralitat")
    , data_(afegeix<CampData>("mtxtFields_0", "Data:"))
    , import_(afegeixImport("txtFields_0", "Importe:"))
    , estat_(afegeix<QLineEdit>("txtFields_1", "Estado:"))
    , observacions_(afegeix<QLineEdit>("txtFields_2", "Observaciones:"))
{
    estat_->setMaxLength(20);
    observacions_->setMaxLength(50);
}

void frmHistSinis::buida()
{
    data_->clear();
    import_->clear();
    estat_->clear();
    observacions_->clear();
}

void frmHistSinis::mostra(const RowSet& fila)
{
    data_->setData(fila.valor("Data").toDate());
    import_->setText(TextImport(fila.valor("Import")));
    estat_->setText(fila.valor("Estat").toString());
    observacions_->setText(fila.valor("Observacions").toString());
}

void frmHistSinis::protegeixClau(bool protegida)
{
    // Only the date is locked; amount, state and remarks are not part of the key and stay
    // editable.
    data_->setEnabled(!protegida);
}

// The date's check, then the amount's: both are told.
bool frmHistSinis::valida()
{
    const bool dataCorrecta = data_->data().isValid();
    if (!dataCorrecta) error("Fecha incorrecta");
    const std::optional<Import> import = llegeixImport(import_);
    if (!dataCorrecta || !import) return false;
    importLlegit_ = *import;
    return true;
}

bool frmHistSinis::clauLliure()
{
    const Result<bool> hiHa =
        HiHaHistoricSinistres(sessio_.connexio(), CodiContracte, data_->data());
    if (!hiHa)
        error(hiHa.failure().message());
    else if (*hiHa)
        error(QString::fromUtf8("Ya hay información para este contrato y fecha"));
    // True only when the query ran and found no entry; after a failure nothing shows that the date
    // is free, so the key is refused.
    return hiHa && !*hiHa;
}

CampsFila frmHistSinis::claus()
{
    return {{"CodiContracte", CodiContracte}, {"Data", data_->data()}};
}

CampsFila frmHistSinis::camps()
{
    return {{"Import", importLlegit_.variant()},
            {"Estat", estat_->text()},
            {"Observacions", observacions_->text()}};
}
