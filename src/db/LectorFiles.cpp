#include "LectorFiles.h"

#include "RowSetDades.h"

#include "db/HandleNatiu.h"
#include "db/FalladaSql.h"
#include "db/Import.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <algorithm>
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
    Font(const QList<CampInfo>& camps, Valors& valors)
        : camps_(camps)
        , valors_(valors)
        , texts_(static_cast<size_t>(camps.size()), TextsRepetits(valors.texts))
    {
    }
    virtual ~Font() = default;
    // Moves to the next row: false after the last one, the engine's failure
    // when the rows end early.
    virtual Result<bool> seguent() = 0;
    virtual void llegeix(Fila& f, int i) = 0;

protected:
    // Any value, in the form its field keeps.
    void valor(Fila& f, int i, const QVariant& v)
    {
        f.desa(i, normalitza(v, camps_[i].tipus), valors_);
    }

    // A whole number of the engine's.
    void enter(Fila& f, int i, qint64 n)
    {
        qint64 deumilesimes = 0;
        switch (camps_[i].tipus) {
        case TipusCamp::Int16:
        case TipusCamp::Int32:
        case TipusCamp::Flag:
            return f.desaEnter(i, int(n));
        case TipusCamp::Int64:
        case TipusCamp::Identitat:
            return f.desaEnter(i, n);
        case TipusCamp::Doble:
            return f.desaDoble(i, double(n));
        case TipusCamp::Import:
            if (!__builtin_mul_overflow(n, Import::Escala, &deumilesimes))
                return f.desaEnter(i, deumilesimes);
            break;
        default:
            break;
        }
        valor(f, i, qlonglong(n));
    }

    // A double of the engine's.
    void doble(Fila& f, int i, double d)
    {
        if (camps_[i].tipus == TipusCamp::Doble) return f.desaDoble(i, d);
        if (camps_[i].tipus == TipusCamp::Import)
            if (const std::optional<Import> import = Import::deDouble(d))
                return f.desaEnter(i, import->deumilesimes());
        valor(f, i, d);
    }

    // A text of the engine's.
    void text(Fila& f, int i, const char* utf8, qsizetype mida)
    {
        switch (camps_[i].tipus) {
        case TipusCamp::Text:
        case TipusCamp::Memo:
            return f.desaText(i, texts_[size_t(i)].comparteix(utf8, mida));
        case TipusCamp::Data:
            if (const QDate dia = diaIso(utf8, mida); dia.isValid())
                return f.desaEnter(i, dia.toJulianDay());
            break;
        case TipusCamp::DataHora:
            if (const auto [dia, hora] = momentIso(utf8, mida); dia.isValid())
                return f.desaMoment(i, dia, hora);
            break;
        default:
            break;
        }
        valor(f, i, QString::fromUtf8(QByteArrayView(utf8, mida)));
    }

    const QList<CampInfo>& camps_;
    Valors& valors_;
    std::vector<TextsRepetits> texts_;
};

namespace {

// Through the query, value by value: for results of an engine or a driver the
// others do not know.
class FontQt : public LectorFiles::Font {
public:
    FontQt(QSqlQuery& q, const QList<CampInfo>& camps, Valors& valors)
        : Font(camps, valors)
        , q_(q)
    {
    }
    Result<bool> seguent() override
    {
        if (q_.next()) return true;
        if (q_.lastError().isValid()) return FalladaSql(q_.lastError());
        return false;
    }
    void llegeix(Fila& f, int i) override { valor(f, i, q_.value(i)); }

protected:
    QSqlQuery& q_;
};

// SQLite's statement, stepped here. The driver has stepped it once to learn
// the columns: its first row is the statement's current one.
class FontSQLite : public LectorFiles::Font {
public:
    FontSQLite(sqlite3_stmt* stmt, const QList<CampInfo>& camps, Valors& valors)
        : Font(camps, valors)
        , stmt_(stmt)
    {
    }
    // Whether the statement stands on the driver's first row, as it does
    // after the driver's own first step found one.
    static bool aPrimeraFila(sqlite3_stmt* stmt)
    {
        return sqlite3_stmt_busy(stmt) && sqlite3_data_count(stmt) > 0;
    }
    Result<bool> seguent() override
    {
        if (primera_) {
            primera_ = false;
            return true;
        }
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE)
            return Failure(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_))),
                           QString::number(rc));
        return false;
    }
    void llegeix(Fila& f, int i) override
    {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return enter(f, i, sqlite3_column_int64(stmt_, i));
        case SQLITE_FLOAT:
            return doble(f, i, sqlite3_column_double(stmt_, i));
        case SQLITE_TEXT:
            return text(f, i, reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                        sqlite3_column_bytes(stmt_, i));
        case SQLITE_BLOB: {
            const auto* dades = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
            return valor(f, i, QByteArray(dades, sqlite3_column_bytes(stmt_, i)));
        }
        default:
            return;
        }
    }

private:
    sqlite3_stmt* stmt_;
    bool primera_ = true;
};

