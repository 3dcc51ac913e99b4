#include "upgrade/LectorCataleg.h"

#include <sqlite3.h>

// SQLite through its pragmas, each given the table's name as a bound value.
// Keys declared in a table keep no name here; the comparison does without.

namespace {

class LectorSQLite : LectorCataleg {
public:
    using LectorCataleg::LectorCataleg;
    Result<EstructuraBD> llegeix();

private:
    Result<> llegeixTaula(TaulaEstructura& t);
    Result<> llegeixColumnes(TaulaEstructura& t);
    Result<> llegeixIndexs(TaulaEstructura& t);
    Result<> llegeixForanes(TaulaEstructura& t);
    QString collacio(const QString& taula, const QString& columna);
};

// Works on the declared type, and the order of the tests matters: SMALLINT contains INT and must
// be caught before it. "BIGINT" gives Int32, while "VARCHAR(50)" matches no test and gives Memo.
TipusCamp classeSQLite(const QString& tipus)
{
    const QString t = tipus.toUpper();
    if (t == "SMALLINT") return TipusCamp::Flag;
    if (t.contains("INT")) return TipusCamp::Int32;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB")) return TipusCamp::Doble;
    if (t.contains("BLOB")) return TipusCamp::Blob;
    return TipusCamp::Memo;
}

QString LectorSQLite::collacio(const QString& taula, const QString& columna)
{
    const char* coll = nullptr;
    const QByteArray t = taula.toUtf8();
    const QByteArray c = columna.toUtf8();
    if (sqlite3_table_column_metadata(c_.handleSqlite(), "main", t.constData(), c.constData(),
                                      nullptr, &coll, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !coll)
        return {};
    return QString::fromUtf8(coll);
}

Result<> LectorSQLite::llegeixTaula(TaulaEstructura& t)
{
    if (Result<> columnes = llegeixColumnes(t); !columnes) return columnes;
    if (Result<> indexs = llegeixIndexs(t); !indexs) return indexs;
    return llegeixForanes(t);
}

Result<> LectorSQLite::llegeixColumnes(TaulaEstructura& t)
{
    QList<std::pair<int, QString>> clau;
    const Result<> llegides =
        files("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) "
              "ORDER BY cid",
              {t.nom()}, [&](const QSqlQuery& q) {
                  Columna c;
                  c.nom = q.value(0).toString();
                  c.tipus = classeSQLite(q.value(1).toString());
                  c.notNull = q.value(2).toInt() != 0;
                  c.perDefecte = q.value(3).toString();
                  if (q.value(4).toInt() > 0) clau.append({q.value(4).toInt(), c.nom});
                  t.taula.columnes << c;
                  t.detalls.insert(c.nom.toLower(), {q.value(1).toString(), {}});
              });
    // With columns a, b and PRIMARY KEY (b, a) the rows give (2, a), (1, b); sorted by place, the
    // key becomes b, a.
    std::sort(clau.begin(), clau.end());
    for (const auto& [posicio, nom] : clau)
        t.taula.clau << nom;
    // A key of one INTEGER column is the row's own number: never Null.
    if (clau.size() == 1 &&
        t.detall(clau.first().second).tipus.compare("INTEGER", Qt::CaseInsensitive) == 0) {
        // Only the exact word INTEGER makes a column stand for the row number; a key declared INT
        // or BIGINT is an ordinary column and keeps its class.
        Columna& c = t.taula.columnes[t.taula.posicio(clau.first().second)];
        c.tipus = TipusCamp::Identitat;
        c.notNull = true;
    }
    // The collation becomes part of the type's text, "TEXT" turning into "TEXT COLLATE NOCASE".
    // This comes after the key test above, which needs the bare type.
    for (Columna& c : t.taula.columnes)
        if (collacio(t.nom(), c.nom).compare("NOCASE", Qt::CaseInsensitive) == 0)
            t.detalls[c.nom.toLower()].tipus += " COLLATE NOCASE";
    return llegides;
}

// The list of indexes is read to its end before the columns of each are asked for. Once a query
// fails the remaining ones are skipped, and that failure is returned.
Result<> LectorSQLite::llegeixIndexs(TaulaEstructura& t)
{
    QList<Index> indexs;
    Result<> llegits = files(
        "SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY name", {t.nom()},
        [&](const QSqlQuery& q) {
            const QString origen = q.value(2).toString();
            // The index behind a primary key is left out, as the key is already in `taula.clau`.
            // Origin "u" marks an index made by a UNIQUE constraint, which goes in after the
            // others without its name; the name serves only to read its columns.
            if (origen != "pk")
                indexs.append({q.value(0).toString(), {}, q.value(1).toInt() != 0, origen == "u"});
        });
    for (Index& i : indexs) {
        if (llegits)
            llegits = files("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {i.nom},
                            [&](const QSqlQuery& q) { i.columnes << q.value(0).toString(); });
        if (!i.restriccio) t.indexs << i;
    }
    // Unique constraints keep no name of their own.
    for (Index& i : indexs)
        if (i.restriccio) t.indexs.append({{}, i.columnes, true, true});
    return llegits;
}

Result<> LectorSQLite::llegeixForanes(TaulaEstructura& t)
{
    // Ids count from 0, so -1 makes the first row open a key. Rows with the same id are the
    // columns of one key: two rows with id 0 give one key of two column pairs.
    int actual = -1;
    return files("SELECT id, \"table\", \"from\", \"to\", on_update, on_delete "
                 "FROM pragma_foreign_key_list(?) ORDER BY id, seq",
                 {t.nom()}, [&](const QSqlQuery& q) {
                     if (q.value(0).toInt() != actual) {
                         actual = q.value(0).toInt();
                         t.foranes.append({{},
                                           {},
                                           q.value(1).toString(),
                                           {},
                                           q.value(4).toString().toUpper(),
                                           q.value(5).toString().toUpper()});
                     }
                     t.foranes.last().columnes << q.value(2).toString();
                     // Null when the reference names no columns; the empty text it leaves here is
                     // the mark llegeix() looks for.
                     t.foranes.last().columnesReferides << q.value(3).toString();
                 });
}

// References are completed in a second pass, once every table has its primary key: a table may
// refer to one that sorts after it.
Result<EstructuraBD> LectorSQLite::llegeix()
{
    EstructuraBD e;
    // The underscore is a wildcard in LIKE, so it is escaped: sqlite_sequence is left out as the
    // engine's own, while a table called "sqlitedades" would stay.
    const Result<> taules =
        files("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
              "'sqlite\\_%' ESCAPE '\\' ORDER BY name",
              {}, [&](const QSqlQuery& q) {
                  TaulaEstructura t;
                  t.taula.nom = q.value(0).toString();
                  e.taules << t;
              });
    if (!taules) return taules.failure();
    for (TaulaEstructura& t : e.taules)
        if (Result<> taula = llegeixTaula(t); !taula) return taula.failure();
    // A reference without columns names the other table's primary key.
    for (TaulaEstructura& t : e.taules)
        for (ClauForana& f : t.foranes)
            if (const TaulaEstructura* p = e.taula(f.taulaReferida);
                p && f.columnesReferides.contains(QString()))
                f.columnesReferides = p->taula.clau;
    return e;
}

} // namespace

Result<EstructuraBD> LlegeixEstructuraSQLite(Connexio& c)
{
    return LectorSQLite(c).llegeix();
}
