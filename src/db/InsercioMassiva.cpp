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

// Rows waiting for the connection go as a batch of a few hundred kilobytes:
// past that, a longer COPY gains nothing. Rows of an open COPY go in pieces
// small enough for the server to start on them soon.
constexpr int FilesPostgres = 2000;
constexpr qsizetype MidaPostgres = 2 << 20;
constexpr qsizetype TramPostgres = 64 << 10;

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

// The rows of a table in COPY's binary form, or in its text form when the
// columns' types do not allow it. The COPY is begun once a piece of rows is
// made and the connection is free, and kept open while the rows go on
// coming, each piece sent as it is made: the server stores them meanwhile.
// Whatever else runs on the connection ends it first (Connexio::obreCopia);
// rows made while another COPY or a streamed read holds the connection wait,
// as a batch, for escriu.
class LotPostgres : public Lot {
public:
    LotPostgres(Connexio& c, PGconn* pg, QByteArray copia, std::vector<TipusBinari> tipus)
        : c_(c)
        , pg_(pg)
        , copia_(std::move(copia))
        , tipus_(std::move(tipus))
    {
        dades_.reserve(TramPostgres + 64 * 1024);
    }

    // The rows already sent are stored, as a batch written is.
    ~LotPostgres() override
    {
        if (oberta_) (void)c_.acabaCopia();
    }

    bool afegeix(const QVariant& valor) override
    {
        if (tipus_.empty()) {
            if (valors_++ > 0) dades_ += '\t';
            AfegeixCampCopia(dades_, valor);
            return true;
        }
        if (valors_ == 0) AfegeixFilaBinaria(dades_, qint16(tipus_.size()));
        return AfegeixCampBinari(dades_, tipus_[std::size_t(valors_++)], valor);
    }

    Result<> tancaFila() override
    {
        if (tipus_.empty()) dades_ += '\n';
        valors_ = 0;
        ++files_;
        completes_ = dades_.size();
        if (error_) return *error_;
        if (dades_.size() < TramPostgres || (!oberta_ && c_.ocupada())) return {};
        if (!oberta_)
            if (Result<> oberta = obre(); !oberta) return oberta;
        return envia();
    }

    int files() const override { return files_; }
    bool ple() const override
    {
        return !oberta_ && (files_ >= FilesPostgres || dades_.size() >= MidaPostgres);
    }

    Result<> escriu() override
    {
        if (error_) return *error_;
        Result<> escrit;
        if (oberta_ || !dades_.isEmpty()) {
            if (!oberta_) escrit = obre();
            if (escrit) escrit = c_.acabaCopia();
        }
        files_ = 0;
        return escrit;
    }

private:
    // Begins the COPY, any other on the connection ended first.
    Result<> obre()
    {
        if (Result<> lliure = c_.obreCopia([this] { return tanca(); }); !lliure)
            return falla(lliure.failure());
        PGresult* inici = PQexec(pg_, copia_.constData());
        const bool ok = PQresultStatus(inici) == PGRES_COPY_IN;
        PQclear(inici);
        if (!ok) {
            c_.oblidaCopia();
            return falla(errorPg());
        }
        oberta_ = true;
        if (tipus_.empty()) return {};
        QByteArray capcalera;
        AfegeixCapcaleraBinaria(capcalera);
        return posa(capcalera);
    }

    Result<> envia()
    {
        const Result<> enviat = posa(dades_);
        dades_.resize(0);
        completes_ = 0;
        return enviat;
    }

    Result<> posa(const QByteArray& bytes)
    {
        if (PQputCopyData(pg_, bytes.constData(), int(bytes.size())) != 1) return falla(errorPg());
        return {};
    }

    // Sends the rows still held and ends the COPY; how the server took them.
    // A row left half made by a value refused is not sent.
    Result<> tanca()
    {
        oberta_ = false;
        dades_.truncate(completes_);
        if (!tipus_.empty()) AfegeixFinalBinari(dades_);
        bool ok = posa(dades_).ok();
        dades_.resize(0);
        completes_ = 0;
        ok = PQputCopyEnd(pg_, ok ? nullptr : "envío incompleto") == 1 && ok;
        while (PGresult* r = PQgetResult(pg_)) {
            ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        if (!ok) return falla(errorPg());
        return {};
    }

    Failure errorPg() const { return Failure(QString::fromUtf8(PQerrorMessage(pg_)).trimmed()); }

    // The first failure stays: the rows after it are not the table's.
    Failure falla(const Failure& f)
    {
        if (!error_) error_ = f;
        return *error_;
    }

    Connexio& c_;
    PGconn* pg_;
    QByteArray copia_;
    std::vector<TipusBinari> tipus_;
    QByteArray dades_;
    qsizetype completes_ = 0; // the bytes of the rows made whole
    int valors_ = 0;
    int files_ = 0;
    bool oberta_ = false;
    std::optional<Failure> error_;
};

} // namespace

Result<std::unique_ptr<Lot>> lotPostgres(Connexio& c, const QString& taula,
                                         const QStringList& columnes)
{
    PGconn* pg = handlePostgres(c.db());
    if (!pg) return Failure("no native PostgreSQL handle");
    // The types are read on the connection, which an open COPY holds.
    if (Result<> lliure = c.acabaCopia(); !lliure) return lliure.failure();
    std::vector<TipusBinari> tipus = tipusBinaris(pg, taula, columnes);
    const QString copia = "COPY " + taula + " (" + columnes.join(',') + ") FROM STDIN" +
                          (tipus.empty() ? "" : " (FORMAT binary)");
    return std::unique_ptr<Lot>(
        std::make_unique<LotPostgres>(c, pg, copia.toUtf8(), std::move(tipus)));
}

} // namespace insercio

InsercioMassiva::InsercioMassiva(Connexio& c, QString taula, QStringList columnes)
    : taula_(std::move(taula))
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
    if (const Result<> tancada = lot_->tancaFila(); !tancada) {
        fallada_ = Failure(taula_ + ": " + tancada.failure().message());
        return *fallada_;
    }
    if (!lot_->ple()) return {};
    return escriu();
}

Result<> InsercioMassiva::buida()
{
    if (fallada_) return *fallada_;
    return escriu();
}

Result<> InsercioMassiva::escriu()
{
    const int files = lot_->files();
    if (const Result<> escrit = lot_->escriu(); !escrit) {
        fallada_ = Failure(taula_ + ": " + escrit.failure().message());
        return *fallada_;
    }
    files_ += files;
    return {};
}
