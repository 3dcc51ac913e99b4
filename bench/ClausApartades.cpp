#include "ClausApartades.h"

#include "BaseDadesBench.h"
#include "db/Connexio.h"
#include "db/Esquema.h"

#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <future>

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

// Each statement once, on connections of their own, several at a time.
Result<> executaEnParallel(const Connexio& c, const QStringList& sentencies)
{
    std::atomic<qsizetype> seguent = 0;
    const auto treballa = [&]() -> Result<> {
        // A connection lives and dies on the thread that uses it.
        const Result<std::unique_ptr<Connexio>> propia = c.clona();
        if (!propia) return propia.failure();
        for (qsizetype i; (i = seguent++) < sentencies.size();)
            if (Result<> fet = (*propia)->escriu(sentencies[i]); !fet) return fet;
        return {};
    };
    const qsizetype fils = std::min<qsizetype>(sentencies.size(), QThread::idealThreadCount());
    std::vector<std::future<Result<>>> feines;
    for (qsizetype f = 0; f < fils; ++f)
        feines.push_back(std::async(std::launch::async, treballa));
    Result<> primera;
    for (auto& feina : feines)
        if (Result<> fet = feina.get(); !fet && primera) primera = fet;
    return primera;
}

} // namespace

ClausApartades::~ClausApartades()
{
    (void)refes();
}

// From the structure the database was made with.
Result<> ClausApartades::aparta(const QStringList& taules)
{
    static const QRegularExpression index(R"(^CREATE (?:UNIQUE )?INDEX (\w+))",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression clau(R"(^CONSTRAINT (\w+) FOREIGN KEY .* REFERENCES (\w+))",
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList treure;
    for (const Taula& t : Esquema::programa().taules()) {
        const bool seva = taules.contains(t.nom, Qt::CaseInsensitive);
        for (const QString& sql : t.indexs)
            if (seva) {
                indexs_ << sql;
                treure << "DROP INDEX " + index.match(sql).captured(1);
            }
        // SQLite's keys are part of its tables and stay.
        if (c_.motor() != Motor::PostgreSQL) continue;
        for (const QString& r : t.restriccions)
            if (const auto m = clau.match(r);
                m.hasMatch() && (seva || taules.contains(m.captured(2), Qt::CaseInsensitive))) {
                claus_ << "ALTER TABLE " + t.nom + " ADD " + r;
                treure.prepend("ALTER TABLE " + t.nom + " DROP CONSTRAINT " + m.captured(1));
            }
    }
    const Result<> tretes = executaTotes(c_, treure);
    if (!tretes) { // nothing was dropped
        indexs_.clear();
        claus_.clear();
    }
    return tretes;
}

// On PostgreSQL the indexes are built side by side, each by a server process
// of its own: builds share the lock they take on their table. The keys follow
// on this connection, one after another, as each key's check locks the table
// it refers to against the others'.
Result<> ClausApartades::refes()
{
    if (indexs_.isEmpty() && claus_.isEmpty()) return {};
    const Result<> indexs = c_.motor() == Motor::PostgreSQL ? executaEnParallel(c_, indexs_)
                                                            : executaTotes(c_, indexs_);
    const Result<> refet = indexs ? executaTotes(c_, claus_) : indexs;
    indexs_.clear();
    claus_.clear();
    return refet;
}
