#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class Dialegs;

// Writes one line of the upgrade log.
using LiniaLog = std::function<void(const QString&)>;

// Update packages: one delivered file behind a small header, compressed with
// zlib. Texts given to the string members stand for bytes of Windows-1252, one
// byte per character.
class clsCryptoAPIandCompression {
public:
    explicit clsCryptoAPIandCompression(Dialegs& dialegs, LiniaLog log = {});

    // Sizes of the last compression or decompression.
    qint32 ValueCompressedSize() const { return compressedSize_; }
    qint32 ValueDecompressedSize() const { return decompressedSize_; }

    // Each returns zlib's status, 0 for success, and leaves its data as it was
    // on failure. The level is zlib's; a decompression is given the size of
    // its result.
    int CompressByteArray(QByteArray& data, int level);
    int CompressString(QString& text, int level);
    int DecompressByteArray(QByteArray& data, qint32 uncompressedSize);
    int DecompressString(QString& text, qint32 uncompressedSize);

    // Writes a package of the input file. An empty input writes nothing and
    // returns 0 after telling so; a failure writes nothing.
    int CompressFile(const QString& input, const QString& output, int level);

    // Writes the packed file to `output`, or into the folder `output` ends in
    // "/" or "\" under the name the package stores, which must be a bare file
    // name there. An empty package is deleted after telling so (0). A package
    // that fails writes nothing: it is kept beside itself under a ".bad" name
    // and the log says why.
    int DecompressFile(const QString& package, const QString& output);

private:
    int refusa(const QString& package, int status, const QString& motiu);

    Dialegs& dialegs_;
    LiniaLog log_;
    qint32 compressedSize_ = 0;
    qint32 decompressedSize_ = 0;
};
