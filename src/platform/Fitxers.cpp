/*
 * Copies and deletes files and tries lock files, handing failures back as values.
 */
#include "Fitxers.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>

namespace {

// 1 << 20 is 1,048,576 bytes, the most a copy holds in memory at a time.
constexpr qint64 Tros = 1 << 20;

ErrorFitxer error(const QFileDevice& f)
{
    return {int(f.error()), f.errorString()};
}

} // namespace

std::optional<ErrorFitxer> CopiaFitxer(const QString& font, const QString& desti)
{
    QFile in(font);
    if (!in.open(QIODevice::ReadOnly)) return error(in);
    QSaveFile out(desti);
    if (!out.open(QIODevice::WriteOnly)) return error(out);
    while (!in.atEnd()) {
        const QByteArray tros = in.read(Tros);
        // An empty read can mean the end or a failure; the error state tells them apart.
        if (tros.isEmpty() && in.error() != QFileDevice::NoError) return error(in);
        if (out.write(tros) != tros.size()) return error(out);
    }
    // Only commit puts the copy in place; returning earlier discards the temporary file.
    if (!out.commit()) return error(out);
    return std::nullopt;
}

std::optional<ErrorFitxer> EsborraFitxer(const QString& cami)
{
    QFile f(cami);
    if (!f.remove()) return error(f);
    return std::nullopt;
}

Result<bool> IntentaBloqueig(QLockFile& bloqueig, std::chrono::milliseconds espera)
{
    if (bloqueig.tryLock(espera)) return true;
    // LockFailedError means somebody else holds the lock, an ordinary answer; other errors become
    // a failure.
    if (bloqueig.error() == QLockFile::LockFailedError) return false;
    return Failure("No se puede crear el fichero de bloqueo " + bloqueig.fileName());
}
