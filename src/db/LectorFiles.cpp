#include "LectorFiles.h"

#include "RowSetDades.h"

#include "db/HandleNatiu.h"
#include "db/Import.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <array>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace rowset_detail {

namespace {

// The engine's own handle of the query's result.
template <typename Handle>
Handle* handleDelResultat(const QSqlQuery& q, std::initializer_list<const char*> tipus)
{
    return q.result() ? HandleNatiu<Handle>(q.result()->handle(), tipus) : nullptr;
}

} // namespace

class LectorFiles::Font {
public:
    explicit Font(const QList<CampInfo>& camps)
        : camps_(camps)
        , texts_(static_cast<size_t>(camps.size()))
    {
    }
    virtual ~Font() = default;
    virtual bool seguent(Failure& error) = 0;
    virtual QVariant valor(int i) = 0;

protected:
    // A text of the engine's, as the field keeps it.
    QVariant text(int i, const char* utf8, qsizetype mida)
    {
        if (esText(camps_[i].tipus)) return texts_[size_t(i)].comparteix(utf8, mida);
        return normalitza(QString::fromUtf8(QByteArrayView(utf8, mida)), camps_[i].tipus);
    }

    const QList<CampInfo>& camps_;
    std::vector<TextsRepetits> texts_;
};

namespace {

// Through the query, value by value: for results of an engine or a driver the
// others do not know.
class FontQt : public LectorFiles::Font {
public:
    FontQt(QSqlQuery& q, const QList<CampInfo>& camps)
        : Font(camps)
        , q_(q)
    {
    }
    bool seguent(Failure& error) override
    {
        if (q_.next()) return true;
        if (q_.lastError().isValid()) error = Failure(q_.lastError().text());
        return false;
    }
    QVariant valor(int i) override { return normalitza(q_.value(i), camps_[i].tipus); }

protected:
    QSqlQuery& q_;
};

// SQLite's statement, stepped here. The driver has stepped it once to learn
// the columns: its first row is the statement's current one.
class FontSQLite : public LectorFiles::Font {
public:
    FontSQLite(sqlite3_stmt* stmt, const QList<CampInfo>& camps)
        : Font(camps)
        , stmt_(stmt)
    {
    }
    // Whether the statement stands on the driver's first row, as it does
    // after the driver's own first step found one.
    static bool aPrimeraFila(sqlite3_stmt* stmt)
    {
        return sqlite3_stmt_busy(stmt) && sqlite3_data_count(stmt) > 0;
    }
    bool seguent(Failure& error) override
    {
        if (primera_) {
            primera_ = false;
            return true;
        }
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE)
            error = Failure(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_))),
                            QString::number(rc));
        return false;
    }
    QVariant valor(int i) override
    {
        const TipusCamp tipus = camps_[i].tipus;
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return normalitza(qlonglong(sqlite3_column_int64(stmt_, i)), tipus);
        case SQLITE_FLOAT:
            return normalitza(sqlite3_column_double(stmt_, i), tipus);
        case SQLITE_TEXT:
            return text(i, reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                        sqlite3_column_bytes(stmt_, i));
        case SQLITE_BLOB: {
            const auto* dades = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
            return normalitza(QByteArray(dades, sqlite3_column_bytes(stmt_, i)), tipus);
        }
        default:
            return QVariant();
        }
    }

private:
    sqlite3_stmt* stmt_;
    bool primera_ = true;
};

// An amount in the text PostgreSQL writes a numeric in, read without a
// string on the heap; nullopt for text that is no amount of ours.
std::optional<Import> importDeText(const char* text, int mida)
{
    std::array<char16_t, 64> ample;
    if (mida > int(ample.size())) return std::nullopt;
    std::copy(text, text + mida, ample.begin());
    return Import::deTextC(QStringView(ample.data(), mida));
}

// PostgreSQL's result as the driver holds it, the whole of it or the current
// row alone: the values of the common types read from their text here, the
// others through the query.
class FontPostgres : public FontQt {
public:
    using FontQt::FontQt;
    bool seguent(Failure& error) override
    {
        if (!FontQt::seguent(error)) return false;
        res_ = handleDelResultat<PGresult>(q_, {"PGresult*", "pg_result*"});
        fila_ = q_.isForwardOnly() ? 0 : q_.at();
        natiu_ = res_ && fila_ < PQntuples(res_) && PQnfields(res_) == camps_.size();
        return true;
    }
    QVariant valor(int i) override
    {
        if (!natiu_) return FontQt::valor(i);
        if (PQgetisnull(res_, fila_, i)) return QVariant();
        const TipusCamp tipus = camps_[i].tipus;
        const char* v = PQgetvalue(res_, fila_, i);
        const int mida = PQgetlength(res_, fila_, i);
        switch (PQftype(res_, i)) {
        case 16: // bool
            return normalitza(v[0] == 't', tipus);
        case 20: // int8
            return normalitza(qlonglong(std::strtoll(v, nullptr, 10)), tipus);
        case 21: // int2
        case 23: // int4
            return normalitza(int(std::strtol(v, nullptr, 10)), tipus);
        case 25:   // text
        case 1042: // char(n)
        case 1043: // varchar(n)
            return text(i, v, mida);
        case 1700: // numeric, from its text: amounts never pass through a binary fraction
            if (tipus == TipusCamp::Import)
                if (const auto import = importDeText(v, mida)) return import->variant();
            return normalitza(QString::fromLatin1(v, mida), tipus);
        default:
            return FontQt::valor(i);
        }
    }

private:
    const PGresult* res_ = nullptr;
    int fila_ = 0;
    bool natiu_ = false;
};

std::unique_ptr<LectorFiles::Font> fontDe(QSqlQuery& q, const QList<CampInfo>& camps)
{
    if (auto* stmt = handleDelResultat<sqlite3_stmt>(q, {"sqlite3_stmt*"});
        stmt && FontSQLite::aPrimeraFila(stmt))
        return std::make_unique<FontSQLite>(stmt, camps);
    if (q.driver() && q.driver()->dbmsType() == QSqlDriver::PostgreSQL)
        return std::make_unique<FontPostgres>(q, camps);
    return std::make_unique<FontQt>(q, camps);
}

} // namespace

LectorFiles::LectorFiles(QSqlQuery& q, const QList<CampInfo>& camps)
    : font_(fontDe(q, camps))
{
}

LectorFiles::~LectorFiles() = default;

bool LectorFiles::seguent()
{
    return font_->seguent(failure_);
}

QVariant LectorFiles::valor(int i)
{
    return font_->valor(i);
}

} // namespace rowset_detail
