#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// An update package: an 18-byte little-endian header (1, 1, n + 8, C, S, n),
// the packed file's name in n bytes of Windows-1252, then C bytes of one zlib
// stream that inflates to the S bytes of the file. Nothing follows.
struct CapcaleraPaquet {
    static constexpr qint64 Mida = 18;

    qint32 comprimida = 0; // C
    qint32 mida = 0;       // S
    QByteArray nom;

    // The header and the name, as a package begins.
    QByteArray bytes() const;
};

// Reads the header of a package of `longitud` bytes and checks it against that
// length before anything is allocated for it: a name of at least one byte,
// 18 + n + C equal to the length, and S no larger than C bytes of zlib can
// yield. The reason for a package that cannot be sound.
Result<CapcaleraPaquet> LlegeixCapcalera(QIODevice& paquet, qint64 longitud);

// A stored name that may be written into the output folder: a bare file name,
// without separators, drive, control characters, and not made of dots only.
bool NomPaquetSegur(const QString& nom);

// Inflates the next `comprimida` bytes of `entrada` into `sortida`, piece by
// piece, so that a package of any size needs little memory. zlib's status: a
// stream that ends short of `mida` bytes or goes past them fails, and one that
// cannot be written gives Z_ERRNO.
int InflaPaquet(QIODevice& entrada, qint64 comprimida, QIODevice& sortida, qint64 mida);
