#include "Connexio.h"

#include "db/FalladaSql.h"
#include "db/HandleNatiu.h"
#include "db/Import.h"
#include "db/Literals.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>
#include <utility>

namespace {

QString nouNom()
{
    static QAtomicInt seq;
    return QString("dovrel-%1").arg(seq.fetchAndAddRelaxed(1));
}

// Date parts as functions of the SQL text itself, so that stored statements
// (list definitions) can use them on both engines.
void datePart(sqlite3_context* ctx, int, sqlite3_value** argv, int from, int len)
{
    const unsigned char* text = sqlite3_value_text(argv[0]);
    if (!text || sqlite3_value_bytes(argv[0]) < from + len) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray part(reinterpret_cast<const char*>(text) + from, len);
    bool ok = false;
    const int n = part.toInt(&ok);
    ok ? sqlite3_result_int(ctx, n) : sqlite3_result_null(ctx);
}

void sqlYear(sqlite3_context* c, int n, sqlite3_value** v)
{
    datePart(c, n, v, 0, 4);
}
void sqlMonth(sqlite3_context* c, int n, sqlite3_value** v)
{
    datePart(c, n, v, 5, 2);
}
void sqlDay(sqlite3_context* c, int n, sqlite3_value** v)
{
    datePart(c, n, v, 8, 2);
}

// The amount a value of an amount column stands for (REAL rounded to four
// decimals, or text), as the row set reads it.
std::optional<Import> importSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Import::deValor(QVariant(qint64(sqlite3_value_int64(v))));
    case SQLITE_FLOAT:
        return Import::deDouble(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return Import::deTextC(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v))));
    default:
        return std::nullopt;
    }
}

// ArrodoneixImport(x): x at four decimals, rounded as Import rounds a double,
// so that SQL and C++ agree even on a half that the binary fraction puts a
// hair below or above (ROUND goes by the binary fraction).
void arrodoneixImport(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const std::optional<Import> i = importSqlite(argv[0]);
    if (!i) return sqlite3_result_error(ctx, "ArrodoneixImport: no es un importe", -1);
    sqlite3_result_double(ctx, i->aDouble());
}

// SumaImports(x): the sum of the rows' amounts, each taken at its four
// decimals and added in fixed point. SQLite's own SUM adds doubles, whose
// error over a long column can reach the fourth decimal: rounding that sum
// would not give the sum of the amounts.
struct SumaImports {
    Import total;
    bool algun = false;
};

