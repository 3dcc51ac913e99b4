#include "TotalsContracte.h"

#include "db/Connexio.h"
#include "platform/Rellotge.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The signed sum of `columna` over the movements that add to it, with the
// count; grouped by `agrupa` when one is named.
QString sumaSignada(const Dialecte& d, const QString& columna, const QString& marca,
                    const QString& agrupa = {})
{
    const QString signe = d.CondicioSQL("CanviSigne=0", "1", "-1");
    QString sql = "Select " + d.SumaImports("(" + signe + ") * " + columna) +
                  " As Suma, Count(*) As Quants" + (agrupa.isEmpty() ? "" : ", " + agrupa) +
                  " From MovimentsEconomics Where Anulat=0 And " + marca + "<>0 And Codi = ?";
    if (!agrupa.isEmpty()) sql += " Group By " + agrupa;
    return sql;
}

Result<> sumaAssegurada(Connexio& c, const QString& codi, TotalsContracte& t)
{
    const Result<std::optional<QSqlRecord>> fila =
        c.primera(sumaSignada(c.dialecte(), "SumaAssegurada", "SumaAsseguradaSuma"), {codi});
    if (!fila) return fila.failure();
    if (!*fila || (*fila)->value("Quants").toLongLong() <= 0) return {};
    // A sum of no amount at all (Null) is 0.
    const Result<Import> suma = LlegeixImport((*fila)->value("Suma"));
    if (!suma) return suma.failure();
    t.SumaAsseguradaImport = *suma;
    return {};
}

Result<> perAcumulacio(Connexio& c, const QString& codi, TotalsContracte& t)
{
    Import primes;
    Import sinistres;
    Import altres;
    const Result<> llegides = c.recorreEnFlux(
        sumaSignada(c.dialecte(), "ImportTotal", "ImportTotalSuma", "TipusAcumulacio"), {codi},
        [&](const QSqlQuery& q) -> Result<> {
            if (q.value("Quants").toLongLong() <= 0) return {};
            const Result<Import> suma = LlegeixImport(q.value("Suma"));
            if (!suma) return suma.failure();
            const QString tipus = q.value("TipusAcumulacio").toString();
            if (tipus == "P") {
                t.PrimaTotal = *suma;
                primes += *suma;
            } else if (tipus == "S") {
                sinistres += *suma;
            } else {
                altres += *suma;
            }
            return {};
        });
    if (!llegides) return llegides.failure();
    t.SumaSinistres = -sinistres;
    t.SumaReserves = -altres;
    t.DiferenciaPS = primes + sinistres;
    t.DiferenciaPSR = t.DiferenciaPS + altres;
    return {};
}

} // namespace

Result<TotalsContracte> RecalculaTotals(Connexio& c, const QString& codi)
{
    TotalsContracte t;
    try {
        if (Result<> r = sumaAssegurada(c, codi, t); !r) return r.failure();
        if (Result<> r = perAcumulacio(c, codi, t); !r) return r.failure();
    } catch (const ErrorImport& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
    return t;
}

Result<bool> ComprovaPPWVencit(Connexio& c, const Rellotge& rellotge, const QString& codi,
                               int diesPagament)
{
    // Before the day after the cut-off, so that a date stored with a time of
    // day on the cut-off itself counts as well.
    const QDate abansDe = rellotge.avui().addDays(1 - qint64(diesPagament));
    // The kind is wrapped in Coalesce so that SQLite, which keeps no
    // statistics, walks the contract's own movements by the primary key rather
    // than every unpaid premium of the office through the kind's index.
    const Result<std::optional<QVariant>> vencut =
        c.cerca("Select NumMoviment From MovimentsEconomics Where Codi = ? "
                "And Coalesce(TipusComunicacio, '')='P' And Pagat=0 And DataInicial < ?",
                {codi, abansDe});
    if (!vencut) return vencut.failure();
    return vencut->has_value();
}
