/*
 * Packs and unpacks data with zlib, in memory or from file to file. CompressFile() writes a header
 * with the file's name and both sizes ahead of the packed bytes; DecompressFile() reads it back,
 * settles the destination and inflates into it. Output files go through QSaveFile, so they take
 * their final name only when complete. Results are zlib status codes, with Z_ERRNO for files that
 * cannot be read or written.
 */
#include "clsCryptoAPIandCompression.h"

#include "LlistatCarpeta.h"
#include "PaquetActualitzacio.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <zlib.h>

#include <cmath>
#include <limits>

namespace {

// zlib is given room for its result of the size expected plus 1 % plus 12 bytes.
uLongf AmbMarge(qint64 mida)
{
    // For 1000 bytes this gives 1010 + 12 = 1022; for none, 12, so that even an empty input has
    // room for zlib's own framing.
    return uLongf(std::llround(mida * 1.01) + 12);
}

// The packed file's name: the input path after its last separator.
QByteArray NomDelCami(const QString& cami)
{
    // Without a separator `barra` is -1 and the whole path is taken as the name.
    const qsizetype barra = std::max(cami.lastIndexOf('/'), cami.lastIndexOf('\\'));
    return Cp1252::encode(QStringView(cami).sliced(barra + 1));
}

// A refused name as the log may show it: on one line.
QString Visible(QString nom)
{
    for (QChar& ch : nom)
        if (ch.category() == QChar::Other_Control) ch = '?';
    return nom;
}

bool EsCarpeta(const QString& sortida)
{
    return sortida.endsWith('/') || sortida.endsWith('\\');
}

} // namespace

int clsCryptoAPIandCompression::CompressByteArray(QByteArray& data, int level)
{
    decompressedSize_ = qint32(data.size());
    QByteArray out(qsizetype(AmbMarge(data.size())), Qt::Uninitialized);
    // Goes in as the room available and comes back as the bytes written, to which the buffer is
    // then cut.
    uLongf mida = uLongf(out.size());
    const int status =
        compress2(reinterpret_cast<Bytef*>(out.data()), &mida,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), level);
    if (status != Z_OK) return status;
    out.truncate(qsizetype(mida));
    // Replaced only on success: after any other status the caller still has its input.
    data = out;
    compressedSize_ = qint32(mida);
    return status;
}

int clsCryptoAPIandCompression::DecompressByteArray(QByteArray& data, qint32 uncompressedSize)
{
    decompressedSize_ = uncompressedSize;
    compressedSize_ = qint32(data.size());
    // Checked before the buffer is made, as a negative size cannot give it a length.
    if (uncompressedSize < 0) return Z_BUF_ERROR;
    QByteArray out(qsizetype(AmbMarge(uncompressedSize)), Qt::Uninitialized);
    uLongf mida = uLongf(out.size());
    const int status =
        uncompress(reinterpret_cast<Bytef*>(out.data()), &mida,
                   reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()));
    if (status != Z_OK) return status;
    out.truncate(qsizetype(mida));
    data = out;
    return status;
}

int clsCryptoAPIandCompression::CompressString(QString& text, int level)
{
    QByteArray bytes = Cp1252::encode(text);
    const int status = CompressByteArray(bytes, level);
    // The packed bytes travel as Windows-1252 characters, which DecompressString() encodes back
    // into bytes before inflating.
    if (status == Z_OK) text = Cp1252::decode(bytes);
    return status;
}

int clsCryptoAPIandCompression::DecompressString(QString& text, qint32 uncompressedSize)
{
    QByteArray bytes = Cp1252::encode(text);
    const int status = DecompressByteArray(bytes, uncompressedSize);
    if (status == Z_OK) text = Cp1252::decode(bytes);
    return status;
}

int clsCryptoAPIandCompression::CompressFile(const QString& input, const QString& output, int level)
{
    QFile in(input);
    if (!in.exists()) return Z_ERRNO;
    // The person is told, no package is written and the caller gets 0, the value of Z_OK.
    if (in.size() == 0) {
        avisa_({Notice::Kind::Error, "Atención: archivo de 0 bytes."});
        return 0;
    }
    CapcaleraPaquet capcalera;
    capcalera.nom = NomDelCami(input);
    // Sizes and name lengths that the header's fields cannot carry.
    if (in.size() > std::numeric_limits<qint32>::max() || capcalera.nom.isEmpty() ||
        capcalera.nom.size() > std::numeric_limits<qint16>::max() - 8)
        return Z_BUF_ERROR;
    if (!in.open(QIODevice::ReadOnly)) return Z_ERRNO;
    QByteArray data = in.readAll();
    const int status = CompressByteArray(data, level);
    if (status != Z_OK) return status;
    capcalera.comprimida = qint32(data.size());
    // `data` now holds the packed bytes; the size before packing was kept by CompressByteArray().
    capcalera.mida = decompressedSize_;
    QSaveFile out(output);
    // The first failure skips the commit, and a file already at `output` stays as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(capcalera.bytes()) < 0 ||
        out.write(data) < 0 || !out.commit())
        return Z_ERRNO;
    return status;
}

int clsCryptoAPIandCompression::DecompressFile(const QString& package, const QString& output)
{
    QFile in(package);
    if (in.exists() && in.size() == 0) {
        avisa_(
            {Notice::Kind::Error, "Atención: archivo de 0 bytes. Ha sido borrado por seguridad."});
        in.remove();
        return 0;
    }
    if (!in.open(QIODevice::ReadOnly)) return refusa(package, Z_ERRNO, "no es pot llegir");
    const Result<CapcaleraPaquet> capcalera = LlegeixCapcalera(in, in.size());
    if (!capcalera) return refusa(package, Z_DATA_ERROR, capcalera.failure().text());
    compressedSize_ = capcalera->comprimida;
    decompressedSize_ = capcalera->mida;
    QString desti = output;
    // For a folder the file's name comes from the package itself, so it must pass NomPaquetSegur()
    // before it becomes part of a path. Otherwise `output` is the file and the header's name is
    // not used.
    if (EsCarpeta(output)) {
        const QString nom = Cp1252::decode(capcalera->nom);
        if (!NomPaquetSegur(nom))
            return refusa(package, Z_DATA_ERROR, "nom refusat: " + Visible(nom));
        desti = CamiSenseCas(output.chopped(1), nom);
    }
    QSaveFile out(desti);
    if (!out.open(QIODevice::WriteOnly))
        return refusa(package, Z_ERRNO, "no es pot escriure " + desti);
    const int status = InflaPaquet(in, capcalera->comprimida, out, capcalera->mida);
    if (status != Z_OK) {
        // Drops what was inflated so far; a file already at `desti` is left untouched.
        out.cancelWriting();
        return refusa(package, status,
                      "no s'ha pogut desempaquetar (zlib " + QString::number(status) + ")");
    }
    if (!out.commit()) return refusa(package, Z_ERRNO, "no es pot escriure " + desti);
    return Z_OK;
}

// Nothing was written: the package is kept aside, where the next start does
// not take it again, for someone to look at.
int clsCryptoAPIandCompression::refusa(const QString& package, int status, const QString& motiu)
{
    const QString apartat = package + ".bad";
    // QFile::rename() does not overwrite, so an earlier package set aside under this name has to
    // go first.
    QFile::remove(apartat);
    const bool desat = QFile::rename(package, apartat);
    if (log_)
        log_("Paquet " + package + " refusat, " + motiu +
             (desat ? "; desat com " + QFileInfo(apartat).fileName() : QString()));
    // Handed back unchanged so that DecompressFile() can refuse and return in one statement.
    return status;
}
