// The SQLite batch of InsercioMassiva, on the native handle: Qt's binding
// costs close to a microsecond a value, which would cap a bulk load at a few
// tens of thousands of rows a second, while the native call costs a few
// nanoseconds.
#include "InsercioMassiva.h"

#include "db/Connexio.h"
#include "db/Import.h"
#include "db/Literals.h"

#include <QStringEncoder>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace insercio {

namespace {

// SQLite caps the parameters of one statement at 32766; past a hundred rows a
// longer statement gains nothing.
constexpr int MaxParametres = 30000;
constexpr int MaxFiles = 100;

QString capcaInsercio(const QString& taula, const QStringList& columnes)
{
    return "INSERT INTO " + taula + " (" + columnes.join(',') + ") VALUES ";
}

class Sentencia {
public:
    explicit Sentencia(sqlite3_stmt* stmt)
        : stmt_(stmt)
    {
    }
    ~Sentencia() { sqlite3_finalize(stmt_); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

// A queued value in the form it is bound in: texts and blobs as bytes of the
// batch's buffer, so that each is converted once and bound without a copy.
struct ValorLot {
    enum class Tipus : quint8 { Nul, Enter, Real, Text, Blob };
    Tipus tipus = Tipus::Nul;
    int mida = 0;
    union {
        qint64 enter = 0;
        double real;
        qsizetype inici;
    };
};

class LotSqlite : public Lot {
public:
    LotSqlite(sqlite3* db, QString capca, int columnes)
        : db_(db)
        , capca_(std::move(capca))
        , columnes_(columnes)
        , filesPerSentencia_(std::clamp(MaxParametres / columnes, 1, MaxFiles))
    {
        pendents_.reserve(size_t(filesPerSentencia_) * size_t(columnes_));
    }

    // The statements of a full batch and of one row, prepared once.
    Result<> prepara()
    {
        Result<std::unique_ptr<Sentencia>> plena = preparaFiles(filesPerSentencia_);
        if (!plena) return plena.failure();
        plena_ = std::move(plena.value());
        Result<std::unique_ptr<Sentencia>> una = preparaFiles(1);
        if (!una) return una.failure();
        una_ = std::move(una.value());
        return {};
    }

    bool afegeix(const QVariant& valor) override
    {
        pendents_.push_back(converteix(valor));
        return true;
    }
    void tancaFila() override { ++files_; }
    int files() const override { return files_; }
    bool ple() const override { return files_ >= filesPerSentencia_; }

    Result<> escriu() override
    {
        Result<> escrit;
        if (files_ == filesPerSentencia_) {
            escrit = executa(plena_->get(), 0, pendents_.size());
        } else {
            // The rest of a load, row by row on the statement of one row
            // rather than on one prepared for its count.
            for (size_t fila = 0; escrit && fila < size_t(files_); ++fila)
                escrit = executa(una_->get(), fila * size_t(columnes_), size_t(columnes_));
        }
        pendents_.clear();
        textos_.resize(0);
        files_ = 0;
        return escrit;
    }

private:
    Result<std::unique_ptr<Sentencia>> preparaFiles(int files) const
    {
        const QString fila = '(' + QString("?,").repeated(columnes_ - 1) + "?)";
        const QString sql = capca_ + QStringList(files, fila).join(',');
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare16_v3(db_, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT,
                                 &stmt, nullptr) == SQLITE_OK)
            return std::make_unique<Sentencia>(stmt);
        return falla();
    }

    // The values from `primer` on, `quants` of them, bound and stepped.
    Result<> executa(sqlite3_stmt* stmt, size_t primer, size_t quants)
    {
        for (size_t i = 0; i < quants; ++i)
            if (lliga(stmt, int(i) + 1, pendents_[primer + i]) != SQLITE_OK) return falla();
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) return falla();
        return {};
    }

    int lliga(sqlite3_stmt* stmt, int i, const ValorLot& v) const
    {
        using T = ValorLot::Tipus;
        switch (v.tipus) {
        case T::Nul: return sqlite3_bind_null(stmt, i);
        case T::Enter: return sqlite3_bind_int64(stmt, i, v.enter);
        case T::Real: return sqlite3_bind_double(stmt, i, v.real);
        // The bytes live in the batch until the step: SQLite need not copy them.
        case T::Text:
            return sqlite3_bind_text(stmt, i, textos_.constData() + v.inici, v.mida, SQLITE_STATIC);
        case T::Blob:
            return sqlite3_bind_blob(stmt, i, textos_.constData() + v.inici, v.mida, SQLITE_STATIC);
        }
        return SQLITE_MISUSE;
    }

