/*
 * Gives each test a private database by copying a template that is built once per process, on
 * first use. With SQLite the copy is a file in a temporary directory; with PostgreSQL it is a
 * database made through a maintenance connection to `postgres`. A failure while preparing is kept
 * as text instead of thrown, so callers check `ok()` before using the connection. The free
 * functions at the end run SQL and turn a failed statement or read into a test failure.
 */
#include "BaseDadesProva.h"

#include "ServidorProva.h"

#include "db/CreaBaseDades.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace {

// The process id keeps the database names of test programs running at the same time apart.
QString processTag()
{
    return QString::number(QCoreApplication::applicationPid());
}

// The per-process template: a SQLite file, or a PostgreSQL database that
// CREATE DATABASE ... TEMPLATE copies.
struct Plantilla {
    QTemporaryDir dir;
    QString sqliteFile;
    QString pgName;
    QString error;
    bool ok = false;

    Plantilla()
    {
        // The outcome is stored, so a template that failed is not tried again and later fixtures
        // report the same error.
        const Result<> creada = crea();
        ok = creada.ok();
        if (!ok) error = creada.failure().message();
    }

    Result<> crea()
    {
        if (BaseDadesProva::motor() == Motor::SQLite) {
            ParametresConnexio p;
            p.fitxer = sqliteFile = dir.filePath("plantilla.db");
            return CreaBaseDades(p, "admin");
        }
        // Set before anything can fail, so the destructor also drops a template left half made.
        pgName = "dovrel_tmpl_" + processTag();
        auto maint = Connexio::obre(ServidorProva("postgres"));
        if (!maint) return maint.failure();
        // Process ids are reused, so an earlier run that did not clean up may have left this name
        // behind.
        if (Result<> esborrada = maint.value()->escriu("DROP DATABASE IF EXISTS " + pgName);
            !esborrada)
            return esborrada;
        return CreaBaseDades(ServidorProva(pgName), "admin");
    }

    ~Plantilla()
    {
        // The name stays empty with SQLite, whose file goes with `dir`.
        if (!pgName.isEmpty())
            if (auto maint = Connexio::obre(ServidorProva("postgres")))
                // At the process's end, when no test is left to fail; the
                // test command drops the whole cluster after the run anyway.
                (void)maint.value()->escriu("DROP DATABASE IF EXISTS " + pgName + " WITH (FORCE)");
    }
};

Plantilla& plantilla()
{
    // Built at the first call and destroyed at the process's end; every fixture shares it.
    static Plantilla p;
    return p;
}

} // namespace

Motor BaseDadesProva::motor()
{
    // Any value other than "postgres", or none, selects SQLite.
    return qEnvironmentVariable("DOVREL_TEST_ENGINE") == "postgres" ? Motor::PostgreSQL
                                                                    : Motor::SQLite;
}

bool BaseDadesProva::disponible(QString* why)
{
    // Returns without building the template, so with SQLite a template error shows up only in the
    // fixture's `error()`.
    if (motor() == Motor::SQLite) return true;
    if (qEnvironmentVariable("DOVREL_PG_HOST").isEmpty()) {
        *why = "no PostgreSQL server given (DOVREL_PG_HOST); scripts/test starts one";
        return false;
    }
    // The first call that gets here builds the template, so this also proves that the server
    // accepts connections and new databases.
    if (!plantilla().ok) {
        *why = plantilla().error;
        return false;
    }
    return true;
}

