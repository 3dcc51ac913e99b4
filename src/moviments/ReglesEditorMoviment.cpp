/*
 * Decides, without touching a window, what the movement editor may show and change, and reads
 * movement types from the database. Both type readers go through primer, which turns the first
 * matching row into a TipusMoviment with TipusDeFila. EstatDelEditor and StatusDe both ask
 * MovimentModificable, so the buttons and the status shown agree on what a Null flag means.
 */
#include "ReglesEditorMoviment.h"

#include "ComprovacioMoviment.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "platform/Regional.h"

namespace {

// condicio goes into the SQL text as it stands, while valors fill its placeholders. A failed query
// gives a failure and no matching row an empty optional, so callers can tell the two apart.
Result<std::optional<TipusMoviment>> primer(Connexio& c, const QString& condicio,
                                            const QVariantList& valors)
{
    RowSet rs(c, "SELECT * FROM TipusMovimentsEconomics WHERE " + condicio + " ORDER BY CodiTipus",
              valors);
    if (!rs.obre()) return rs.failure();
    if (!rs.moveFirst()) return std::optional<TipusMoviment>();
    return std::optional<TipusMoviment>(TipusDeFila(rs));
}

} // namespace

bool MovimentModificable(const QVariant& modificable)
{
    return modificable.isNull() || ValorLogic(modificable);
}

TipusMoviment TipusDeFila(const RowSet& rs)
{
    TipusMoviment t;
    t.CodiTipus = rs.valor("CodiTipus").toString();
    t.Descripcio = rs.valor("Descripcio").toString();
    t.Corretatge = ValorLogic(rs.valor("Corretatge"));
    t.CanviSigne = ValorLogic(rs.valor("CanviSigne"));
    t.EsLiquida = ValorLogic(rs.valor("EsLiquida"));
    t.TipusBorder = rs.valor("TipusBorder").toString();
    t.TipusComunicacio = rs.valor("TipusComunicacio").toString();
    t.TipusAcumulacio = rs.valor("TipusAcumulacio").toString();
    return t;
}

Result<std::optional<TipusMoviment>> LlegeixTipusMoviment(Connexio& c, const QString& codi)
{
    return primer(c, "CodiTipus = ?", {codi});
}

Result<std::optional<TipusMoviment>> PrimerTipusOnClausula(Connexio& c, const QString& clausula)
{
    // A blank clause would leave WHERE without a condition, so it counts as no type found and no
    // query runs.
    if (clausula.trimmed().isEmpty()) return std::optional<TipusMoviment>();
    return primer(c, clausula, {});
}

std::optional<QDate> ProposaVenciment(const QString& venciment, const QString& controlPagament,
                                      const QString& inici, int diesPPW)
{
    if (!DataBuida(venciment) || controlPagament == "N") return std::nullopt;
    const QDate data = LlegeixData(inici);
    if (!data.isValid()) return std::nullopt;
    // A start of 1 March 2024 with 30 days proposes 31 March 2024.
    return data.addDays(diesPPW);
}

bool PPWVencut(const QVariant& venciment, const QVariant& pagat, const QDate& avui)
{
    if (venciment.isNull() || pagat.toInt() != 0) return false;
    const QDate data = venciment.toDate();
    // Validity is tested first because an invalid QDate compares as earlier than today and would
    // count as overdue.
    return data.isValid() && data <= avui;
}

EstatEditor EstatDelEditor(int mode, const QVariant& modificable, const QVariant& liquidat)
{
    EstatEditor e;
    if (mode == 1) {
        e.botonsGraella = false; // a new movement has no breakdown yet
        e.editaGraella = false;
        return e;
    }
    const bool potCanviar = MovimentModificable(modificable);
    if (mode == 3 || !potCanviar) {
        e.cmbGravar = false;
        e.consultaTipus = false;
        e.botonsGraella = false;
        e.editaGraella = false;
    }
    // Turns saving back on after the block above turned everything off: with a false modificable
    // and a true liquidat, cmbGravar alone stays true and the first message is set.
    if (mode == 2 && !potCanviar) {
        e.cmbGravar = true;
        e.avis = ValorLogic(liquidat)
                     ? QStringLiteral("Sólamente se puede cambiar la información no económica")
                     : QStringLiteral("Sólamente se puede cambiar el tipo de liquidación y la "
                                      "información no económica");
    }
    return e;
}

StatusMoviment StatusDe(const QVariant& anulat, const QVariant& modificable)
{
    // Cancellation is tested first, so a cancelled movement shows as such even if its flag still
    // says modifiable.
    if (ValorLogic(anulat)) return StatusMoviment::Anulat;
    return MovimentModificable(modificable) ? StatusMoviment::Modificable
                                            : StatusMoviment::NoModificable;
}
