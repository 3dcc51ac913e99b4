// The SQLite batch of InsercioMassiva, on the native handle: Qt's binding
// costs close to a microsecond a value, which would cap a bulk load at a few
// tens of thousands of rows a second, while the native call costs a few
// nanoseconds.
#include "InsercioMassiva.h"

#include "db/Connexio.h"
#include "db/Import.h"

#include <QSqlDriver>
#include <algorithm>
#include <sqlite3.h>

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

class LotSqlite : public Lot {
public:
    LotSqlite(sqlite3* db, QString capca, int columnes)
        : db_(db)
        , capca_(std::move(capca))
        , columnes_(columnes)
        , filesPerSentencia_(std::clamp(MaxParametres / columnes, 1, MaxFiles))
    {
        pendents_.reserve(qsizetype(filesPerSentencia_) * columnes_);
    }

    // The statement of a full batch, prepared once.
    Result<> preparaPlena()
    {
        Result<std::unique_ptr<Sentencia>> plena = prepara(filesPerSentencia_);
        if (!plena) return plena.failure();
        plena_ = std::move(plena.value());
        return {};
    }

    void afegeix(const QVariant& valor) override { pendents_.append(valor); }
    void tancaFila() override { ++files_; }
    int files() const override { return files_; }
    bool ple() const override { return files_ >= filesPerSentencia_; }

    Result<> escriu() override
    {
        if (files_ == 0) return {};
        Result<> escrit;
        if (files_ < filesPerSentencia_) {
            const Result<std::unique_ptr<Sentencia>> resta = prepara(files_);
            escrit = resta ? executa(resta.value()->get()) : Result<>(resta.failure());
        } else {
            escrit = executa(plena_->get());
        }
        pendents_.clear();
        files_ = 0;
        return escrit;
    }

private:
    Result<std::unique_ptr<Sentencia>> prepara(int files) const
    {
        const QString fila = '(' + QString("?,").repeated(columnes_ - 1) + "?)";
        const QString sql = capca_ + QStringList(files, fila).join(',');
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare16_v3(db_, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT,
                                 &stmt, nullptr) == SQLITE_OK)
            return std::make_unique<Sentencia>(stmt);
        return falla();
    }

    Result<> executa(sqlite3_stmt* stmt)
    {
        for (int i = 0; i < pendents_.size(); ++i)
            if (lliga(stmt, i + 1, pendents_.at(i)) != SQLITE_OK) return falla();
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) return falla();
        return {};
    }

    // Values as Connexio binds them: dates and times as ISO text, flags as 1 and 0.
    static int lliga(sqlite3_stmt* stmt, int i, const QVariant& v)
    {
        if (v.isNull()) return sqlite3_bind_null(stmt, i);
        // Amounts as the double nearest to their four decimals, as perLligar gives them.
        if (v.metaType() == QMetaType::fromType<Import>())
            return sqlite3_bind_double(stmt, i, v.value<Import>().aDouble());
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            return sqlite3_bind_int64(stmt, i, v.toLongLong());
        case QMetaType::Double:
            return sqlite3_bind_double(stmt, i, v.toDouble());
        case QMetaType::QString: {
            // The text lives in the batch until the step: SQLite need not copy it.
            const auto* s = static_cast<const QString*>(v.constData());
            if (s->isNull()) return sqlite3_bind_null(stmt, i);
            return sqlite3_bind_text16(stmt, i, s->utf16(), int(s->size() * 2), SQLITE_STATIC);
        }
        case QMetaType::QByteArray: {
            const QByteArray octets = v.toByteArray();
            return sqlite3_bind_blob64(stmt, i, octets.constData(), sqlite3_uint64(octets.size()),
                                       SQLITE_TRANSIENT);
        }
        default: {
            // A value perLligar turns into another type is bound as that one;
            // any other, as its text.
            const QVariant lligat = Connexio::perLligar(v);
            if (lligat.typeId() != v.typeId() && lligat.typeId() != QMetaType::QString)
                return lliga(stmt, i, lligat);
            const QString s = lligat.toString();
            return sqlite3_bind_text16(stmt, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
        }
    }

    Failure falla() const { return Failure(QString::fromUtf8(sqlite3_errmsg(db_))); }

    sqlite3* db_;
    QString capca_;
    int columnes_;
    int filesPerSentencia_;
    QVariantList pendents_;
    std::unique_ptr<Sentencia> plena_;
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
    if (Result<> preparada = lot->preparaPlena(); !preparada) return preparada.failure();
    return std::unique_ptr<Lot>(std::move(lot));
}

} // namespace insercio
