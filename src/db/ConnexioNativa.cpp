// What the connection asks of the engines' own interfaces, under Qt's.

#include "Connexio.h"

#include "db/HandleNatiu.h"
#include "db/Literals.h"

#include <QSqlDriver>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

const QString ErrorValors = QStringLiteral("El número de valores no coincide con la sentencia");
const QString ErrorDues = QStringLiteral("Hay más de una instrucción");

// The driver's own handle of the connection.
template <typename Handle>
Handle* handleOf(QSqlDatabase& db, std::initializer_list<const char*> types)
{
    return HandleNatiu<Handle>(db.driver()->handle(), types);
}

Failure errorSQLite(sqlite3* h, int rc)
{
    return Failure(QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(h))),
                   QString::number(rc));
}

Failure errorPostgreSQL(PGconn* conn, const PGresult* r)
{
    const char* estat = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* text = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (!text) return Failure(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    return Failure(QString::fromUtf8(text), estat ? QString::fromUtf8(estat) : QString());
}

// The length of the text's first statement as SQLite splits it, when all that
// follows is blanks, comments and semicolons; nullopt with the reason when not.
std::optional<qsizetype> primeraSentencia(sqlite3* h, const QString& sql, Failure* error)
{
    const auto* inici = reinterpret_cast<const char16_t*>(sql.utf16());
    const auto* fi = inici + sql.size();
    const auto prepara = [h, fi](const char16_t* text, const void** resta) {
        sqlite3_stmt* stmt = nullptr;
        const int rc =
            sqlite3_prepare16_v2(h, text, int((fi - text) * sizeof(char16_t)), &stmt, resta);
        const bool buida = !stmt;
        sqlite3_finalize(stmt);
        return std::pair{rc, buida};
    };
    const void* resta = nullptr;
    const auto [rc, buida] = prepara(inici, &resta);
    if (rc != SQLITE_OK || buida) {
        *error = rc != SQLITE_OK ? errorSQLite(h, rc) : Failure("La instrucción está vacía");
        return std::nullopt;
    }
    const auto* segona = static_cast<const char16_t*>(resta);
    const auto [rc2, cap] = prepara(segona, &resta);
    if (rc2 != SQLITE_OK || !cap) {
        *error = Failure(ErrorDues);
        return std::nullopt;
    }
    return segona - inici;
}

// The statement's first word, in capitals.
QString primeraParaula(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == '('))
        ++i;
    qsizetype fi = i;
    while (fi < sql.size() && sql[fi].isLetter())
        ++fi;
    return sql.mid(i, fi - i).toUpper();
}

// Queries and writes: what the server prepares.
bool preparable(const QString& sql)
{
    static const QStringList paraules{"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES"};
    return paraules.contains(primeraParaula(sql));
}

// Statements that change tables, after which a statement prepared on them
// may no longer fit them.
bool canviaTaules(const QString& sql)
{
    static const QStringList paraules{"ALTER", "CREATE", "DROP"};
    return paraules.contains(primeraParaula(sql));
}

// Statements kept prepared on the server by one connection: a few dozen
// texts serve every window's writes and look-ups.
constexpr qsizetype MaxPreparades = 64;

} // namespace

Failure Connexio::motiuMotor()
{
    if (PGconn* conn = handleOf<PGconn>(db_, {"PGconn*", "pg_conn*"}))
        if (const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed(); !text.isEmpty())
            return Failure(text);
    if (sqlite3* h = handleOf<sqlite3>(db_, {"sqlite3*"}); h && sqlite3_errcode(h) != SQLITE_OK)
        return errorSQLite(h, sqlite3_errcode(h));
    return Failure("La base de datos no ha respondido");
}

// Texts that users typed or definitions stored run as exactly one statement:
// the engine itself says where the first statement ends, so that no reading
// of the text of ours can be fooled into running a second one.
QSqlQuery Connexio::executaUna(const QString& sql, const QVariantList& valors)
{
    // The C interfaces of both engines end a text at a NUL: what follows it
    // would be dropped unseen.
    if (sql.contains(QChar(0))) {
        lastFailure_ = Failure("La instrucción contiene un carácter nulo");
        return QSqlQuery(db_);
    }
    if (!lliure(sql)) return QSqlQuery(db_);
    return params_.motor == Motor::SQLite ? executaUnaSQLite(sql, valors)
                                          : executaUnaPostgreSQL(sql, valors);
}

QSqlQuery Connexio::executaUnaSQLite(const QString& sql, const QVariantList& valors)
{
    sqlite3* h = handleOf<sqlite3>(db_, {"sqlite3*"});
    if (!h) {
        lastFailure_ = Failure("La conexión no está abierta");
        return QSqlQuery(db_);
    }
    const std::optional<qsizetype> mida = primeraSentencia(h, sql, &lastFailure_);
    if (!mida) return QSqlQuery(db_);
    return executa(sql.left(*mida), valors);
}

