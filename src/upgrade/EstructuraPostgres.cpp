/*
 * Reads tables, constraints and free-standing indexes with three catalogue queries and gathers
 * them into one EstructuraBD. The columns must come first: the other two queries give columns as
 * numbers, which are turned into names through the map the first one fills. Text columns start
 * without a length and get it later, when the check constraint that bounds them is read. A query
 * that fails ends the reading with its failure.
 */
#include "upgrade/LectorCataleg.h"

#include <QRegularExpression>

// PostgreSQL through its catalogue, the tables of the connection's schema.
// A text's length is the bound of its length check, as the program writes it.

namespace {

// Numbers below 1 belong to system columns, and a dropped column keeps its row in pg_attribute, so
// both are filtered out. The kinds 'r' and 'p' are ordinary and partitioned tables.
const char* const SqlColumnes =
    "SELECT c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), "
    "a.attnotnull, pg_get_expr(d.adbin, d.adrelid), a.attidentity <> '' "
    "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
    "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
    "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('r', 'p') "
    "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum";

// The column arrays come out as text such as "1,3". The second join to pg_class is a left one
// because only foreign keys have a table they refer to.
const char* const SqlRestriccions =
    "SELECT c.relname, k.conname, k.contype, array_to_string(k.conkey, ','), "
    "array_to_string(k.confkey, ','), f.relname, k.confupdtype, k.confdeltype, "
    "pg_get_constraintdef(k.oid) "
    "FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid "
    "LEFT JOIN pg_class f ON f.oid = k.confrelid "
    "WHERE c.relnamespace = current_schema()::regnamespace AND k.contype IN ('p', 'u', 'f', 'c') "
    "ORDER BY c.relname, k.conname";

// Indexes of their own: those no constraint stands on.
const char* const SqlIndexs =
    "SELECT t.relname, i.relname, x.indisunique, x.indkey::text "
    "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
    "WHERE t.relnamespace = current_schema()::regnamespace "
    "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid) "
    "ORDER BY t.relname, i.relname";

// The catalogue's one-letter rule codes as the words the program's schema text uses, so that both
// sides compare equal. The code 'a' is NO ACTION and falls through to the end.
QString reglaPostgres(const QString& codi)
{
    if (codi == "c") return "CASCADE";
    if (codi == "r") return "RESTRICT";
    if (codi == "n") return "SET NULL";
    if (codi == "d") return "SET DEFAULT";
    return "NO ACTION";
}

// Identity goes first, since such a column also has a plain integer type. The prefix tests accept
// a precision, as in "numeric(15,2)". A type not listed is text: with a length it is Text, without
// one Memo. llegeix() passes 0, so it starts as Memo until restriccio() finds its length check.
TipusCamp classePostgres(const QString& tipus, bool identitat, int mida)
{
    if (identitat) return TipusCamp::Identitat;
    if (tipus == "smallint") return TipusCamp::Int16;
    if (tipus == "integer") return TipusCamp::Int32;
    if (tipus == "bigint") return TipusCamp::Int64;
    if (tipus.startsWith("numeric")) return TipusCamp::Import;
    if (tipus == "double precision" || tipus == "real") return TipusCamp::Doble;
    if (tipus == "date") return TipusCamp::Data;
    if (tipus.startsWith("timestamp")) return TipusCamp::DataHora;
    if (tipus == "bytea") return TipusCamp::Blob;
    if (tipus == "boolean") return TipusCamp::Flag;
    return mida > 0 ? TipusCamp::Text : TipusCamp::Memo;
}

// The type as the program names it: "timestamp(0)", not "... without time zone".
QString tipusNet(QString tipus)
{
    return tipus.remove(" without time zone");
}

class LectorPostgres : LectorCataleg {
public:
    using LectorCataleg::LectorCataleg;
    Result<EstructuraBD> llegeix();

private:
    TaulaEstructura& taula(const QString& nom);
    QStringList noms(const QString& taula, const QString& nombres) const;
    void restriccio(const QSqlQuery& q);