    // Values as Connexio binds them: amounts as the double nearest to their
    // four decimals, dates and times as ISO text, flags as 1 and 0.
    ValorLot converteix(const QVariant& v)
    {
        using T = ValorLot::Tipus;
        ValorLot out;
        if (v.isNull()) return out;
        if (v.metaType() == QMetaType::fromType<Import>()) {
            out.tipus = T::Real;
            out.real = static_cast<const Import*>(v.constData())->aDouble();
            return out;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
            out.tipus = T::Enter;
            out.enter = *static_cast<const int*>(v.constData());
            return out;
        case QMetaType::LongLong:
            out.tipus = T::Enter;
            out.enter = *static_cast<const qlonglong*>(v.constData());
            return out;
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Bool:
            out.tipus = T::Enter;
            out.enter = v.toLongLong();
            return out;
        case QMetaType::Double:
        case QMetaType::Float:
            out.tipus = T::Real;
            out.real = v.toDouble();
            return out;
        case QMetaType::QString:
            return text(*static_cast<const QString*>(v.constData()));
        case QMetaType::QByteArray:
            return bytes(T::Blob, *static_cast<const QByteArray*>(v.constData()));
        case QMetaType::QDate: {
            char data[10];
            if (EscriuDataIso(*static_cast<const QDate*>(v.constData()), data))
                return bytes(T::Text, QByteArrayView(data, sizeof data));
            break;
        }
        case QMetaType::QDateTime: {
            char dataHora[19];
            if (EscriuDataHoraIso(*static_cast<const QDateTime*>(v.constData()), dataHora))
                return bytes(T::Text, QByteArrayView(dataHora, sizeof dataHora));
            break;
        }
        default: break;
        }
        // A value perLligar turns into another type is bound as that one;
        // any other, as its text.
        const QVariant lligat = Connexio::perLligar(v);
        if (lligat.typeId() != v.typeId() || lligat.isNull()) return converteix(lligat);
        return text(lligat.toString());
    }

    // A null text is Null, as Qt binds it.
    ValorLot text(const QString& s)
    {
        ValorLot out;
        if (s.isNull()) return out;
        out.tipus = ValorLot::Tipus::Text;
        out.inici = textos_.size();
        const qsizetype espai = utf8_.requiredSpace(s.size());
        if (textos_.capacity() < out.inici + espai)
            textos_.reserve(std::max(2 * textos_.capacity(), out.inici + espai));
        textos_.resize(out.inici + espai);
        char* fi = utf8_.appendToBuffer(textos_.data() + out.inici, s);
        out.mida = int(fi - (textos_.data() + out.inici));
        textos_.resize(out.inici + out.mida);
        return out;
    }

    ValorLot bytes(ValorLot::Tipus tipus, QByteArrayView b)
    {
        ValorLot out;
        out.tipus = tipus;
        out.inici = textos_.size();
        out.mida = int(b.size());
        textos_.append(b);
        return out;
    }

    Failure falla() const { return Failure(QString::fromUtf8(sqlite3_errmsg(db_))); }

    sqlite3* db_;
    QString capca_;
    int columnes_;
    int filesPerSentencia_;
    std::vector<ValorLot> pendents_;
    QByteArray textos_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    std::unique_ptr<Sentencia> plena_, una_;
    int files_ = 0;
};

} // namespace

Result<std::unique_ptr<Lot>> lotSqlite(Connexio& c, const QString& taula,
                                       const QStringList& columnes)
{
    sqlite3* db = c.handleSqlite();
    if (!db) return Failure("no native SQLite handle");
    auto lot =
        std::make_unique<LotSqlite>(db, capcaInsercio(taula, columnes), int(columnes.size()));
    if (Result<> preparada = lot->prepara(); !preparada) return preparada.failure();
    return std::unique_ptr<Lot>(std::move(lot));
}

} // namespace insercio
