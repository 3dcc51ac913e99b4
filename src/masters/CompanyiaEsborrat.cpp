/*
 * Tells what blocks the deletion of a company and what goes along with it: a fixed list of
 * referring tables, and a function that deletes the contacts first and then the bank accounts,
 * stopping at the first failure.
 */
#include "CompanyiaEsborrat.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

namespace {

// Each contact or account goes with its own history row.
Result<> esborraDetalls(Sessio& s, Connexio& c, const QString& taula, const QVariant& codi)
{
    RowSet files(c, "SELECT * FROM " + taula + " WHERE CodiCompanyia = ?", {codi});
    if (!files.obre()) return files.failure();
    // Each deletion takes the current row out of the set, so moving to the first again reaches the
    // next until none is left; a failed deletion ends the loop.
    while (files.moveFirst())
        if (Result<> r = BorraAmbHistoric(s, files, taula); !r) return r;
    return {};
}

} // namespace

const QList<Referencia>& ReferenciesCompanyia()
{
    // COALESCE makes a Null TipusCia count as '' and so as a company's entry; a bare <> 'S' would
    // give Null and leave the row out.
    static const QList<Referencia> refs{
        {"CapcaComu", QStringList{"CodiCedent", "CodiDovrel"}},
        {"ColocacioComu", QStringList{"CodiReasseguradora", "CodiDovrel"}},
        {"MovimentsEconomics", QStringList{"CodiCedent", "CodiDovrel"}},
        {"MovimentsEconomicsDesglos", QStringList{"CodiReasseguradora", "CodiDovrel"}},
        {"Borders", QStringList{"CodiCedent", "CodiDovrel"}},
        // Entries of sub-agents hold the sub-agent's number in the same column.
        {"MovimentsFinancers", "CodiCia", "COALESCE(TipusCia, '') <> 'S'"},
        {"MovimentsFinancersDetall", "CodiCia"},
        {"SaldosFinancers", QStringList{"CodiCedent", "CodiDovrel", "CodiCia", "CodiCia2"}},
        {"Negociacions", QStringList{"CodiCedent", "CodiDovrel"}},
        {"NegociacionsColocacio", QStringList{"CodiCia", "CodiDovrel"}},
        {"AccionsRealitzades", "CodiCompanyia"},
        {"NegociacionsAccions", "CodiCompanyia"},
    };
    return refs;
}

EsborraDependents DetallsCompanyiaEsborrats(Sessio& s, Connexio& c)
{
    // The function holds references, so the session and connection must outlive it.
    return [&s, &c](const QVariant& codi) -> Result<> {
        for (const char* detall : {"ContactesCompanyies", "CompanyiesBancs"})
            if (Result<> r = esborraDetalls(s, c, detall, codi); !r) return r;
        return {};
    };
}