// The statement is parsed by the server from one protocol message, which
// never holds more than one; its values follow as literals of ours in an
// EXECUTE, never inside the typed text.
QSqlQuery Connexio::executaUnaPostgreSQL(const QString& sql, const QVariantList& valors)
{
    QSqlQuery q(db_);
    const std::optional<QString> text = AmbParametres(sql, valors.size());
    PGconn* conn = handleOf<PGconn>(db_, {"PGconn*", "pg_conn*"});
    if (!text || !conn) {
        lastFailure_ = Failure(text ? QStringLiteral("La conexión no está abierta") : ErrorValors);
        return q;
    }
    const QString nom = QString("dovrel_una_%1").arg(++preparades_);
    PGresult* r = PQprepare(conn, nom.toUtf8().constData(), text->toUtf8().constData(), 0, nullptr);
    const bool preparada = r && PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!preparada) lastFailure_ = errorPostgreSQL(conn, r);
    PQclear(r);
    if (!preparada) return q;
    QStringList literals;
    for (const QVariant& v : valors)
        literals << LiteralSQL(v);
    const QString execucio =
        "EXECUTE " + nom + (literals.isEmpty() ? QString() : '(' + literals.join(", ") + ')');
    if (const Result<> revisat = revisaPla(execucio); !revisat)
        lastFailure_ = revisat.failure();
    else
        q = executa(execucio);
    const Failure error = lastFailure_;
    if (!executaOk("DEALLOCATE " + nom)) perAlliberar_ << nom;
    lastFailure_ = error;
    return q;
}

// The plan is read from the statement as prepared: nothing of the text is
// parsed again, and planning runs none of it.
Result<> Connexio::revisaPla(const QString& execucio)
{
    if (!revisioPla_) return {};
    QSqlQuery pla = executa("EXPLAIN (VERBOSE, FORMAT JSON) " + execucio);
    if (!pla.next()) return lastFailure_;
    return revisioPla_(pla.value(0).toString().toUtf8());
}

std::optional<QString> Connexio::textPostgreSQL(const QString& sql, const QVariantList& valors)
{
    if (!preparadesServidor_.isEmpty() && canviaTaules(sql)) oblidaPreparades();
    if (valors.isEmpty()) return sql;
    if (!preparable(sql)) {
        std::optional<QString> literal = AmbLiterals(sql, valors);
        if (!literal) lastFailure_ = Failure(ErrorValors);
        return literal;
    }
    const QString nom = preparada(sql, valors.size());
    if (nom.isEmpty()) return std::nullopt;
    // The values as literals of ours, never inside the statement's text: the
    // server parses only this short call.
    QString text = "EXECUTE " + nom + '(';
    for (qsizetype i = 0; i < valors.size(); ++i)
        text += (i > 0 ? ", " : "") + LiteralSQL(valors[i]);
    return text + ')';
}

QString Connexio::preparada(const QString& sql, qsizetype valors)
{
    ++execucions_;
    if (const auto it = preparadesServidor_.find(sql); it != preparadesServidor_.end()) {
        it->usada = execucions_;
        return it->nom;
    }
    const std::optional<QString> text = AmbParametres(sql, valors);
    PGconn* conn = handleOf<PGconn>(db_, {"PGconn*", "pg_conn*"});
    if (!text || !conn) {
        lastFailure_ = Failure(text ? QStringLiteral("La conexión no está abierta") : ErrorValors);
        return {};
    }
    if (preparadesServidor_.size() >= MaxPreparades) {
        const auto menys = std::min_element(
            preparadesServidor_.cbegin(), preparadesServidor_.cend(),
            [](const Preparada& a, const Preparada& b) { return a.usada < b.usada; });
        oblidaPreparada(menys.key());
    }
    const QString nom = QString("dovrel_p%1").arg(++preparades_);
    PGresult* r = PQprepare(conn, nom.toUtf8().constData(), text->toUtf8().constData(), 0, nullptr);
    const bool preparat = r && PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!preparat) lastFailure_ = errorPostgreSQL(conn, r);
    PQclear(r);
    if (!preparat) return {};
    preparadesServidor_.insert(sql, {nom, execucions_});
    return nom;
}

void Connexio::oblidaPreparada(const QString& sql)
{
    const auto it = preparadesServidor_.constFind(sql);
    if (it == preparadesServidor_.cend()) return;
    perAlliberar_ << it->nom;
    preparadesServidor_.erase(it);
    // Inside a failed transaction the server drops nothing: the name waits
    // for its end.
    alliberaPreparades();
}

void Connexio::oblidaPreparades()
{
    for (const Preparada& p : std::as_const(preparadesServidor_))
        perAlliberar_ << p.nom;
    preparadesServidor_.clear();
    alliberaPreparades();
}

bool PlaCaducat(const Failure& f)
{
    // feature_not_supported ("cached plan must not change result type") and
    // invalid_sql_statement_name (the statement is gone).
    return f.code() == QLatin1String("0A000") || f.code() == QLatin1String("26000");
}

void Connexio::alliberaPreparades()
{
    if (perAlliberar_.isEmpty()) return;
    const Failure error = lastFailure_;
    QStringList queden;
    for (const QString& nom : std::as_const(perAlliberar_))
        if (!executaOk("DEALLOCATE " + nom)) queden << nom;
    perAlliberar_ = queden;
    lastFailure_ = error;
}
