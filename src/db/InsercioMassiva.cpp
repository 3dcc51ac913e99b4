#include "InsercioMassiva.h"

#include "db/Connexio.h"
#include "db/HandleNatiu.h"
#include "db/InsercioMassivaBinaria.h"
#include "db/Literals.h"

#include <QHash>
#include <QSqlDriver>
#include <libpq-fe.h>

namespace insercio {

namespace {

// A batch is a few hundred kilobytes: past that, a longer COPY gains nothing.
constexpr int FilesPostgres = 2000;
constexpr qsizetype MidaPostgres = 2 << 20;

PGconn* handlePostgres(QSqlDatabase& db)
{
    // PGconn is libpq's name for its struct pg_conn.
    return HandleNatiu<PGconn>(db.driver()->handle(), {"PGconn*", "pg_conn*"});
}

// The columns' types, when the server declares every one of them of a type
// the binary form takes; empty otherwise, and when they cannot be read, for
// the text form.
std::vector<TipusBinari> tipusBinaris(PGconn* pg, const QString& taula, const QStringList& columnes)
{
    const QByteArray nom = taula.toUtf8();
    const char* parametres[] = {nom.constData()};
    PGresult* r = PQexecParams(pg,
                               "SELECT lower(a.attname), t.typname FROM pg_attribute a "
                               "JOIN pg_type t ON t.oid = a.atttypid "
                               "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 "
                               "AND NOT a.attisdropped",
                               1, nullptr, parametres, nullptr, nullptr, 0);
    QHash<QString, QByteArray> declarats;
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        for (int i = 0; i < PQntuples(r); ++i)
            declarats.insert(QString::fromUtf8(PQgetvalue(r, i, 0)), PQgetvalue(r, i, 1));
    PQclear(r);
    std::vector<TipusBinari> tipus;
    for (const QString& columna : columnes) {
        const std::optional<TipusBinari> t = TipusBinariDe(declarats.value(columna.toLower()));
        if (!t) return {};
        tipus.push_back(*t);
    }
    return tipus;
}

// The outcome of the COPY sent last on the connection; the server's reason,
// under the table's name, when it failed.
Result<> resultatCopia(PGconn* pg, const QString& taula)
{
    bool ok = true;
    while (PGresult* r = PQgetResult(pg)) {
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    if (ok) return {};
    return Failure(taula + ": " + QString::fromUtf8(PQerrorMessage(pg)).trimmed());
}

// The rows of a batch in COPY's binary form, or in its text form when the
// columns' types do not allow it, sent as one COPY: the statement, then the
// rows in one piece. Its outcome is left pending on the connection, so that
// the caller makes the next batch while the server writes this one.
class LotPostgres : public Lot {
public:
    LotPostgres(Connexio& c, PGconn* pg, QString taula, QByteArray copia,
                std::vector<TipusBinari> tipus)
        : c_(c)
        , pg_(pg)
        , taula_(std::move(taula))
        , copia_(std::move(copia))
        , tipus_(std::move(tipus))
    {
        dades_.reserve(MidaPostgres + 64 * 1024);
    }

    bool afegeix(const QVariant& valor) override
    {
        if (tipus_.empty()) {
            if (valors_++ > 0) dades_ += '\t';
            AfegeixCampCopia(dades_, valor);
            return true;
        }
        if (files_ == 0 && valors_ == 0) AfegeixCapcaleraBinaria(dades_);
        if (valors_ == 0) AfegeixFilaBinaria(dades_, qint16(tipus_.size()));
        return AfegeixCampBinari(dades_, tipus_[std::size_t(valors_++)], valor);
    }

    void tancaFila() override
    {
        if (tipus_.empty()) dades_ += '\n';
        valors_ = 0;
        ++files_;
    }

    int files() const override { return files_; }
    bool ple() const override { return files_ >= FilesPostgres || dades_.size() >= MidaPostgres; }

    Result<> escriu() override
    {
        if (files_ == 0) return {};
        if (!tipus_.empty()) AfegeixFinalBinari(dades_);
        PGresult* inici = PQexec(pg_, copia_.constData());
        bool ok = PQresultStatus(inici) == PGRES_COPY_IN;
        PQclear(inici);
        if (ok) {
            ok = PQputCopyData(pg_, dades_.constData(), int(dades_.size())) == 1;
            ok = PQputCopyEnd(pg_, ok ? nullptr : "envío incompleto") == 1 && ok;
        }
        dades_.resize(0);
        files_ = 0;
        if (!ok) {
            const Failure error(QString::fromUtf8(PQerrorMessage(pg_)).trimmed());
            (void)resultatCopia(pg_, taula_);
            return error;
        }
        c_.deixaPendent([pg = pg_, taula = taula_] { return resultatCopia(pg, taula); });
        return {};
    }

private:
    Connexio& c_;
    PGconn* pg_;
    QString taula_;
    QByteArray copia_;
    std::vector<TipusBinari> tipus_;
    QByteArray dades_;
    int valors_ = 0;
    int files_ = 0;
};

} // namespace

Result<std::unique_ptr<Lot>> lotPostgres(Connexio& c, const QString& taula,
                                         const QStringList& columnes)
{
    PGconn* pg = handlePostgres(c.db());
    if (!pg) return Failure("no native PostgreSQL handle");
    // The columns' types are read on the connection, after any batch it owes.
    if (Result<> pendent = c.recullPendent(); !pendent) return pendent.failure();
    std::vector<TipusBinari> tipus = tipusBinaris(pg, taula, columnes);
    const QString copia = "COPY " + taula + " (" + columnes.join(',') + ") FROM STDIN" +
                          (tipus.empty() ? "" : " (FORMAT binary)");
    return std::unique_ptr<Lot>(
        std::make_unique<LotPostgres>(c, pg, taula, copia.toUtf8(), std::move(tipus)));
}

} // namespace insercio

InsercioMassiva::InsercioMassiva(Connexio& c, QString taula, QStringList columnes)
    : c_(c)
    , taula_(std::move(taula))
    , columnes_(std::move(columnes))
{
    Result<std::unique_ptr<insercio::Lot>> lot = c.motor() == Motor::PostgreSQL
                                                     ? insercio::lotPostgres(c, taula_, columnes_)
                                                     : insercio::lotSqlite(c, taula_, columnes_);
    if (lot)
        lot_ = std::move(lot.value());
    else
        fallada_ = Failure(taula_ + ": " + lot.failure().message());
}

InsercioMassiva::~InsercioMassiva() = default;

Result<> InsercioMassiva::afegeix(std::initializer_list<QVariant> fila)
{
    return afegeixValors(fila);
}

Result<> InsercioMassiva::afegeix(const QVariantList& fila)
{
    return afegeixValors(fila);
}

template <typename Valors> Result<> InsercioMassiva::afegeixValors(const Valors& fila)
{
    Q_ASSERT(qsizetype(fila.size()) == columnes_.size());
    if (fallada_) return *fallada_;
    qsizetype columna = 0;
    for (const QVariant& v : fila) {
        if (!lot_->afegeix(v)) {
            fallada_ = Failure(taula_ + ": " + columnes_[columna] + " no admite el valor " +
                               v.toString());
            return *fallada_;
        }
        ++columna;
    }
    lot_->tancaFila();
    if (!lot_->ple()) return {};
    return escriu();
}

Result<> InsercioMassiva::envia()
{
    if (fallada_) return *fallada_;
    return escriu();
}

Result<> InsercioMassiva::buida()
{
    Result<> escrit = envia();
    if (escrit) escrit = c_.recullPendent();
    if (!escrit) fallada_ = escrit.failure();
    return escrit;
}

Result<> InsercioMassiva::escriu()
{
    // The batch still owed, of this table or another, first: a failure is its own.
    if (Result<> anterior = c_.recullPendent(); !anterior) {
        fallada_ = anterior.failure();
        return *fallada_;
    }
    const int files = lot_->files();
    if (const Result<> escrit = lot_->escriu(); !escrit) {
        fallada_ = Failure(taula_ + ": " + escrit.failure().message());
        return *fallada_;
    }
    files_ += files;
    return {};
}