// The ten-thousandths of a plain "-1234.56" with four decimals or fewer, read
// digit by digit; nullopt for any other form, or too many digits for an
// int64, which Import reads.
std::optional<qint64> deumilesimesSimples(const char* text, int mida)
{
    const bool negatiu = mida > 0 && text[0] == '-';
    qint64 n = 0;
    int xifres = 0, decimals = -1;
    for (int i = negatiu ? 1 : 0; i < mida; ++i) {
        if (text[i] == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (text[i] < '0' || text[i] > '9' || ++xifres > 18) return std::nullopt;
        if (decimals >= 0 && ++decimals > Import::Decimals) return std::nullopt;
        n = n * 10 + (text[i] - '0');
    }
    const int falten = Import::Decimals - std::max(decimals, 0);
    if (xifres == 0 || xifres + falten > 18) return std::nullopt;
    for (int i = 0; i < falten; ++i)
        n *= 10;
    return negatiu ? -n : n;
}

// An amount in the text PostgreSQL writes a numeric in, read without a
// string on the heap; nullopt for text that is no amount of ours.
std::optional<Import> importDeText(const char* text, int mida)
{
    if (const std::optional<qint64> n = deumilesimesSimples(text, mida))
        return Import::deDeumilesimes(*n);
    std::array<char16_t, 64> ample;
    if (mida > int(ample.size())) return std::nullopt;
    std::copy(text, text + mida, ample.begin());
    return Import::deTextC(QStringView(ample.data(), mida));
}

// The first type number PostgreSQL gives to a type not built in.
constexpr Oid PrimerTipusPropi = 16384;

// PostgreSQL's result as the driver holds it, the whole of it or the current
// row alone: the values of the common types read from their text here, the
// others through the query.
class FontPostgres : public FontQt {
public:
    using FontQt::FontQt;
    Result<bool> seguent() override
    {
        if (Result<bool> hiHa = FontQt::seguent(); !hiHa || !*hiHa) return hiHa;
        res_ = handleDelResultat<PGresult>(q_, {"PGresult*", "pg_result*"});
        fila_ = q_.isForwardOnly() ? 0 : q_.at();
        natiu_ = res_ && fila_ < PQntuples(res_) && PQnfields(res_) == camps_.size();
        return true;
    }
    void llegeix(Fila& f, int i) override
    {
        if (!natiu_) return FontQt::llegeix(f, i);
        if (PQgetisnull(res_, fila_, i)) return;
        const char* v = PQgetvalue(res_, fila_, i);
        const int mida = PQgetlength(res_, fila_, i);
        switch (PQftype(res_, i)) {
        case 16: // bool
            return valor(f, i, v[0] == 't');
        case 20: // int8
        case 21: // int2
        case 23: // int4
            return enter(f, i, std::strtoll(v, nullptr, 10));
        case 25:   // text
        case 1042: // char(n)
        case 1043: // varchar(n)
            return text(f, i, v, mida);
        case 1082: // date
            if (camps_[i].tipus != TipusCamp::Data) break;
            return text(f, i, v, mida);
        case 1114: // timestamp, when it holds no fraction of a second
            if (camps_[i].tipus != TipusCamp::DataHora || mida != 19) break;
            return text(f, i, v, mida);
        case 1700: // numeric, from its text: amounts never pass through a binary fraction
            if (camps_[i].tipus == TipusCamp::Import)
                if (const auto import = importDeText(v, mida))
                    return f.desaEnter(i, import->deumilesimes());
            return valor(f, i, QString::fromLatin1(v, mida));
        default:
            // A type of an extension's, such as citext for the texts that
            // compare without regard to case: the driver hands its text over.
            if (PQftype(res_, i) >= PrimerTipusPropi && esText(camps_[i].tipus))
                return text(f, i, v, mida);
            break;
        }
        FontQt::llegeix(f, i);
    }

private:
    const PGresult* res_ = nullptr;
    int fila_ = 0;
    bool natiu_ = false;
};

std::unique_ptr<LectorFiles::Font> fontDe(QSqlQuery& q, const QList<CampInfo>& camps,
                                          Valors& valors)
{
    if (auto* stmt = handleDelResultat<sqlite3_stmt>(q, {"sqlite3_stmt*"});
        stmt && FontSQLite::aPrimeraFila(stmt))
        return std::make_unique<FontSQLite>(stmt, camps, valors);
    if (q.driver() && q.driver()->dbmsType() == QSqlDriver::PostgreSQL)
        return std::make_unique<FontPostgres>(q, camps, valors);
    return std::make_unique<FontQt>(q, camps, valors);
}

} // namespace

LectorFiles::LectorFiles(QSqlQuery& q, const QList<CampInfo>& camps, Valors& valors)
    : font_(fontDe(q, camps, valors))
{
}

LectorFiles::~LectorFiles() = default;

Result<bool> LectorFiles::seguent()
{
    return font_->seguent();
}

void LectorFiles::llegeix(Fila& f)
{
    for (int i = 0; i < f.mida(); ++i)
        font_->llegeix(f, i);
}

} // namespace rowset_detail
