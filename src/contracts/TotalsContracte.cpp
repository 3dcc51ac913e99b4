#include "TotalsContracte.h"

#include "db/Connexio.h"
#include "platform/Rellotge.h"

#include <QSqlQuery>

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

// A sum as the statement gives it; a Null (no amount among the rows) is 0.
Import import(const QVariant& v)
{
    return Import::deValor(v).value_or(Import());
}

Result<> sumaAssegurada(Connexio& c, const QString& codi, TotalsContracte& t)
{
    QSqlQuery q =
        c.executa(sumaSignada(c.dialecte(), "SumaAssegurada", "SumaAsseguradaSuma"), {codi});
    if (!q.isActive()) return c.lastFailure();
    if (q.next() && q.value("Quants").toLongLong() > 0)
        t.SumaAsseguradaImport = import(q.value("Suma"));
    return {};
}

Result<> perAcumulacio(Connexio& c, const QString& codi, TotalsContracte& t)
{
    QSqlQuery q = c.executa(
        sumaSignada(c.dialecte(), "ImportTotal", "ImportTotalSuma", "TipusAcumulacio"), {codi});
    if (!q.isActive()) return c.lastFailure();
    Import primes;
    Import sinistres;
    Import altres;
    while (q.next()) {
        if (q.value("Quants").toLongLong() <= 0) continue;
        const Import suma = import(q.value("Suma"));
        const QString tipus = q.value("TipusAcumulacio").toString();
        if (tipus == "P") {
            t.PrimaTotal = suma;
            primes += suma;
        } else if (tipus == "S") {
            sinistres += suma;
        } else {
            altres += suma;
        }
    }
    if (Result<> llegides = LecturaCompleta(c, q); !llegides) return llegides.failure();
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
    QSqlQuery q = c.executa("Select NumMoviment From MovimentsEconomics Where Codi = ? "
                            "And Coalesce(TipusComunicacio, '')='P' And Pagat=0 "
                            "And DataInicial < ?",
                            {codi, abansDe});
    if (!q.isActive()) return c.lastFailure();
    return q.next();
}
