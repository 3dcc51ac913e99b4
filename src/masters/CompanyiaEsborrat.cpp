#include "CompanyiaEsborrat.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "masters/CompanyiaFitxa.h"

#include <QSqlQuery>

namespace {

// The columns of each table that hold a company code; '' is no company.
struct Referencia {
    const char* taula;
    QStringList columnes;
    const char* condicio = nullptr;
};

const Referencia Referencies[] = {
    {"CapcaComu", {"CodiCedent", "CodiDovrel"}},
    {"ColocacioComu", {"CodiReasseguradora", "CodiDovrel"}},
    {"MovimentsEconomics", {"CodiCedent", "CodiDovrel"}},
    {"MovimentsEconomicsDesglos", {"CodiReasseguradora", "CodiDovrel"}},
    {"Borders", {"CodiCedent", "CodiDovrel"}},
    // Entries of sub-agents hold the sub-agent's number in the same column.
    {"MovimentsFinancers", {"CodiCia"}, "COALESCE(TipusCia, '') <> 'S'"},
    {"MovimentsFinancersDetall", {"CodiCia"}},
    {"SaldosFinancers", {"CodiCedent", "CodiDovrel", "CodiCia", "CodiCia2"}},
    {"Negociacions", {"CodiCedent", "CodiDovrel"}},
    {"NegociacionsColocacio", {"CodiCia", "CodiDovrel"}},
    {"AccionsRealitzades", {"CodiCompanyia"}},
    {"NegociacionsAccions", {"CodiCompanyia"}},
};

const char* const MissatgeEsborrar = "¿Seguro que quiere eliminar este registro?";

bool usa(Connexio& c, const Referencia& r, const QString& codi, QString* error)
{
    QStringList iguals;
    for (const QString& columna : r.columnes)
        iguals << columna + " = ?";
    QString sql = QString("SELECT 1 FROM %1 WHERE (%2)").arg(r.taula, iguals.join(" OR "));
    if (r.condicio) sql += QString(" AND ") + r.condicio;
    QSqlQuery q = c.executa(sql + " LIMIT 1", QVariantList(r.columnes.size(), codi));
    if (!q.isActive()) *error = c.lastError();
    return q.next();
}

// Each contact or account goes with its own history row.
bool esborraDetalls(Sessio& s, Connexio& c, const QString& taula, const QString& codi,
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

QString missatgeUs(const QString& taula)
{
    return "En la tabla " + taula + " hay registros que utilizan este elemento";
}

// Checked again inside the transaction, so that nothing comes to name the
// company between the check and the delete.
bool esborraTot(Sessio& s, RowSet& cies, const QString& codi, QString& missatge)
{
    Connexio& c = cies.connexio();
    Transaccio tx(c);
    if (!tx.ok()) {
        missatge = c.lastError();
        return false;
    }
    const QString taula = TaulaQueUsaCompanyia(c, codi, &missatge);
    if (!taula.isEmpty()) missatge = missatgeUs(taula);
    if (!missatge.isEmpty()) return false;
    for (const char* detall : {"ContactesCompanyies", "CompanyiesBancs"})
        if (!esborraDetalls(s, c, detall, codi, missatge)) return false;
    if (BorraAmbHistoric(s, cies, "Companyies", false) != 0) return false;
    if (tx.confirma()) return true;
    missatge = c.lastError();
    cies.requery(); // the list dropped a company that is still stored
    return false;
}

} // namespace

QString TaulaQueUsaCompanyia(Connexio& c, const QString& codi, QString* error)
{
    for (const Referencia& r : Referencies) {
        if (usa(c, r, codi, error)) return r.taula;
        if (!error->isEmpty()) return {};
    }
    return {};
}

bool EsborraCompanyia(Sessio& s, RowSet& cies)
{
    const QString codi = CodiActual(cies);
    if (!cies.teFila()) return false;
    QString missatge;
    const QString taula = TaulaQueUsaCompanyia(cies.connexio(), codi, &missatge);
    if (!taula.isEmpty()) missatge = missatgeUs(taula);
    if (missatge.isEmpty()) {
        if (s.dialegs.missatge(MissatgeEsborrar, Dialegs::Icona::Error, Dialegs::Si | Dialegs::No,
                               Dialegs::No) != Dialegs::Si)
            return false;
        if (esborraTot(s, cies, codi, missatge)) return true;
    }
    // Shown once the transaction has ended, so that no lock waits on the user.
    if (!missatge.isEmpty()) s.dialegs.missatge(missatge, Dialegs::Icona::Error);
    return false;
}
