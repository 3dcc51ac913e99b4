/*
 * Writes and reads the header of a zlib-compressed package, checks file names and inflates the
 * data from one device to another. LlegeixCapcalera must run first: it leaves the device at the
 * first compressed byte, where InflaPaquet starts, and its two sizes bound what is read and
 * written.
 */
#include "PaquetActualitzacio.h"

#include <QIODevice>
#include <QtEndian>
#include <zlib.h>

#include <algorithm>

namespace {

// Deflate cannot expand data more than 1032 times.
constexpr qint64 RaoMaxima = 1032;
constexpr qint64 TrosZlib = 256 * 1024;

// Callers name T outright, because it sets how many bytes the field takes in the file.
template <typename T> void afegeix(QByteArray& bytes, T valor)
{
    const T le = qToLittleEndian(valor);
    bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

template <typename T> T llegeix(const char* bytes)
{
    return qFromLittleEndian<T>(bytes);
}

// The inflation of one package, released whichever way it ends.
class Inflador {
public:
    Inflador() { ok_ = inflateInit(&z_) == Z_OK; }
    ~Inflador() { inflateEnd(&z_); }
    // A copy would share zlib's internal state, and inflateEnd would release it twice.
    Inflador(const Inflador&) = delete;
    Inflador& operator=(const Inflador&) = delete;

    int executa(QIODevice& entrada, qint64 comprimida, QIODevice& sortida, qint64 mida);

private:
    bool omple(QIODevice& entrada, qint64& restant);

    z_stream z_{};
    bool ok_ = false;
    QByteArray entrada_{TrosZlib, Qt::Uninitialized};
    QByteArray sortida_{TrosZlib, Qt::Uninitialized};
};

// Never reads beyond the compressed size given, even when the device holds more. A device that
// ends early counts as a failed read.
bool Inflador::omple(QIODevice& entrada, qint64& restant)
{
    const qint64 llegits = entrada.read(entrada_.data(), std::min(TrosZlib, restant));
    if (llegits <= 0) return false;
    restant -= llegits;
    z_.next_in = reinterpret_cast<Bytef*>(entrada_.data());
    z_.avail_in = uInt(llegits);
    return true;
}

// Z_OK means that the stream ended after exactly mida bytes. Z_ERRNO stands for a device that
// failed, Z_BUF_ERROR for more output than announced, Z_DATA_ERROR for damaged, cut or short data.
int Inflador::executa(QIODevice& entrada, qint64 comprimida, QIODevice& sortida, qint64 mida)
{
    if (!ok_) return Z_MEM_ERROR;
    qint64 restant = comprimida;
    qint64 escrits = 0;
    for (;;) {
        // With the input used up the loop still goes on, as zlib may hold output that did not fit
        // the last buffer.
        if (z_.avail_in == 0 && restant > 0 && !omple(entrada, restant)) return Z_ERRNO;
        z_.next_out = reinterpret_cast<Bytef*>(sortida_.data());
        z_.avail_out = uInt(TrosZlib);
        const int status = inflate(&z_, Z_NO_FLUSH);
        // With room to write, no progress means the input ran out before the stream's end.
        if (status == Z_BUF_ERROR || status == Z_NEED_DICT) return Z_DATA_ERROR;
        if (status != Z_OK && status != Z_STREAM_END) return status;
        const qint64 fets = TrosZlib - z_.avail_out;
        // Checked before the write, so the output never grows past mida.
        if ((escrits += fets) > mida) return Z_BUF_ERROR;
        if (sortida.write(sortida_.constData(), fets) != fets) return Z_ERRNO;
        if (status == Z_STREAM_END) return escrits == mida ? Z_OK : Z_DATA_ERROR;
    }
}

} // namespace

QByteArray CapcaleraPaquet::bytes() const
{
    QByteArray b;
    b.reserve(Mida + nom.size());
    // Order and widths must match the offsets in LlegeixCapcalera: 2 + 4 + 2 bytes put the
    // compressed size at 8, then come the full size at 12 and the name's length at 16.
    afegeix<qint16>(b, 1);
    afegeix<qint32>(b, 1);
    afegeix<qint16>(b, qint16(nom.size() + 8));
    afegeix<qint32>(b, comprimida);
    afegeix<qint32>(b, mida);
    afegeix<qint16>(b, qint16(nom.size()));
    return b + nom;
}

Result<CapcaleraPaquet> LlegeixCapcalera(QIODevice& paquet, qint64 longitud)
{
    char fix[CapcaleraPaquet::Mida];
    if (longitud < CapcaleraPaquet::Mida || paquet.read(fix, sizeof fix) != qint64(sizeof fix))
        return Failure("capcalera incompleta");
    CapcaleraPaquet c;
    c.comprimida = llegeix<qint32>(fix + 8);
    c.mida = llegeix<qint32>(fix + 12);
    const qint16 n = llegeix<qint16>(fix + 16);
    // The sum must be exact: a 10-byte name and 500 compressed bytes need a length of Mida + 510,
    // so a cut or padded file is refused before anything is inflated.
    if (n < 1 || c.comprimida < 0 || CapcaleraPaquet::Mida + n + c.comprimida != longitud)
        return Failure("mides de la capcalera diferents de la del fitxer");
    // 100 compressed bytes can announce 103200 at most; the 64-bit constant keeps the product from
    // overflowing.
    if (c.mida < 0 || c.mida > RaoMaxima * c.comprimida)
        return Failure("mida descomprimida impossible");
    c.nom = paquet.read(n);
    if (c.nom.size() != n) return Failure("nom incomplet");
    return c;
}

// Accepts only a bare file name. Names made of dots alone, such as "..", mean folders, and
// separators or a colon could lead to another folder or drive.
bool NomPaquetSegur(const QString& nom)
{
    if (nom.isEmpty() || nom.count('.') == nom.size()) return false;
    for (const QChar ch : nom)
        if (ch == '/' || ch == '\\' || ch == ':' || ch.category() == QChar::Other_Control)
            return false;
    return true;
}

int InflaPaquet(QIODevice& entrada, qint64 comprimida, QIODevice& sortida, qint64 mida)
{
    Inflador inflador;
    return inflador.executa(entrada, comprimida, sortida, mida);
}
