#include "db/Estadistiques.h"

#include "db/Connexio.h"

namespace {

bool recull(Connexio& c)
{
    // Each index read from a sample of its rows: a moment on the largest
    // office, and near enough to choose between a key and a covering index.
    return c.motor() == Motor::SQLite && !c.parametres().nomesLectura &&
           c.escriu("PRAGMA analysis_limit=400");
}

bool teEstadistiques(Connexio& c)
{
    const auto files = [&c](const QString& sql) {
        const auto n = c.cerca(sql);
        return n && n->has_value() ? (*n)->toInt() : 0;
    };
    return files("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'") > 0 &&
           files("SELECT COUNT(*) FROM sqlite_stat1") > 0;
}

} // namespace

// Statistics only make plans faster: a session runs the same without them.
void RecullEstadistiques(Connexio& c)
{
    if (recull(c) && !teEstadistiques(c)) (void)c.escriu("ANALYZE");
}

void ActualitzaEstadistiques(Connexio& c)
{
    if (recull(c)) (void)c.escriu("PRAGMA optimize");
}
