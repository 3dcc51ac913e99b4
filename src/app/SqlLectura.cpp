#include "SqlLectura.h"

#include "db/Connexio.h"

#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlResult>
#include <libpq-fe.h>

namespace {

// Words that write, lock, run other statements or reach other files.
const QSet<QString>& paraulesProhibides()
{
    static const QSet<QString> words = {
        "INSERT", "UPDATE",   "DELETE",     "DROP",      "ALTER",   "CREATE", "ATTACH",  "DETACH",
        "PRAGMA", "INTO",     "TRUNCATE",   "GRANT",     "REVOKE",  "VACUUM", "REINDEX", "ANALYZE",
        "COPY",   "EXECUTE",  "EXEC",       "CALL",      "DO",      "LOCK",   "MERGE",   "SHARE",
        "COMMIT", "ROLLBACK", "BEGIN",      "SAVEPOINT", "RELEASE", "SET",    "RESET",   "LISTEN",
        "NOTIFY", "PREPARE",  "DEALLOCATE", "LOAD",      "IMPORT",
    };
    return words;
}

// Server functions that end other sessions, take locks that outlive the
// statement, read or write the server's files, or run SQL text of their own
// (which no check of ours reads): refused by name, bare or quoted. Every name
// of PostgreSQL's catalog begins "pg_", and the large-object functions "lo_".
bool esFuncioProhibida(const QString& nom)
{
    static const QSet<QString> noms = {
        "dblink",
        "dblink_exec",
        "query_to_xml",
        "query_to_xmlschema",
        "ts_stat",
        "ts_rewrite",
        "query_to_xml_and_xmlschema",
        "set_config",
        "load_extension",
    };
    const QString n = nom.toLower();
    return n.startsWith("pg_") || n.startsWith("lo_") || n.startsWith("dblink_") ||
           noms.contains(n);
}

bool esLletraNom(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

// Reads SQL text as both engines lex it where they agree, and refuses what
// they could read differently: the scanner never takes for quoted text what
// an engine would run.
class Lector {
public:
    explicit Lector(const QString& sql)
        : s_(sql)
    {
    }

    QString motiu()
    {
        while (i_ < s_.size() && motiu_.isEmpty())
            pas();
        if (motiu_.isEmpty() && primera_ != "SELECT") return "La instrucción no empieza por SELECT";
        return motiu_;
    }

private:
    QChar at(qsizetype k) const { return k < s_.size() ? s_[k] : QChar(); }

    void pas()
    {
        const QChar c = s_[i_];
        if (c.isSpace()) {
            ++i_;
        } else if (c == '-' && at(i_ + 1) == '-') {
            const qsizetype end = s_.indexOf('\n', i_);
            i_ = end < 0 ? s_.size() : end + 1;
        } else if (c == '/' && at(i_ + 1) == '*') {
            comentari();
        } else if (c == '&' && (at(i_ + 1) == '\'' || at(i_ + 1) == '"') && ultimaFi_ == i_ &&
                   ultima_.compare("U", Qt::CaseInsensitive) == 0) {
            // U&'...' and U&"..." spell characters by their codes, names too.
            motiu_ = "Texto con escapes Unicode";
        } else if (c == '\'' || c == '"') {
            cita(c);
        } else if (acabada_) {
            motiu_ = "Hay más de una instrucción";
        } else if (c == ';') {
            acabada_ = true;
            ++i_;
        } else if (c == '$' || c == '\\') {
            motiu_ = QString("Carácter no admitido: ") + c;
        } else if (esLletraNom(c)) {
            paraula();
        } else {
            ++i_;
        }
    }

    // PostgreSQL nests block comments and SQLite ends one at its first "*/":
    // a comment with another opened inside it reads as different statements
    // on the two engines.
    void comentari()
    {
        const qsizetype end = s_.indexOf("*/", i_ + 2);
        const qsizetype inner = s_.indexOf("/*", i_ + 2);
        if (inner >= 0 && (end < 0 || inner < end))
            motiu_ = "Comentario dentro de otro comentario";
        else if (end < 0)
            motiu_ = "Comentario sin cerrar";
        i_ = end < 0 ? s_.size() : end + 2;
    }

    void cita(QChar q)
    {
        if (acabada_) {
            motiu_ = "Hay más de una instrucción";
            return;
        }
        // E'...' strings take backslash escapes on one engine and not on the other.
        const bool escapada = q == '\'' && !ultima_.isEmpty() && ultimaFi_ == i_ &&
                              ultima_.compare("E", Qt::CaseInsensitive) == 0;
        for (qsizetype k = i_ + 1; k < s_.size(); ++k) {
            if (escapada && s_[k] == '\\') {
                motiu_ = "Texto con barras inversas";
                return;
            }
            if (s_[k] != q) continue;
            if (at(k + 1) == q) {
                ++k;
                continue;
            }
            if (q == '"') nom(s_.mid(i_ + 1, k - i_ - 1).replace("\"\"", "\""));
            i_ = k + 1;
            return;
        }
        motiu_ = "Texto entre comillas sin cerrar";
    }

    void paraula()
    {
        const qsizetype start = i_;
        while (i_ < s_.size() && esLletraNom(s_[i_]))
            ++i_;
        ultima_ = s_.mid(start, i_ - start);
        ultimaFi_ = i_;
        const QString upper = ultima_.toUpper();
        if (primera_.isEmpty()) primera_ = upper;
        if (paraulesProhibides().contains(upper)) motiu_ = "Palabra no admitida: " + ultima_;
        nom(ultima_);
    }

    void nom(const QString& n)
    {
        if (motiu_.isEmpty() && esFuncioProhibida(n)) motiu_ = "Función no admitida: " + n;
    }

    const QString& s_;
    qsizetype i_ = 0;
    QString primera_;
    QString ultima_;
    qsizetype ultimaFi_ = -1;
    bool acabada_ = false;
    QString motiu_;
};

// Qt's PostgreSQL driver leaves the base table of a column unnamed; the
// server tells it by the table's identifier.
void posaTaules(Connexio& c, const QSqlQuery& q, QSqlRecord& record)
{
    const QVariant handle = q.result()->handle();
    const char* type = handle.typeName();
    if (!type || (qstrcmp(type, "PGresult*") != 0 && qstrcmp(type, "pg_result*") != 0)) return;
    const PGresult* result = *static_cast<PGresult* const*>(handle.constData());
    for (int i = 0; i < record.count(); ++i) {
        const Oid taula = PQftable(result, i);
        if (taula == InvalidOid || !record.field(i).tableName().isEmpty()) continue;
        QSqlField f = record.field(i);
        f.setTableName(
            c.valor("SELECT relname FROM pg_class WHERE oid = ?", {qlonglong(taula)}).toString());
        record.replace(i, f);
    }
}

} // namespace

QString MotiuNoLectura(const QString& sql)
{
    if (sql.trimmed().isEmpty()) return "La instrucción está vacía";
    return Lector(sql).motiu();
}

LecturaSegura::LecturaSegura(Connexio& c)
    : c_(c)
{
    if (c_.motor() == Motor::SQLite) {
        ok_ = c_.executaOk("PRAGMA query_only = 1");
        return;
    }
    transaccio_ = c_.comenca();
    ok_ = transaccio_ && c_.executaOk("SET TRANSACTION READ ONLY");
}

LecturaSegura::~LecturaSegura()
{
    if (c_.motor() == Motor::SQLite)
        c_.executaOk("PRAGMA query_only = 0");
    else if (transaccio_)
        c_.desfa();
}

std::optional<QSqlRecord> ExecutaLectura(Connexio& c, const QString& sql, QString* error)
{
    const QString why = MotiuNoLectura(sql);
    if (!why.isEmpty()) {
        if (error) *error = why;
        return std::nullopt;
    }
    LecturaSegura guard(c);
    if (!guard.ok()) {
        if (error) *error = c.lastError();
        return std::nullopt;
    }
    QSqlQuery q = c.executaUna(sql);
    if (!q.isActive()) {
        if (error) *error = c.lastError();
        return std::nullopt;
    }
    QSqlRecord record = q.record();
    posaTaules(c, q, record);
    return record;
}
