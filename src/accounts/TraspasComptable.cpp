/*
 * Supplies the checks that precede a transfer to general accounting, the texts it shows and the
 * stamping that ends it. The checks write nothing and return the first failure as a message for
 * the user. SegellaTraspas updates the rows listed in a Traspas one at a time, and each update
 * matches only a row still without a stamp, which is how rows taken by another run are noticed.
 */
#include "accounts/TraspasComptable.h"

#include "accounts/ConnexioComptabilitat.h"
#include "db/Connexio.h"
#include "platform/Regional.h"


namespace {

// A kind of row that needs a ledger account, and what the user is told
// when some row of it has none.
struct CompteRequerit {
    const char* taula;
    const char* camp;
    // Appended after the closing parenthesis of the query's condition, so it is either empty or
    // starts with " And ".
    const char* condicio;
    const char* missatge;
};
// Checked in this order, which decides the message when several kinds lack accounts.
constexpr CompteRequerit ComptesRequerits[] = {
    {"Companyies", "CompteComptable", "",
     "Es necesario asignar una cuenta contable a TODAS las compañías antes de traspasar a "
     "contabilidad general"},
    {"Companyies", "CompteComptableCorretatge", " And TipusCia = 'R'",
     "Es necesario asignar una cuenta contable de corretaje a TODAS las reaseguradoras antes de "
     "traspasar a contabilidad general"},
    {"SubAgents", "CompteComptable", "",
     "Es necesario asignar una cuenta contable a TODOS los subagentes antes de traspasar a "
     "contabilidad general"},
    {"Bancs", "CompteComptable", "",
     "Es necesario asignar una cuenta contable a TODAS las cuentas financieras antes de traspasar "
     "a contabilidad general"},
};

// Writes the stamp on exactly the rows named, still unstamped.
Result<> segellaFila(Connexio& c, const QString& sql, const QVariantList& valors)
{
    const Result<qsizetype> segellades = c.escriuFiles(sql, valors);
    if (!segellades) return segellades.failure();
    // The condition names one key and requires a null stamp, so zero rows means that the row is
    // gone or already stamped; the failure then stops the whole run.
    if (*segellades != 1) return Failure(MissatgeTraspasConcurrent);
    return {};
}

Result<> segellaTot(Connexio& c, const Traspas& t)
{
    for (qint64 id : t.borders)
        if (Result<> r = segellaFila(c,
                                     "Update Borders Set Modificable = 0, Traspassat = ? "
                                     "Where idBorder = ? And Traspassat Is Null",
                                     {t.segell, id});
            !r)
            return r;
    for (const ClauApunt& a : t.apunts)
        if (Result<> r = segellaFila(c,
                                     "Update MovimentsFinancers Set Traspassat = ? "
                                     "Where CodiBanc = ? And NumApunt = ? And Traspassat Is Null",
                                     {t.segell, a.CodiBanc, a.NumApunt});
            !r)
            return r;
    return {};
}

} // namespace

QDate FiTrimestreAnterior(const QDate& avui)
{
    // The integer division finds the first month of the current quarter: May gives (5 - 1) / 3 * 3
    // + 1 = 4, and the day before 1 April is 31 March. In February it gives 1, so the result is 31
    // December of the year before.
    const int primerMes = (avui.month() - 1) / 3 * 3 + 1;
    return QDate(avui.year(), primerMes, 1).addDays(-1);
}

Result<> ComprovaDates(const PeriodeTraspas& p)
{
    if (!p.desde.isValid()) return Failure("Fecha inicial incorrecta");
    if (!p.fins.isValid()) return Failure("Fecha final incorrecta");
    if (!p.comptabilitzacio.isValid()) return Failure("Fecha de contabilización incorrecta");
    if (p.fins < p.desde) return Failure("Fecha inicial mayor que fecha final");
    return {};
}

Result<> ComprovaComptesComptables(Connexio& c, int digits)
{
    for (const CompteRequerit& r : ComptesRequerits) {
        const QString camp = QString::fromLatin1(r.camp);
        // Counts the rows that break the rule. Null is tested apart because comparing the length
        // of a null is not true in SQL, and such rows would go uncounted. With 8 digits, an
        // account of 7 characters between blanks counts as wrong.
        const Result<std::optional<QVariant>> quants =
            c.cerca(QStringLiteral("Select Count(*) From ") + r.taula + " Where (" + camp +
                        " Is Null Or length(trim(" + camp + ")) <> ?)" + r.condicio,
                    {digits});
        if (!quants) return quants.failure();
        if (quants->value_or(QVariant()).toLongLong() > 0)
            return Failure(QString::fromUtf8(r.missatge));
    }
    return {};
}

QString SegellTraspas(const QString& empresa, const QDate& comptabilitzacio)
{
    // A company code of 3 characters leaves 7 for the number, "0000001". From 9 characters on the
    // "1" stands unpadded, as rightJustified does not shorten it.
    const int xifres = 10 - int(empresa.size());
    return empresa + ' ' + QStringLiteral("1").rightJustified(xifres, '0') + ' ' +
           FormataData(comptabilitzacio, u"dd/mm/yy");
}

QString TextLiniaAssentament(const LiniaAssentament& l)
{
    return (l.primera ? QStringLiteral("Nou Assentament:")
                      : QStringLiteral("Seguim assentament:")) +
           '\n' + l.import.formata(QStringLiteral("#,##0.00 €;-#,##0.00 €; ")) +
           (l.deure ? QStringLiteral(" al Debe ") : QStringLiteral(" al Haber ")) +
           QStringLiteral(" del compte ") + l.compte + '\n' + l.concepte;
}

Result<> SegellaTraspas(Connexio& c, ConnexioComptabilitat& comptabilitat, const Traspas& t)
{
    // The lambda gives all failures one way out: `tx` has already left scope when the accounting
    // side is undone below.
    const Result<> fet = [&]() -> Result<> {
        Transaccio tx(c);
        if (!tx.ok()) return tx.failure();
        // Stamping precedes both commits, so a row taken by another run stops the transfer while
        // neither side is confirmed.
        if (Result<> r = segellaTot(c, t); !r) return r;
        if (Result<> r = comptabilitat.confirma(); !r) return r;
        return tx.confirma();
    }();
    if (!fet) comptabilitat.desfa();
    return fet;
}
