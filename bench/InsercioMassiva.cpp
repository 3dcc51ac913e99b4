/*
 * Collects rows as one flat list of values and sends them to a table in multi-row INSERT
 * statements. afegeix() queues a row and, once a full set is waiting, runs the statement kept in
 * plena_. buida() writes the shorter remainder with a statement of its own, and has to be called
 * after the last row or the rest is never written.
 */
#include "InsercioMassiva.h"

#include <algorithm>

namespace {

// Both engines cap the parameters of one statement (SQLite at 32766,
// PostgreSQL at 65535); past a hundred rows a longer statement gains nothing.
constexpr int MaxParametres = 30000;
constexpr int MaxFiles = 100;

} // namespace

// columnes must not be empty, as its size is a divisor. Eight columns give 30000 / 8 = 3750, cut
// to 100 rows a statement; 400 columns give 75.
InsercioMassiva::InsercioMassiva(Connexio& c, QString taula, QStringList columnes)
    : c_(c)
    , taula_(std::move(taula))
    , columnes_(std::move(columnes))
    , filesPerSentencia_(std::clamp(MaxParametres / int(columnes_.size()), 1, MaxFiles))
{
    pendents_.reserve(qsizetype(filesPerSentencia_) * columnes_.size());
}

QString InsercioMassiva::sentencia(int files) const
{
    const QString fila = '(' + QString("?,").repeated(columnes_.size() - 1) + "?)";
    const QStringList grups(files, fila);
    return "INSERT INTO " + taula_ + " (" + columnes_.join(',') + ") VALUES " + grups.join(',');
}

bool InsercioMassiva::afegeix(std::initializer_list<QVariant> fila)
{
    Q_ASSERT(qsizetype(fila.size()) == columnes_.size());
    for (const QVariant& v : fila)
        pendents_.append(v);
    if (pendents_.size() < qsizetype(filesPerSentencia_) * columnes_.size()) return true;
    return escriu(plena_, filesPerSentencia_);
}

bool InsercioMassiva::buida()
{
    if (pendents_.isEmpty()) return true;
    std::unique_ptr<SentenciaInsercio> resta;
    return escriu(resta, int(pendents_.size() / columnes_.size()));
}

bool InsercioMassiva::escriu(std::unique_ptr<SentenciaInsercio>& s, int files)
{
    if (!s) s = SentenciaInsercio::prepara(c_, sentencia(files), &error_);
    if (!s) {
        error_ = taula_ + ": " + error_;
        return false;
    }
    const bool ok = s->executa(pendents_);
    // The queue is emptied even when the statement failed, so those rows are neither sent again
    // nor counted.
    pendents_.clear();
    if (!ok) {
        error_ = taula_ + ": " + s->error();
        return false;
    }
    files_ += files;
    return true;
}
