#include "CompanyiaEsborrat.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

namespace {

// Each contact or account goes with its own history row.
bool esborraDetalls(Sessio& s, Connexio& c, const QString& taula, const QVariant& codi,
                    QString& missatge)
{
    RowSet files(c, "SELECT * FROM " + taula + " WHERE CodiCompanyia = ?", {codi});
    if (!files.obre()) {
        missatge = files.error();
        return false;
    }
    while (files.moveFirst())
        if (BorraAmbHistoric(s, files, taula, false) != 0) return false;
    return true;
}

} // namespace

const QList<Referencia>& ReferenciesCompanyia()
{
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

bool EsborraCompanyia(Sessio& s, RowSet& cies)
{
    Connexio& c = cies.connexio();
    return EsborraSiNoUsat(s, cies, "Companyies", "CodiCompanyia", ReferenciesCompanyia(),
                           [&s, &c](const QVariant& codi, QString& missatge) {
                               for (const char* detall : {"ContactesCompanyies", "CompanyiesBancs"})
                                   if (!esborraDetalls(s, c, detall, codi, missatge)) return false;
                               return true;
                           });
}
