/*
 * Turns the text of the movement editor's boxes into typed values ready to be stored, or into a
 * refusal that names what is wrong. Values that need no parsing are copied first, then the claim
 * date is read, and unless the caller asks for the non-economic part alone, the economic checks
 * fill in the rest while gathering messages in one shared list. Refusals of what was typed and
 * failures of the database travel back through the same Result.
 */
#include "ComprovacioMoviment.h"

#include "db/Connexio.h"
#include "foundation/Numeros.h"
#include "platform/Regional.h"

bool DataBuida(const QString& text)
{
    // An empty text runs no iteration and counts as blank too.
    for (const QChar ch : text)
        if (ch != '_' && ch != '/' && !ch.isSpace()) return false;
    return true;
}

namespace {

// An optional date: empty, or a date. False for a text that is neither.
bool dataOpcional(const QString& text, QDate& data)
{
    // An unreadable text and a blank one both leave `data` invalid, so the return asks DataBuida
    // again to tell them apart: "__/__/____" is accepted, "31/02/2024" is not.
    data = DataBuida(text) ? QDate() : LlegeixData(text);
    return DataBuida(text) || data.isValid();
}

Result<bool> tipusExisteix(Connexio& c, const QString& tipus)
{
    // Trimmed as valorsTal trims it, so the code looked up is the code stored. A blank code is
    // answered without a query.
    const QString codi = tipus.trimmed();
    if (codi.isEmpty()) return false;
    const Result<std::optional<QVariant>> fila =
        c.cerca("SELECT 1 FROM TipusMovimentsEconomics WHERE CodiTipus = ?", {codi});
    if (!fila) return fila.failure();
    return fila->has_value();
}

// What the boxes hold that needs no reading.
ValorsMoviment valorsTal(const EntradaMoviment& e)
{
    ValorsMoviment v;
    v.Tipus = e.Tipus.trimmed();
    v.TipusBorder = e.TipusBorder;
    v.TipusComunicacio = e.TipusComunicacio;
    v.TipusAcumulacio = e.TipusAcumulacio;
    v.FormaPagament = e.FormaPagament;
    v.Concepte = e.Concepte;
    v.Referencia = e.Referencia;
    v.ConcepteCostos = e.ConcepteCostos;
    v.ReferenciaSinistre = e.ReferenciaSinistre;
    v.Observacions = e.Observacions;
    v.Corretatge = e.Corretatge;
    v.ComisioSubAgent = e.ComisioSubAgent;
    v.EsLiquida = e.EsLiquida;
    v.Anulat = e.Anulat;
    v.CalFerSuplements = e.CalFerSuplements;
    // With neither option chosen this gives false; the refusal comes from comprovaEconomics, which
    // tests the optional itself, so a non-economic check lets the false through.
    v.CanviSigne = e.CanviSigne.value_or(false);
    v.ImportTotalSuma = e.ImportTotalSuma;
    v.SumaAsseguradaSuma = e.SumaAsseguradaSuma;
    v.VeureDesglos = e.VeureDesglos;
    v.TipusLiquidacio = e.TipusLiquidacio;
    return v;
}

// Checks 3 to 10; false when the checking stops. A failure when the types
// cannot be read.
Result<bool> comprovaEconomics(Connexio& c, const EntradaMoviment& e, ValorsMoviment& v,
                               Refusals& errors)
{
    // Hands the condition back so that a caller can stop on it, as the due date does; the other
    // calls drop the result and go on.
    const auto comprova = [&errors](bool correcte, const char* missatge, const QString& camp) {
        if (!correcte) errors.add(QString::fromUtf8(missatge), camp);
        return correcte;
    };
    // Queried before any check is noted, so an engine failure returns alone and not mixed with
    // refusals; the answer is used further down, to keep the messages in order.
    const Result<bool> tipus = tipusExisteix(c, e.Tipus);
    if (!tipus) return tipus.failure();
    v.DataValidacio = LlegeixData(e.DataValidacio);
    v.DataInicial = LlegeixData(e.DataInicial);
    v.DataFinal = LlegeixData(e.DataFinal);
    comprova(v.DataValidacio.isValid(), "Fecha validación incorrecta", "DataValidacio");
    // With both dates wrong the field named is DataInicial; DataFinal is named when the first date
    // is valid.
    comprova(v.DataInicial.isValid() && v.DataFinal.isValid(), "Fecha movimiento incorrecta",
             v.DataInicial.isValid() ? "DataFinal" : "DataInicial");
    comprova(*tipus, "Tipo de movimiento incorrecto", "Tipus");
    comprova(e.CanviSigne.has_value(), "Es obligatorio marcar el sentido del flujo monetario",
             "CanviSigne");
    if (!comprova(dataOpcional(e.DataVencimentPagament, v.DataVencimentPagament),
                  "Fecha vencimiento pago incorrecta", "DataVencimentPagament"))
        return false;
    // A box whose text is no amount is told with that text and why.
    const auto import = [&errors](const QString& text, Import& valor, const char* missatge,
                                  const QString& camp) {
        // A refused text leaves `valor` as it was, the default of ValorsMoviment.
        const std::optional<Import> llegit = Import::llegeix(text);
        if (llegit) {
            valor = *llegit;
            return true;
        }
        const QString motiu = MotiuImportRefusat(text);
        errors.add(QString::fromUtf8(missatge) + (motiu.isEmpty() ? QString() : ": " + motiu),
                   camp);
        return false;
    };
    const bool total =
        import(e.ImportTotal, v.ImportTotal, "Importe total incorrecto", "ImportTotal");
    // Left empty, the charged amount is the share of the total that leaving
    // the total's box fills in: while the total is refused, only the total is
    // told.
    if (total || !e.ImportCarrecContracte.trimmed().isEmpty())
        import(e.ImportCarrecContracte, v.ImportCarrecContracte,
               "Importe a cargo del contrato incorrecto", "ImportCarrecContracte");
    import(e.SumaAssegurada, v.SumaAssegurada, "Suma asegurada incorrecta", "SumaAssegurada");
    return true;
}

} // namespace

Result<ValorsMoviment> ComprovaMoviment(Connexio& c, const EntradaMoviment& e,
                                        bool nomesNoEconomics)
{
    ValorsMoviment v = valorsTal(e);
    if (!dataOpcional(e.DataSinistre, v.DataSinistre))
        return Failure::refusos({QStringLiteral("Fecha siniestro incorrecta")}, "DataSinistre");
    if (nomesNoEconomics) return v;
    Refusals errors;
    // `!llegit` is true for a failure to read the types, not for a false value. When the checks
    // stop early the value is false, and the refusal already noted in `errors` is returned by the
    // next test.
    if (const Result<bool> llegit = comprovaEconomics(c, e, v, errors); !llegit)
        return llegit.failure();
    if (!errors.isEmpty()) return errors.failure();
    return v;
}
