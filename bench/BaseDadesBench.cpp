/*
 * Gives each benchmark its database, on SQLite or PostgreSQL: an empty one, the kept synthetic
 * office, or a private copy of that office. An office is looked up by a name made of its scale and
 * a fingerprint of schema and generator, and is generated only when that name is not found. Setup
 * steps return false or null and leave their reason in an error text, so a constructor that fails
 * ends with no connection and ok() false. What a benchmark has of its own goes with the object,
 * while the kept office stays for later runs. The helpers at the end run statements, read values
 * and report rates.
 */
#include "BaseDadesBench.h"

#include "ServidorProva.h"

#include "Generador.h"
#include "db/CreaBaseDades.h"
#include "db/Estadistiques.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace {

// Raised whenever the generator changes what it makes, so that no benchmark
// reads an office that an older generator cached.
constexpr int VersioOficina = 2;

// The benchmarks' own setup reports a failure as its text.
std::unique_ptr<Connexio> obre(const ParametresConnexio& p, QString* error)
{
    auto c = Connexio::obre(p);
    if (c) return std::move(c.value());
    *error = c.failure().message();
    return nullptr;
}

bool crea(const ParametresConnexio& p, QString* error)
{
    const Result<> creada = CreaBaseDades(p, "admin");
    if (!creada) *error = creada.failure().message();
    return creada.ok();
}

bool servidorDonat(QString* error)
{
    if (!qEnvironmentVariable("DOVREL_PG_HOST").isEmpty()) return true;
    *error = "no PostgreSQL server given (DOVREL_PG_HOST); scripts/bench starts one";
    return false;
}

bool executaAlServidor(const QString& sql, QString* error)
{
    // Connects to the "postgres" database because PostgreSQL can neither drop nor rename the
    // database a session is connected to.
    auto c = obre(ServidorProva("postgres"), error);
    return c && Fet(c->escriu(sql), *error);
}

QString nomTemporal()
{
    static QAtomicInt seq;
    // The process number keeps apart benchmarks running at once, the counter the databases of one
    // process: dovrel_bench_4711_0, then dovrel_bench_4711_1.
    return QString("dovrel_bench_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(seq.fetchAndAddRelaxed(1));
}

// The structure and the generator an office was made with: a cached office
// serves only a program that would have made the same one.
QString empremta()
{
    // Worked out once per process. A change in either SQL file changes the hash, so offices made
    // with the old structure are no longer found. The result looks like v2-1a2b3c4d.
    static const QString e = [] {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const char* nom : {":/schema/tables.sql", ":/schema/rows.sql"}) {
            QFile f(nom);
            if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
        }
        return QString("v%1-%2")
            .arg(VersioOficina)
            .arg(QString::fromLatin1(h.result().toHex().left(8)));
    }();
    return e;
}

ParametresConnexio parametresOficina(const Escala& e)
{
    const QString nom = "oficina-" + empremta() + "-" + e.nom();
    // Dashes become underscores because the statements below use database names unquoted, where
    // PostgreSQL does not accept a dash.
    if (BaseDadesBench::motor() == Motor::PostgreSQL)
        return ServidorProva("dovrel_" + QString(nom).replace('-', '_'));
    const QString carpeta = qEnvironmentVariable("DOVREL_BENCH_CACHE", DOVREL_BENCH_CACHE);
    QDir().mkpath(carpeta);
    ParametresConnexio p;
    p.fitxer = carpeta + '/' + nom + ".db";
    return p;
}

bool existeix(const ParametresConnexio& p)
{
    if (p.motor == Motor::SQLite) return QFile::exists(p.fitxer);
    // A lookup that fails counts as not found, so the caller goes on to generate the office.
    const Result<bool> existeix = ExisteixBaseDadesServidor(p);
    return existeix && *existeix;
}

bool omple(const ParametresConnexio& p, const Escala& e, QString* error)
{
    // The connection closes when this function returns, which the caller relies on: PostgreSQL
    // will not rename a database in use, and a SQLite file must be complete before it is moved
    // alone.
    auto c = obre(p, error);
    if (!c) return false;
    // A cache is made again when it is lost.
    preparaCarregaMassiva(*c);
    QElapsedTimer t;
    t.start();
    Generador g(*c);
    if (!g.genera(e, error)) return false;
    // As the program's first session on it leaves an office.
    RecullEstadistiques(*c);
    std::fprintf(stderr, "Generated the office %s: %lld rows in %.1f s\n", qPrintable(e.nom()),
                 g.totalFiles(), double(t.elapsed()) / 1000);
    return true;
}

// Made under a temporary name and renamed when complete, so that an
// interrupted run leaves no half office to be taken for a whole one.
bool generaOficina(const ParametresConnexio& p, const Escala& e, QString* error)
{
    ParametresConnexio part = p;
    if (p.motor == Motor::SQLite) {
        part.fitxer += ".part";
        // An interrupted run may have left the file with its write-ahead log and shared memory,
        // which must not meet a new database of the same name. Removing a file that is not there
        // does no harm.
        for (const char* sufix : {"", "-wal", "-shm"})
            QFile::remove(part.fitxer + sufix);
    } else {
        part.nomDades += "_part";
        if (!executaAlServidor("DROP DATABASE IF EXISTS " + part.nomDades + " WITH (FORCE)", error))
            return false;
    }
    if (!crea(part, error) || !omple(part, e, error)) return false;
    if (p.motor == Motor::PostgreSQL)
        return executaAlServidor("ALTER DATABASE " + part.nomDades + " RENAME TO " + p.nomDades,
                                 error);
    // QFile::rename does not overwrite: it fails if the final name already exists.
    if (QFile::rename(part.fitxer, p.fitxer)) return true;
    *error = "cannot rename " + part.fitxer;
    return false;
}

} // namespace

