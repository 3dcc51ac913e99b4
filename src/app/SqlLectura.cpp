#include "SqlLectura.h"

#include "db/Connexio.h"
#include "db/CreaBaseDades.h"
#include "db/Esquema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlResult>
#include <libpq-fe.h>
#include <sqlite3.h>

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

// The object identifier types read the server's catalog when a value is
// cast to or from them: a role's or a table's name from its number.
bool esTipusCataleg(const QString& nom)
{
    static const QSet<QString> noms = {
        "regclass",    "regcollation", "regconfig",    "regdictionary", "regnamespace", "regoper",
        "regoperator", "regproc",      "regprocedure", "regrole",       "regtype",
    };
    return noms.contains(nom.toLower());
}

QSet<QString> paraulesDe(const char* text)
{
    QSet<QString> out;
    for (const QString& p : QString::fromLatin1(text).split(' ', Qt::SkipEmptyParts))
        out.insert(p);
    return out;
}

// The functions a list statement may call, on either engine: the plain ones
// of text, numbers and dates, sums and counts and their window forms, and the
// program's own. Anything else a name followed by a bracket could reach
// (server settings and addresses, files, other statements) is refused.
bool esFuncioAdmesa(const QString& nom)
{
    static const QSet<QString> noms = paraulesDe(
        // sums, counts and their window forms
        "count sum avg min max total group_concat string_agg bool_and bool_or every row_number "
        "rank dense_rank percent_rank cume_dist ntile lag lead first_value last_value nth_value "
        // choices
        "coalesce nullif ifnull iif greatest least "
        // text
        "lower upper length char_length character_length octet_length substr substring trim "
        "ltrim rtrim btrim replace instr strpos position left right lpad rpad concat concat_ws "
        "printf format initcap reverse repeat split_part translate ascii chr char unicode like "
        "glob to_char to_number "
        // numbers
        "abs round trunc ceil ceiling floor sign mod power pow sqrt exp ln log log10 "
        // dates
        "date time datetime julianday strftime unixepoch date_part date_trunc age make_date "
        "to_date to_timestamp now year month day "
        // the program's own amounts
        "arrodoneiximport sumaimports");
    return noms.contains(nom.toLower());
}

