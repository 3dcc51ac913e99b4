#include "db/Estadistiques.h"

#include "db/Connexio.h"

namespace {

bool recull(Connexio& c)
{
    // Each index read from a sample of its rows: a moment on the largest
    // office, and near enough to choose between a key and a covering index.
    return c.motor() == Motor::SQLite && !c.parametres().nomesLectura &&
           c.executaOk("PRAGMA analysis_limit=400");
}

bool teEstadistiques(Connexio& c)
{
    return c.valor("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'").toInt() > 0 &&
           c.valor("SELECT COUNT(*) FROM sqlite_stat1").toInt() > 0;
}

} // namespace

// Statistics only make plans faster: a session runs the same without them.
void RecullEstadistiques(Connexio& c)
{
    if (recull(c) && !teEstadistiques(c)) (void)c.executaOk("ANALYZE");
}

void ActualitzaEstadistiques(Connexio& c)
{
    if (recull(c)) (void)c.executaOk("PRAGMA optimize");
}