Motor BaseDadesBench::motor()
{
    // Any value other than "postgres", or none, means SQLite.
    return qEnvironmentVariable("DOVREL_BENCH_ENGINE") == "postgres" ? Motor::PostgreSQL
                                                                     : Motor::SQLite;
}

Escala BaseDadesBench::escala(Escala e)
{
    bool ok = false;
    // Text that is not a number, zero and negatives are ignored. A factor of 0.5 turns 10000
    // contracts and 500000 movements into 5000 and 250000; at least one contract is kept, while
    // movements may fall to 0.
    if (const double f = qEnvironmentVariable("DOVREL_BENCH_SCALE").toDouble(&ok); ok && f > 0) {
        e.contractes = std::max(1, int(e.contractes * f));
        e.moviments = int(e.moviments * f);
    }
    // Read after the factor, so an exact count wins over it and is not scaled.
    if (const int n = qEnvironmentVariableIntValue("DOVREL_BENCH_CONTRACTS", &ok); ok && n > 0)
        e.contractes = n;
    if (const int n = qEnvironmentVariableIntValue("DOVREL_BENCH_MOVEMENTS", &ok); ok && n >= 0)
        e.moviments = n;
    if (const int n = qEnvironmentVariableIntValue("DOVREL_BENCH_SEED", &ok); ok)
        e.llavor = quint64(n);
    return e;
}

Escala BaseDadesBench::escalaVegades(int vegades)
{
    // The environment is applied first, then the multiple: DOVREL_BENCH_CONTRACTS=200 with
    // `vegades` 4 gives 800 contracts.
    Escala e = escala({});
    e.contractes *= vegades;
    e.moviments *= vegades;
    return e;
}

BaseDadesBench::BaseDadesBench()
{
    if (creaBuida()) connexio_ = obre(params_, &error_);
}

BaseDadesBench::BaseDadesBench(const Escala& escala, Acces acces)
{
    if (motor() == Motor::PostgreSQL && !servidorDonat(&error_)) return;
    const ParametresConnexio oficina = parametresOficina(escala);
    if (!existeix(oficina) && !generaOficina(oficina, escala, &error_)) return;
    // Works on the kept office itself, so anything written here would stay for later runs.
    // `temporal_` remains false, which keeps the destructor from dropping it.
    if (acces == Acces::Lectura)
        params_ = oficina;
    else if (!copia(oficina))
        return;
    connexio_ = obre(params_, &error_);
}

BaseDadesBench::~BaseDadesBench()
{
    // Our own session closes before the drop. On SQLite there is nothing more to do, as `dir_`
    // removes its folder afterwards.
    connexio_.reset();
    QString ignorat;
    if (temporal_)
        executaAlServidor("DROP DATABASE IF EXISTS " + params_.nomDades + " WITH (FORCE)",
                          &ignorat);
}

bool BaseDadesBench::creaBuida()
{
    if (motor() == Motor::SQLite) {
        params_.fitxer = dir_.filePath("buida.db");
        return crea(params_, &error_);
    }
    if (!servidorDonat(&error_)) return false;
    params_ = ServidorProva(nomTemporal());
    // Set before the database is made, so that one left half made by a failure is dropped too.
    temporal_ = true;
    return crea(params_, &error_);
}

bool BaseDadesBench::copia(const ParametresConnexio& oficina)
{
    if (motor() == Motor::SQLite) {
        params_.fitxer = dir_.filePath("oficina.db");
        // Copies the one file, without any log beside it, so no session may have unfinished writes
        // on the office.
        if (QFile::copy(oficina.fitxer, params_.fitxer)) return true;
        error_ = "cannot copy " + oficina.fitxer;
        return false;
    }
    params_ = ServidorProva(nomTemporal());
    temporal_ = true;
    // The server copies the whole database itself, but PostgreSQL refuses while any other session
    // is connected to the office used as template.
    return executaAlServidor(
        "CREATE DATABASE " + params_.nomDades + " TEMPLATE " + oficina.nomDades, &error_);
}

qint64 FilesTotals(Connexio& c)
{
    qint64 n = 0;
    // SQLite's internal tables, such as its statistics, are not data of the office.
    for (const QString& taula : c.taules())
        if (!taula.startsWith("sqlite_"))
            n += LlegeixBench(c, "SELECT COUNT(*) FROM " + c.dialecte().NomCampSQL(taula))
                     .toLongLong();
    return n;
}

bool Fet(const Result<>& feta, QString& error)
{
    if (!feta) error = feta.failure().message();
    return feta.ok();
}

Result<> EnTransaccio(Connexio& c, const std::function<Result<>()>& passos)
{
    Transaccio t(c);
    if (!t.ok()) return t.failure();
    // The steps' failure returns before `confirma`, so a partial run is never confirmed.
    if (Result<> fets = passos(); !fets) return fets;
    return t.confirma();
}

bool EscriuEnTransaccio(Connexio& c, const QString& sql, const QVariantList& valors, QString& error)
{
    return Fet(EnTransaccio(c, [&] { return c.escriu(sql, valors); }), error);
}

QVariant LlegeixBench(Connexio& c, const QString& sql, const QVariantList& valors)
{
    // A failed read ends the program in Necessari; a query that finds no row gives an invalid
    // value, which toLongLong reads as 0.
    return Necessari(c.cerca(sql, valors)).value_or(QVariant());
}

void comptaFiles(benchmark::State& state, qint64 files)
{
    // A rate counter divides by the time of all iterations together.
    state.counters["rows/s"] =
        benchmark::Counter(double(files) * double(state.iterations()), benchmark::Counter::kIsRate);
}