// Words of the language that a bracket may follow without calling anything:
// conditions, sub-queries, joins, windows, the forms of CAST and the like,
// and the types a CAST names with their lengths.
bool precedeixParentesi(const QString& paraulaMajuscules)
{
    static const QSet<QString> paraules = paraulesDe(
        "SELECT FROM WHERE AND OR NOT IN EXISTS ANY ALL SOME ON USING AS JOIN LATERAL VALUES "
        "OVER FILTER WITHIN GROUP BY PARTITION HAVING WHEN THEN ELSE CASE BETWEEN LIKE ILIKE IS "
        "DISTINCT UNION INTERSECT EXCEPT LIMIT OFFSET ESCAPE WITH RECURSIVE MATERIALIZED CAST "
        "EXTRACT POSITION SUBSTRING TRIM OVERLAY COALESCE NULLIF GREATEST LEAST ROW ARRAY CUBE "
        "ROLLUP SETS VARCHAR CHAR CHARACTER VARYING NUMERIC DECIMAL DEC FLOAT TIMESTAMP TIME "
        "INTERVAL BIT");
    return paraules.contains(paraulaMajuscules);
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
            const qsizetype inici = i_;
            i_ = k + 1;
            if (q == '"') {
                const QString n = s_.mid(inici + 1, k - inici - 1).replace("\"\"", "\"");
                nom(n);
                if (ultima_.compare("AS", Qt::CaseInsensitive) != 0) crida(n);
            }
            return;
        }
        motiu_ = "Texto entre comillas sin cerrar";
    }

    void paraula()
    {
        const qsizetype start = i_;
        while (i_ < s_.size() && esLletraNom(s_[i_]))
            ++i_;
        // The columns of an alias ("AS t(a, b)") call nothing.
        const bool alies = ultima_.compare("AS", Qt::CaseInsensitive) == 0;
        ultima_ = s_.mid(start, i_ - start);
        ultimaFi_ = i_;
        const QString upper = ultima_.toUpper();
        if (primera_.isEmpty()) primera_ = upper;
        if (paraulesProhibides().contains(upper)) motiu_ = "Palabra no admitida: " + ultima_;
        nom(ultima_);
        if (!alies && !precedeixParentesi(upper)) crida(ultima_);
    }

    void nom(const QString& n)
    {
        if (!motiu_.isEmpty()) return;
        if (esFuncioProhibida(n)) motiu_ = "Función no admitida: " + n;
        if (esTipusCataleg(n)) motiu_ = "Tipo no admitido: " + n;
    }

    // A name followed by a bracket, past blanks and comments, calls a function.
    void crida(const QString& n)
    {
        if (motiu_.isEmpty() && seguent() == '(' && !esFuncioAdmesa(n))
            motiu_ = "Función no admitida: " + n;
    }

    QChar seguent() const
    {
        for (qsizetype k = i_; k < s_.size();) {
            if (s_[k].isSpace()) {
                ++k;
            } else if (s_[k] == '-' && at(k + 1) == '-') {
                const qsizetype fi = s_.indexOf('\n', k);
                k = fi < 0 ? s_.size() : fi + 1;
            } else if (s_[k] == '/' && at(k + 1) == '*') {
                const qsizetype fi = s_.indexOf("*/", k + 2);
                k = fi < 0 ? s_.size() : fi + 2;
            } else {
                return s_[k];
            }
        }
        return {};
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
Result<> posaTaules(Connexio& c, const QSqlQuery& q, QSqlRecord& record)
{
    const QVariant handle = q.result()->handle();
    const char* type = handle.typeName();
    if (!type || (qstrcmp(type, "PGresult*") != 0 && qstrcmp(type, "pg_result*") != 0)) return {};
    const PGresult* result = *static_cast<PGresult* const*>(handle.constData());
    for (int i = 0; i < record.count(); ++i) {
        const Oid taula = PQftable(result, i);
        if (taula == InvalidOid || !record.field(i).tableName().isEmpty()) continue;
        const Result<std::optional<QVariant>> nom =
            c.cerca("SELECT relname FROM pg_class WHERE oid = ?", {qlonglong(taula)});
        if (!nom) return nom.failure();
        QSqlField f = record.field(i);
        f.setTableName(nom->value_or(QVariant()).toString());
        record.replace(i, f);
    }
    return {};
}

// SQLite asks it of every statement prepared while a list runs: reading a
// table of the office's and calling an admitted function pass, as does the
// SELECT itself; anything else, another file's table, the engine's own
// tables, a pragma, is refused and the reason kept in `motiu`.
int autoritzaLectura(void* motiu, int accio, const char* a, const char* b, const char* base,
                     const char*)
{
    switch (accio) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        // A table whose columns are not read ("SELECT count(*)") comes with
        // an empty column and no database.
        if ((!base || qstrcmp(base, "main") == 0) &&
            Esquema::programa().taula(QString::fromUtf8(a)))
            return SQLITE_OK;
        *static_cast<QString*>(motiu) = "Tabla no admitida: " + QString::fromUtf8(a);
        return SQLITE_DENY;
    case SQLITE_FUNCTION:
        if (esFuncioAdmesa(QString::fromUtf8(b))) return SQLITE_OK;
        *static_cast<QString*>(motiu) = "Función no admitida: " + QString::fromUtf8(b);
        return SQLITE_DENY;
    default:
        *static_cast<QString*>(motiu) = "Operación no admitida en una lista";
        return SQLITE_DENY;
    }
}

// Every table a plan reads, with its schema: each node that scans one names
// it, subplans and sub-queries included.
void taulesPla(const QJsonValue& node, QList<QPair<QString, QString>>& taules)
{
    if (node.isArray()) {
        for (const QJsonValue& fill : node.toArray())
            taulesPla(fill, taules);
        return;
    }
    const QJsonObject o = node.toObject();
    if (o.contains("Relation Name"))
        taules.append({o.value("Schema").toString(), o.value("Relation Name").toString()});
    for (const QJsonValue& fill : o)
        taulesPla(fill, taules);
}