void sumaPas(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    auto* s = static_cast<SumaImports*>(sqlite3_aggregate_context(ctx, sizeof(SumaImports)));
    const std::optional<Import> i = importSqlite(argv[0]);
    if (!s || !i) {
        sqlite3_result_error(ctx, "SumaImports: no es un importe", -1);
        return;
    }
    try {
        s->total += *i;
        s->algun = true;
    } catch (const ErrorImport& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void sumaFinal(sqlite3_context* ctx)
{
    const auto* s = static_cast<SumaImports*>(sqlite3_aggregate_context(ctx, 0));
    if (s && s->algun)
        sqlite3_result_double(ctx, s->total.aDouble());
    else
        sqlite3_result_null(ctx); // as SUM over no amounts
}

bool registraFuncions(sqlite3* h)
{
    if (!h) return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(h, "year", 1, flags, nullptr, sqlYear, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(h, "month", 1, flags, nullptr, sqlMonth, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(h, "day", 1, flags, nullptr, sqlDay, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(h, "ArrodoneixImport", 1, flags, nullptr, arrodoneixImport,
                                   nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function(h, "SumaImports", 1, flags, nullptr, nullptr, sumaPas,
                                   sumaFinal) == SQLITE_OK;
}

// The settings of a PostgreSQL session that the SQL text relies on: values
// go as literals, where a backslash is an ordinary character only in standard
// strings, and dates come back as ISO text.
const std::pair<QString, QString> AjustsSessio[] = {
    {"standard_conforming_strings", "on"},
    {"client_encoding", "UTF8"},
    {"DateStyle", "ISO, DMY"},
};

} // namespace

Failure FalladaSql(const QSqlError& e)
{
    return Failure(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode());
}

Connexio::Connexio(ParametresConnexio p, QSqlDatabase db)
    : params_(std::move(p))
    , db_(std::move(db))
    , dialecte_(params_.motor)
{
}

Connexio::~Connexio()
{
    (void)recullPendent();
    const QString name = db_.connectionName();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

Result<std::unique_ptr<Connexio>> Connexio::obre(const ParametresConnexio& p)
{
    const bool sqlite = p.motor == Motor::SQLite;
    if (sqlite && !QFileInfo(p.fitxer).isFile())
        return Failure("No existe el fichero de datos " + p.fitxer);
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? "QSQLITE" : "QPSQL", nouNom());
    if (sqlite) {
        db.setDatabaseName(p.fitxer);
        db.setConnectOptions(p.nomesLectura ? "QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY"
                                            : "QSQLITE_BUSY_TIMEOUT=10000");
    } else {
        const AdrecaServidor adreca = AdrecaServidor::de(p.servidor);
        db.setHostName(adreca.host);
        if (!adreca.port.isEmpty()) db.setPort(adreca.port.toInt());
        db.setDatabaseName(p.nomDades);
        db.setUserName(p.usuari);
        if (!p.autenticacioServidor) db.setPassword(p.password);
        db.setConnectOptions("connect_timeout=10");
    }
    std::unique_ptr<Connexio> c(new Connexio(p, db));
    db = QSqlDatabase(); // the connection keeps the only handle, so closing it removes it
    if (!c->db_.open()) return FalladaSql(c->db_.lastError());
    if (Result<> preparada = c->prepara(); !preparada) return preparada.failure();
    return c;
}

Result<> Connexio::prepara()
{
    if (params_.motor == Motor::SQLite) {
        // A file opened for reading keeps the journal it was written with.
        const bool ok = (params_.nomesLectura || executaOk("PRAGMA journal_mode=WAL")) &&
                        executaOk("PRAGMA foreign_keys=ON") &&
                        executaOk("PRAGMA busy_timeout=10000");
        if (!ok) return lastFailure_;
        if (!registraFuncions(handleSqlite()))
            return Failure("No se pudieron registrar las funciones");
        return {};
    }
    if (!executaOk("SET client_min_messages TO warning")) return lastFailure_;
    // Whatever the server, the database or the account set, the session holds
    // what values and dates in the SQL text rely on, or it is not used.
    for (const auto& [ajust, esperat] : AjustsSessio) {
        const QString actual = valor("SELECT set_config(?, ?, false)", {ajust, esperat}).toString();
        if (actual == esperat) continue;
        if (!lastFailure_.text().isEmpty()) return lastFailure_;
        return Failure(QString("El servidor no admite %1 = %2 en la sesión").arg(ajust, esperat));
    }
    return {};
}

sqlite3* Connexio::handleSqlite()
{
    return HandleNatiu<sqlite3>(db_.driver()->handle(), {"sqlite3*"});
}

Result<std::unique_ptr<Connexio>> Connexio::clona() const
{
    return obre(params_);
}

QVariant Connexio::perLligar(const QVariant& v)
{
    // SQLite keeps amounts as REAL: the double nearest to the four decimals.
    if (v.metaType() == QMetaType::fromType<Import>()) return v.value<Import>().aDouble();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().isValid() ? QVariant(v.toDate().toString("yyyy-MM-dd")) : QVariant();
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? QVariant(dt.toString("yyyy-MM-dd HH:mm:ss")) : QVariant();
    }
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

QSqlQuery Connexio::executa(const QString& sql, const QVariantList& valors)
{
    // PostgreSQL reads forward-only results row by row, which a second statement
    // on the connection would cut short: its results are fetched whole instead.
    return executa(sql, valors, params_.motor == Motor::SQLite);
}

QSqlQuery Connexio::executaPerRecorrer(const QString& sql, const QVariantList& valors)
{
    return executa(sql, valors, true);
}

QSqlQuery Connexio::executa(const QString& sql, const QVariantList& valors, bool endavant)
{
    QSqlQuery q(db_);
    q.setForwardOnly(endavant);
    if (!lliure(sql)) return q;
    bool ok;
    if (params_.motor == Motor::PostgreSQL) {
        // numeric columns (amounts) come as their text, to be read without
        // passing through a binary fraction.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        const std::optional<QString> text = textPostgreSQL(sql, valors);
        if (!text) return q;
        ok = q.exec(*text);
    } else if (valors.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant& v : valors)
            q.addBindValue(perLligar(v));
        ok = ok && q.exec();
    }
    lastFailure_ = ok ? Failure() : FalladaSql(q.lastError());
    if (!ok && lastFailure_.text().trimmed().isEmpty()) lastFailure_ = motiuMotor();
    // A statement prepared before its table changed is prepared again next time.
    if (!ok && PlaCaducat(lastFailure_)) oblidaPreparada(sql);
    return q;
}

bool Connexio::executaOk(const QString& sql, const QVariantList& valors)
{
    executa(sql, valors);
    return lastFailure_.text().isEmpty();
}

QVariant Connexio::valor(const QString& sql, const QVariantList& valors)
{
    QSqlQuery q = executa(sql, valors);
    return q.isActive() && q.next() ? q.value(0) : QVariant();
}

Result<QSqlQuery> Connexio::consulta(const QString& sql, const QVariantList& valors)
{
    QSqlQuery q = executa(sql, valors);
    if (!lastFailure_.text().isEmpty()) return lastFailure_;
    return q;
}

Result<> Connexio::escriu(const QString& sql, const QVariantList& valors)
{
    if (!executaOk(sql, valors)) return lastFailure_;
    return {};
}

bool Connexio::lliure(const QString& sql)
{
    if (enFlux_ > 0) {
        lastFailure_ = Failure(
            "No se puede ejecutar una sentencia mientras se leen las filas de otra: " + sql);
        return false;
    }
    if (Result<> pendent = recullPendent(); !pendent) {
        lastFailure_ = pendent.failure();
        return false;
    }
    return true;
}

void Connexio::deixaPendent(std::function<Result<>()> recull)
{
    Q_ASSERT(!pendent_);
    pendent_ = std::move(recull);
}

Result<> Connexio::recullPendent()
{
    if (pendent_)
        if (Result<> recollit = std::exchange(pendent_, nullptr)(); !recollit) {
            if (transaccio_ > 0) fallidaPendent_ = recollit.failure();
            return recollit;
        }
    if (fallidaPendent_) return *fallidaPendent_;
    return {};
}

Result<qsizetype> Connexio::escriuFiles(const QString& sql, const QVariantList& valors)
{
    const QSqlQuery q = executa(sql, valors);
    if (!lastFailure_.text().isEmpty()) return lastFailure_;
    return qsizetype(q.numRowsAffected());
}

Result<std::optional<QVariant>> Connexio::cerca(const QString& sql, const QVariantList& valors)
{
    Result<std::optional<QSqlRecord>> fila = primera(sql, valors);
    if (!fila) return fila.failure();
    if (!*fila) return std::optional<QVariant>();
    return std::optional<QVariant>((*fila)->value(0));
}

Result<QStringList> Connexio::columna(const QString& sql, const QVariantList& valors)
{
    QStringList out;
    Result<> llegida =
        recorreEnFlux(sql, valors, [&out](const QSqlQuery& q) { out << q.value(0).toString(); });
    if (!llegida) return llegida.failure();
    return out;
}

Result<Cursor> Connexio::cursor(const QString& sql, const QVariantList& valors)
{
    // PostgreSQL reads forward-only results row by row, which a second statement
    // on the connection would cut short: its results are fetched whole instead.
    return cursor(sql, valors, false);
}

Result<Cursor> Connexio::cursorEnFlux(const QString& sql, const QVariantList& valors)
{
    return cursor(sql, valors, true);
}

Result<Cursor> Connexio::cursor(const QString& sql, const QVariantList& valors, bool enFlux)
{
    QSqlQuery q = executa(sql, valors, enFlux || params_.motor == Motor::SQLite);
    if (!lastFailure_.text().isEmpty()) return lastFailure_;
    return Cursor(*this, std::move(q), enFlux);
}

Result<Cursor> Connexio::cursorUna(const QString& sql, const QVariantList& valors)
{
    QSqlQuery q = executaUna(sql, valors);
    if (!lastFailure_.text().isEmpty()) return lastFailure_;
    return Cursor(*this, std::move(q), false);
}

Result<std::optional<QSqlRecord>> Connexio::primera(const QString& sql, const QVariantList& valors)
{
    Result<Cursor> rows = cursor(sql, valors);
    if (!rows) return rows.failure();
    // A row that could not be fetched is not a missing row.
    const Result<bool> hiHa = rows.value().seguent();
    if (!hiHa) return hiHa.failure();
    if (!*hiHa) return std::optional<QSqlRecord>();
    return std::optional<QSqlRecord>(rows.value().fila().record());
}

Result<> Connexio::comenca()
{
    // SQLite takes the write lock at once: a deferred transaction that later
    // writes can fail on a lock it cannot wait for.
    const bool outer = transaccio_ == 0;
    const QString sql = outer ? (params_.motor == Motor::SQLite ? "BEGIN IMMEDIATE" : "BEGIN")
                              : QString("SAVEPOINT sp%1").arg(transaccio_);
    if (Result<> fet = escriu(sql); !fet) return fet;
    ++transaccio_;
    return {};
}

Result<> Connexio::confirma()
{
    if (transaccio_ == 0) return Failure("No hay ninguna transacción que confirmar");
    // A statement left pending that failed has aborted the work: it is
    // rolled back, and its failure is the confirmation's.
    if (Result<> pendent = recullPendent(); !pendent) {
        (void)desfa();
        lastFailure_ = pendent.failure();
        return pendent;
    }
    --transaccio_;
    Result<> fet =
        escriu(transaccio_ == 0 ? "COMMIT" : QString("RELEASE SAVEPOINT sp%1").arg(transaccio_));
    alliberaPreparades();
    return fet;
}

Result<> Connexio::desfa()
{
    if (transaccio_ == 0) return Failure("No hay ninguna transacción que deshacer");
    // Whatever a statement left pending did, the rollback undoes it.
    (void)recullPendent();
    fallidaPendent_.reset();
    --transaccio_;
    Result<> fet = transaccio_ == 0 ? escriu("ROLLBACK")
                                    : escriu(QString("ROLLBACK TO SAVEPOINT sp%1").arg(transaccio_));
    if (fet && transaccio_ > 0) fet = escriu(QString("RELEASE SAVEPOINT sp%1").arg(transaccio_));
    alliberaPreparades();
    return fet;
}

QStringList Connexio::taules()
{
    QStringList out;
    // Qt lists them with a query of its own.
    if (!lliure(QStringLiteral("(lista de tablas)"))) return out;
    for (const QString& t : db_.tables())
        out << t.toLower();
    return out;
}

bool ClauRepetida(const Failure& f)
{
    static const QStringList codis{"1555", "2067", "23505"};
    return codis.contains(f.code());
}

Cursor::Cursor(Connexio& c, QSqlQuery q, bool enFlux)
    : c_(&c)
    , q_(std::move(q))
    , enFlux_(enFlux)
{
    if (enFlux_) ++c_->enFlux_;
}

Cursor::Cursor(Cursor&& altre) noexcept
    : c_(std::exchange(altre.c_, nullptr))
    , q_(std::move(altre.q_))
    , enFlux_(std::exchange(altre.enFlux_, false))
{
}

Cursor& Cursor::operator=(Cursor&& altre) noexcept
{
    if (this != &altre) {
        acaba();
        c_ = std::exchange(altre.c_, nullptr);
        q_ = std::move(altre.q_);
        enFlux_ = std::exchange(altre.enFlux_, false);
    }
    return *this;
}

Cursor::~Cursor()
{
    acaba();
}

Result<bool> Cursor::seguent()
{
    if (!c_) return false;
    if (q_.next()) return true;
    const QSqlError error = q_.lastError();
    acaba();
    if (error.isValid()) return FalladaSql(error);
    return false;
}

void Cursor::acaba()
{
    if (enFlux_) {
        // What the server still had to send is dropped before another
        // statement may run.
        q_.finish();
        --c_->enFlux_;
        enFlux_ = false;
    }
}

Result<> LecturaCompleta(const Connexio& c, const QSqlQuery& q)
{
    if (!q.isActive()) return c.lastFailure();
    if (q.lastError().isValid()) return FalladaSql(q.lastError());
    return {};
}