    EstructuraBD e_;
    QHash<QString, QHash<int, QString>> columnes_; // table -> attnum -> name
};

// Finds the table or adds it. Rows come sorted by table, so the last one is tried before the
// search. The reference points into the list and must not be kept across a call that may add
// another table.
TaulaEstructura& LectorPostgres::taula(const QString& nom)
{
    if (!e_.taules.isEmpty() && e_.taules.last().nom() == nom) return e_.taules.last();
    for (TaulaEstructura& t : e_.taules)
        if (t.nom() == nom) return t;
    e_.taules.append(TaulaEstructura{});
    e_.taules.last().taula.nom = nom;
    return e_.taules.last();
}

// Turns column numbers into names, keeping their order. Constraints separate the numbers with
// commas and indkey with spaces, hence both in the split. A number the map lacks gives an empty
// name: an index expression is stored as 0, so "2 0" gives the second column's name and an empty
// one.
QStringList LectorPostgres::noms(const QString& taula, const QString& nombres) const
{
    QStringList out;
    const auto& columnes = columnes_.value(taula);
    for (const QString& n : nombres.split(QRegularExpression("[ ,]"), Qt::SkipEmptyParts))
        out << columnes.value(n.toInt());
    return out;
}

// Files one constraint by its type letter. Checks come last and count only if they bound the
// length of a single column: "char_length(x) <= 50" sets that column's `mida` to 50 and turns it
// from Memo into Text. Other checks leave the structure as it was.
void LectorPostgres::restriccio(const QSqlQuery& q)
{
    static const QRegularExpression llargada(R"(char_length\(.*\)\s*<=\s*(\d+))");
    const QString nomTaula = q.value(0).toString();
    TaulaEstructura& t = taula(nomTaula);
    const QString nom = q.value(1).toString();
    const QString tipus = q.value(2).toString();
    const QStringList columnes = noms(nomTaula, q.value(3).toString());
    if (tipus == "p") {
        t.nomClau = nom;
        t.taula.clau = columnes;
    } else if (tipus == "u") {
        t.indexs.append({nom, columnes, true, true});
    } else if (tipus == "f") {
        const QString referida = q.value(5).toString();
        t.foranes.append({nom, columnes, referida, noms(referida, q.value(4).toString()),
                          reglaPostgres(q.value(6).toString()),
                          reglaPostgres(q.value(7).toString())});
    } else if (const auto m = llargada.match(q.value(8).toString());
               m.hasMatch() && columnes.size() == 1) {
        const int p = t.taula.posicio(columnes.first());
        if (p < 0) return;
        Columna& c = t.taula.columnes[p];
        c.mida = m.captured(1).toInt();
        if (c.tipus == TipusCamp::Memo) c.tipus = TipusCamp::Text;
        // The constraint's name is kept under the lower-case column name, the key that detall()
        // looks up.
        t.detalls[c.nom.toLower()].comprovacio = nom;
    }
}

Result<EstructuraBD> LectorPostgres::llegeix()
{
    const Result<> llegides = files(SqlColumnes, {}, [&](const QSqlQuery& q) {
        TaulaEstructura& t = taula(q.value(0).toString());
        Columna c;
        c.nom = q.value(2).toString();
        const QString tipus = tipusNet(q.value(3).toString());
        const bool identitat = q.value(6).toBool();
        c.tipus = classePostgres(tipus, identitat, 0);
        c.notNull = q.value(4).toBool();
        c.perDefecte = q.value(5).toString();
        t.taula.columnes << c;
        t.detalls.insert(c.nom.toLower(), {tipus, {}});
        // Filled for every table before the constraints are read, because a foreign key may refer
        // to a table that sorts after its own.
        columnes_[t.nom()].insert(q.value(1).toInt(), c.nom);
    });
    if (!llegides) return llegides.failure();
    const Result<> restriccions =
        files(SqlRestriccions, {}, [&](const QSqlQuery& q) { restriccio(q); });
    if (!restriccions) return restriccions.failure();
    const Result<> indexs = files(SqlIndexs, {}, [&](const QSqlQuery& q) {
        const QString nomTaula = q.value(0).toString();
        const QStringList columnes = noms(nomTaula, q.value(3).toString());
        // Indexes over expressions are none of the program's.
        if (columnes.contains(QString())) return;
        taula(nomTaula).indexs.append(
            {q.value(1).toString(), columnes, q.value(2).toBool(), false});
    });
    if (!indexs) return indexs.failure();
    // The result is moved out of the reader, so each reader serves for one call.
    return std::move(e_);
}

} // namespace

Result<EstructuraBD> LlegeixEstructuraPostgres(Connexio& c)
{
    return LectorPostgres(c).llegeix();
}
