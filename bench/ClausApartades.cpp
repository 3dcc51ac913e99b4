#include "ClausApartades.h"

#include "BaseDadesBench.h"
#include "db/Connexio.h"
#include "db/Esquema.h"

#include <QRegularExpression>

namespace {

// The statements in order, in one transaction.
Result<> executaTotes(Connexio& c, const QStringList& sentencies)
{
    return EnTransaccio(c, [&]() -> Result<> {
        for (const QString& sql : sentencies)
            if (Result<> fet = c.escriu(sql); !fet) return fet;
        return {};
    });
}

} // namespace

ClausApartades::~ClausApartades()
{
    (void)refes();
}

// From the structure the database was made with: its indexes first, so that
// the keys' checks can use them when they are made again.
Result<> ClausApartades::aparta(const QStringList& taules)
{
    static const QRegularExpression index(R"(^CREATE (?:UNIQUE )?INDEX (\w+))",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression clau(R"(^CONSTRAINT (\w+) FOREIGN KEY .* REFERENCES (\w+))",
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList treure, claus;
    for (const Taula& t : Esquema::programa().taules()) {
        const bool seva = taules.contains(t.nom, Qt::CaseInsensitive);
        for (const QString& sql : t.indexs)
            if (seva) {
                refer_ << sql;
                treure << "DROP INDEX " + index.match(sql).captured(1);
            }
        // SQLite's keys are part of its tables and stay.
        if (c_.motor() != Motor::PostgreSQL) continue;
        for (const QString& r : t.restriccions)
            if (const auto m = clau.match(r);
                m.hasMatch() && (seva || taules.contains(m.captured(2), Qt::CaseInsensitive))) {
                claus << "ALTER TABLE " + t.nom + " ADD " + r;
                treure.prepend("ALTER TABLE " + t.nom + " DROP CONSTRAINT " + m.captured(1));
            }
    }
    refer_ << claus;
    const Result<> tretes = executaTotes(c_, treure);
    if (!tretes) refer_.clear(); // nothing was dropped
    return tretes;
}

Result<> ClausApartades::refes()
{
    if (refer_.isEmpty()) return {};
    const Result<> refet = executaTotes(c_, refer_);
    refer_.clear();
    return refet;
}
