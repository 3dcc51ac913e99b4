// dovrel_generador: writes a synthetic office into a new database.
#include "Generador.h"
#include "db/Connexio.h"
#include "db/CreaBaseDades.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Reads the destination and the scale from the command line, creates the database, opens it,
// prepares the connection for a bulk load, runs the Generador and prints the rows written. Opcions
// carries what llegeix parsed to main, which stops at the first step that fails. The exit code is
// 2 when llegeix finds the options wrong and 1 when creating, opening or filling the database
// fails. The clock starts once the database is made and open, so the rate printed is that of the
// generator alone.
struct Opcions {
    ParametresConnexio desti;
    Escala escala;
};

// The destination and the scale from the command line; an empty text when
// they are complete, else what is wrong.
QString llegeix(const QCoreApplication& app, Opcions& o)
{
    QCommandLineParser p;
    p.setApplicationDescription("Writes a synthetic office into a new database.");
    p.addHelpOption();
    p.addOptions({
        {"engine", "sqlite (default) or postgres.", "engine", "sqlite"},
        {"file", "SQLite: the new database file.", "path"},
        {"database", "PostgreSQL: the new database.", "name"},
        {"server", "PostgreSQL: host:port; DOVREL_PG_HOST:DOVREL_PG_PORT by default.", "host:port"},
        {"user", "PostgreSQL: the account; DOVREL_PG_USER by default.", "user"},
        {"contracts", "Number of contracts.", "n", "20000"},
        {"movements", "Number of economic movements.", "n", "500000"},
        {"seed", "Seed of the draw.", "n", "1"},
    });
    // process ends the program itself on --help or an unknown option; only the checks below come
    // back to main as a text.
    p.process(app);
    const QString motor = p.value("engine");
    if (motor != "sqlite" && motor != "postgres") return "--engine is sqlite or postgres";
    ParametresConnexio& d = o.desti;
    d.motor = motor == "postgres" ? Motor::PostgreSQL : Motor::SQLite;
    d.fitxer = p.value("file");
    d.nomDades = p.value("database");
    d.servidor = p.isSet("server") ? p.value("server")
                                   : qEnvironmentVariable("DOVREL_PG_HOST") + ':' +
                                         qEnvironmentVariable("DOVREL_PG_PORT");
    d.usuari = p.isSet("user") ? p.value("user") : qEnvironmentVariable("DOVREL_PG_USER");
    d.autenticacioServidor = true;
    // toInt gives 0 for a text that is not a number, so "--contracts abc" ends in the refusal
    // below.
    o.escala = {p.value("contracts").toInt(), p.value("movements").toInt(),
                p.value("seed").toULongLong()};
    if (d.motor == Motor::SQLite && d.fitxer.isEmpty()) return "--file is required";
    if (d.motor == Motor::PostgreSQL && d.nomDades.isEmpty()) return "--database is required";
    // The same bounds as in Generador::genera, tested here before any database is created: zero
    // movements pass, zero contracts do not.
    if (o.escala.contractes <= 0 || o.escala.moviments < 0)
        return "--contracts and --movements take positive numbers";
    return {};
}

void informa(const Generador& g, qint64 ms)
{
    for (auto it = g.files().cbegin(); it != g.files().cend(); ++it)
        std::printf("%-34s %10lld\n", qPrintable(it.key()), it.value());
    // At least one millisecond, so that a run measured as 0 ms does not divide by zero. For
    // example, 500000 rows in 4000 ms print as 4.0 s and 125000 rows/s.
    const double segons = double(std::max<qint64>(ms, 1)) / 1000;
    std::printf("%-34s %10lld rows in %.1f s, %.0f rows/s\n", "total", g.totalFiles(), segons,
                double(g.totalFiles()) / segons);
}

int falla(const QString& why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Opcions o;
    if (const QString why = llegeix(app, o); !why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 2;
    }
    if (const Result<> creada = CreaBaseDades(o.desti, "admin"); !creada)
        return falla(creada.failure().message());
    auto obert = Connexio::obre(o.desti);
    if (!obert) return falla(obert.failure().message());
    Connexio& c = *obert.value();
    // Must come before genera and on this same connection, as the settings belong to the
    // connection that writes the rows.
    preparaCarregaMassiva(c);
    QElapsedTimer t;
    t.start();
    Generador g(c);
    QString error;
    // After a failure the new database keeps whatever was committed before it, and no totals are
    // printed.
    if (!g.genera(o.escala, &error)) return falla(error);
    informa(g, t.elapsed());
    return 0;
}
