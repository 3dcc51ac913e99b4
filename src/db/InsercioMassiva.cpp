#include "InsercioMassiva.h"

#include "db/Connexio.h"
#include "db/Literals.h"

namespace insercio {

QString capcaInsercio(const QString& taula, const QStringList& columnes)
{
    return "INSERT INTO " + taula + " (" + columnes.join(',') + ") VALUES ";
}

namespace {

// PostgreSQL parses a statement of a thousand rows of literals in one go; the
// size bound keeps rows of long texts from making one huge statement.
constexpr int FilesPostgres = 1000;
constexpr qsizetype MidaPostgres = 4 << 20;

class LotPostgres : public Lot {
public:
    LotPostgres(Connexio& c, QString capca)
        : c_(c)
        , mida_(capca.size())
        , text_(std::move(capca))
    {
        text_.reserve(MidaPostgres + 64 * 1024);
    }

    void afegeix(const QVariant& valor) override
    {
        if (valors_++ > 0)
            text_ += u',';
        else
            text_ += files_ == 0 ? QStringView(u"(") : QStringView(u",(");
        text_ += LiteralSQL(valor);
    }

    void tancaFila() override
    {
        text_ += u')';
        valors_ = 0;
        ++files_;
    }

    int files() const override { return files_; }
    bool ple() const override { return files_ >= FilesPostgres || text_.size() >= MidaPostgres; }

    bool escriu(QString* error) override
    {
        if (files_ == 0) return true;
        const bool ok = c_.executaOk(text_);
        text_.truncate(mida_);
        files_ = 0;
        if (!ok) *error = c_.lastError();
        return ok;
    }

private:
    Connexio& c_;
    qsizetype mida_; // of the statement's head, kept between batches
    QString text_;
    int valors_ = 0;
    int files_ = 0;
};

} // namespace

std::unique_ptr<Lot> lotPostgres(Connexio& c, const QString& taula, const QStringList& columnes)
{
    return std::make_unique<LotPostgres>(c, capcaInsercio(taula, columnes));
}

} // namespace insercio

InsercioMassiva::InsercioMassiva(Connexio& c, QString taula, QStringList columnes)
    : taula_(std::move(taula))
    , columnes_(std::move(columnes))
{
    if (c.motor() == Motor::PostgreSQL)
        lot_ = insercio::lotPostgres(c, taula_, columnes_);
    else
        lot_ = insercio::lotSqlite(c, taula_, columnes_, &error_);
    if (!lot_) error_ = taula_ + ": " + error_;
}

InsercioMassiva::~InsercioMassiva() = default;

bool InsercioMassiva::afegeix(std::initializer_list<QVariant> fila)
{
    return afegeixValors(fila);
}

bool InsercioMassiva::afegeix(const QVariantList& fila)
{
    return afegeixValors(fila);
}

template <typename Valors> bool InsercioMassiva::afegeixValors(const Valors& fila)
{
    Q_ASSERT(qsizetype(fila.size()) == columnes_.size());
    if (!lot_) return false;
    for (const QVariant& v : fila)
        lot_->afegeix(v);
    lot_->tancaFila();
    return !lot_->ple() || escriu();
}

bool InsercioMassiva::buida()
{
    return lot_ && escriu();
}

bool InsercioMassiva::escriu()
{
    const int files = lot_->files();
    if (!lot_->escriu(&error_)) {
        error_ = taula_ + ": " + error_;
        return false;
    }
    files_ += files;
    return true;
}