BaseDadesProva::BaseDadesProva()
{
    // Shared by all fixtures of the process: in process 4321 the first two databases are
    // `dovrel_t_4321_0` and `dovrel_t_4321_1`.
    static QAtomicInt seq;
    Plantilla& t = plantilla();
    if (!t.ok) {
        error_ = t.error;
        return;
    }
    if (motor() == Motor::SQLite) {
        params_.fitxer = dir_.filePath("prova.db");
        if (!QFile::copy(t.sqliteFile, params_.fitxer)) {
            error_ = "cannot copy the template database";
            return;
        }
    } else {
        const QString name =
            QString("dovrel_t_%1_%2").arg(processTag()).arg(seq.fetchAndAddRelaxed(1));
        params_ = ServidorProva(name);
        auto maint = Connexio::obre(ServidorProva("postgres"));
        if (!maint) {
            error_ = maint.failure().message();
            return;
        }
        // PostgreSQL refuses to copy a template while another session is connected to it, so
        // nothing may keep a connection to `pgName` open.
        const Result<> creada =
            maint.value()->escriu("CREATE DATABASE " + name + " TEMPLATE " + t.pgName);
        if (!creada) {
            error_ = creada.failure().message();
            return;
        }
    }
    auto obert = Connexio::obre(params_);
    if (obert)
        connexio_ = std::move(obert.value());
    else
        error_ = obert.failure().message();
}

BaseDadesProva::~BaseDadesProva()
{
    // Our own connection closes before the drop; FORCE ends those that `altra()` gave out and are
    // still open.
    connexio_.reset();
    if (params_.motor == Motor::PostgreSQL && !params_.nomDades.isEmpty())
        if (auto maint = Connexio::obre(ServidorProva("postgres")))
            // Often after the test's end, when nothing is left to fail; the
            // test command drops the whole cluster after the run anyway.
            (void)maint.value()->escriu("DROP DATABASE IF EXISTS " + params_.nomDades +
                                        " WITH (FORCE)");
}

std::unique_ptr<Connexio> BaseDadesProva::altra() const
{
    // Null when the connection cannot be opened; the reason is not passed on.
    auto obert = Connexio::obre(params_);
    return obert ? std::move(obert.value()) : nullptr;
}

void ExecutaSQL(Connexio& c, const QString& sql, const QVariantList& valors)
{
    const Result<> fet = c.escriu(sql, valors);
    // The message argument is evaluated even on success, so `failure()` is asked for only when
    // there is one.
    QVERIFY2(fet, fet ? "" : qPrintable(sql + ": " + fet.failure().message()));
}

QSqlQuery ConsultaProva(Connexio& c, const QString& sql, const QVariantList& valors)
{
    Result<QSqlQuery> files = c.consulta(sql, valors);
    if (!files) {
        // `qFail` is called directly because `QFAIL` ends in a bare `return`, which does not
        // compile in a function that returns a value. The test is marked as failed but the caller
        // goes on, with an empty query.
        QTest::qFail(qPrintable(sql + ": " + files.failure().message()), __FILE__, __LINE__);
        return QSqlQuery();
    }
    return std::move(files.value());
}

QVariant ValorProva(Connexio& c, const QString& sql, const QVariantList& valors)
{
    // Two levels: the Result tells whether the read worked, the optional inside it whether there
    // was a row.
    const Result<std::optional<QVariant>> valor = c.cerca(sql, valors);
    if (!valor) {
        QTest::qFail(qPrintable(sql + ": " + valor.failure().message()), __FILE__, __LINE__);
        return {};
    }
    return valor->value_or(QVariant());
}

QString ParametreProva(Connexio& c, const QString& nom, const QString& perDefecte)
{
    const Result<QString> valor = Parametre(c, nom, perDefecte);
    if (!valor) QTest::qFail(qPrintable(nom + ": " + valor.failure().message()), __FILE__, __LINE__);
    return valor ? *valor : QString();
}

qint64 EnterProva(Connexio& c, const QString& sql, const QVariantList& valors)
{
    const Result<qint64> valor = ValorEnterSQL(c, sql, valors);
    if (!valor) QTest::qFail(qPrintable(sql + ": " + valor.failure().message()), __FILE__, __LINE__);
    // After a failed read the caller also gets 0, so a comparison with 0 may pass although the
    // test is already marked as failed.
    return valor ? *valor : 0;
}

void CarregaHistoricProva(Sessio& s)
{
    const Result<> carregat = CarregaDefinicionsHistoric(s);
    QVERIFY2(carregat, carregat ? "" : qPrintable(carregat.failure().message()));
}

void ObreFiles(RowSet& rs)
{
    QVERIFY2(rs.obre(), qPrintable(rs.sql() + ": " + rs.error()));
}
