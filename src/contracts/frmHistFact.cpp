/*
 * Edits the amount a contract billed in one year, the year being part of the row's key. A
 * successful valida() has to come first, because clauLliure(), claus() and camps() work from the
 * parsed anyLlegit_ and importLlegit_, not from the boxes.
 */
#include "frmHistFact.h"

#include "db/RowSet.h"
#include "foundation/Sessio.h"

#include <QLineEdit>

frmHistFact::frmHistFact(Sessio& sessio, QWidget* parent)
    : EditorSubRegistre(sessio, parent, "frmHistFact",
                        QString::fromUtf8("Histórico de facturación"), "HistoricFacturacio")
    , any_(afegeix<QLineEdit>("txtFields_0", QString::fromUtf8("Año:")))
    , import_(afegeixImport("txtFields_1", "Importe:"))
{
}

void frmHistFact::buida()
{
    any_->clear();
    import_->clear();
}

void frmHistFact::mostra(const RowSet& fila)
{
    any_->setText(fila.valor("CodiAny").toString());
    import_->setText(TextImport(fila.valor("Import")));
}

void frmHistFact::protegeixClau(bool protegida)
{
    any_->setReadOnly(protegida);
}

// The year's check, then the amount's: both are told. A year is refused
// unless its whole text is one, before it reaches any statement.
bool frmHistFact::valida()
{
    const std::optional<int> any = AnyFacturacio(any_->text());
    if (!any) error(QString::fromUtf8("Año incorrecto"));
    const std::optional<Import> import = llegeixImport(import_);
    // Year and amount are stored together or not at all, so a refused entry cannot pair a new year
    // with an old amount.
    if (!any || !import) return false;
    anyLlegit_ = *any;
    importLlegit_ = *import;
    return true;
}

bool frmHistFact::clauLliure()
{
    const Result<bool> hiHa = HiHaHistoricFacturacio(sessio_.connexio(), CodiContracte, anyLlegit_);
    if (!hiHa)
        error(hiHa.failure().message());
    else if (*hiHa)
        error(QString::fromUtf8("La información de este año ya existe en este contrato"));
    // A failed query refuses the key too: && stops before *hiHa is read.
    return hiHa && !*hiHa;
}

CampsFila frmHistFact::claus()
{
    return {{"CodiContracte", CodiContracte}, {"CodiAny", anyLlegit_}};
}

CampsFila frmHistFact::camps()
{
    return {{"Import", importLlegit_.variant()}};
}