// What PostgreSQL lets any account read (its catalog, the information
// schema's views over it, other schemas) stays out of a list: the plan may
// read the office's tables in the office's schema and nothing else.
Result<> revisaTaulesPla(const QByteArray& pla, const QString& esquema)
{
    const QJsonDocument doc = QJsonDocument::fromJson(pla);
    if (!doc.isArray()) return Failure("Operación no admitida en una lista");
    QList<QPair<QString, QString>> taules;
    taulesPla(doc.array(), taules);
    for (const auto& [esquemaTaula, taula] : taules)
        if (esquemaTaula != esquema || !Esquema::programa().taula(taula))
            return Failure("Tabla no admitida: " + esquemaTaula + '.' + taula);
    return {};
}

QString identificador(QString nom)
{
    return '"' + nom.replace('"', "\"\"") + '"';
}

// The role lists run under, when the account is one of its members (the
// server's superusers may take any role).
Result<bool> potPrendreRol(Connexio& c)
{
    const Result<std::optional<QVariant>> pot =
        c.cerca("SELECT 1 FROM pg_roles WHERE rolname = ?"
                " AND (pg_has_role(current_user, oid, 'MEMBER')"
                " OR (SELECT rolsuper FROM pg_roles WHERE rolname = current_user))",
                {RolLlistes()});
    if (!pot) return pot.failure();
    return pot->has_value();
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
        estat_ = c_.escriu("PRAGMA query_only = 1");
        if (estat_ &&
            sqlite3_set_authorizer(c_.handleSqlite(), autoritzaLectura, &motiu_) != SQLITE_OK)
            estat_ = Failure("No se ha podido limitar la conexión a la lectura");
        return;
    }
    estat_ = c_.comenca();
    transaccio_ = estat_.ok();
    if (estat_) estat_ = c_.escriu("SET TRANSACTION READ ONLY");
    if (!estat_) return;
    // The office's schema alone names the tables, a temporary table never
    // standing in for one of them.
    const Result<std::optional<QVariant>> llegit = c_.cerca("SELECT current_schema()");
    if (!llegit) {
        estat_ = llegit.failure();
        return;
    }
    const QString esquema = llegit->value_or(QVariant()).toString();
    if (esquema.isEmpty()) {
        estat_ = Failure("Operación no admitida en una lista");
        return;
    }
    estat_ = c_.escriu("SET LOCAL search_path TO " + identificador(esquema) + ", pg_temp");
    if (!estat_) return;
    // Without the role (a server whose administrator has not made it yet,
    // see the README) the statement runs as the account, read-only.
    const Result<bool> rol = potPrendreRol(c_);
    if (!rol)
        estat_ = rol.failure();
    else if (*rol)
        estat_ = c_.escriu("SET LOCAL ROLE " + RolLlistes());
    if (estat_)
        c_.setRevisioPla(
            [esquema](const QByteArray& pla) { return revisaTaulesPla(pla, esquema); });
}

LecturaSegura::~LecturaSegura()
{
    if (c_.motor() == Motor::SQLite) {
        sqlite3_set_authorizer(c_.handleSqlite(), nullptr, nullptr);
        // A pragma that sets a flag of the connection reads no file: SQLite
        // refuses it only for a connection that is gone.
        (void)c_.escriu("PRAGMA query_only = 0");
    } else if (transaccio_) {
        c_.setRevisioPla({});
        // The transaction wrote nothing, and a rollback fails only on a
        // connection that is lost, which ends the transaction with it.
        (void)c_.desfa();
    }
}

Result<QSqlRecord> ExecutaLectura(Connexio& c, const QString& sql)
{
    if (const QString why = MotiuNoLectura(sql); !why.isEmpty()) return Failure(why);
    LecturaSegura guard(c);
    if (!guard.ok()) return guard.failure();
    const Result<Cursor> files = c.cursorUna(sql);
    if (!files) return guard.motiu().isEmpty() ? files.failure() : Failure(guard.motiu());
    QSqlRecord record = files->fila().record();
    if (Result<> taules = posaTaules(c, files->fila(), record); !taules) return taules.failure();
    return record;
}
