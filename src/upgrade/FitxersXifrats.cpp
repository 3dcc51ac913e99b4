/*
 * Encrypts, decrypts, signs and validates whole files through the byte-array members of the same
 * class. The six public members differ only in the field they name and the transform they pass;
 * escriuAmbCamp and llegeixAmbCamp do the reading, the framing and the writing. The field travels
 * through a data member (salt_, sessionKey_ or signature_), so each call replaces what an earlier
 * one left there.
 */
#include "clsCryptoAPIandCompression.h"

#include "ErrorXifrat.h"
#include "TextsXifrat.h"

#include <QFile>
#include <QSaveFile>

// A file of these services is its payload, then a field (the salt, the
// session key or the signature), then the field's length in one byte. Each
// member reads its source whole and transforms it before it writes: a failure
// leaves the destination as it was, and the two may be the same file.

namespace {

// A missing, unreadable or empty file fails alike. Past the check there is at least one byte,
// which llegeixAmbCamp needs to read the last one.
QByteArray LlegeixSencer(const QString& cami)
{
    QFile f(cami);
    const QByteArray dades = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    Comprova(!dades.isEmpty(), NumeroXifrat::Fora, TextXifrat::Fora);
    return dades;
}

// QSaveFile writes to a temporary file and puts it in the destination's place at commit. A short
// write skips the commit, and the old contents stay.
void EscriuSencer(const QString& cami, const QByteArray& dades)
{
    QSaveFile f(cami);
    Comprova(f.open(QIODevice::WriteOnly) && f.write(dades) == dades.size() && f.commit(),
             NumeroXifrat::AccesFitxer, TextXifrat::AccesFitxer);
}

} // namespace

// The field is cleared before the transform and appended after it, so the file gets what this
// transform left there and not the value of an earlier call.
void clsCryptoAPIandCompression::escriuAmbCamp(const QString& font, const QString& desti,
                                               QByteArray& camp, const Transformacio& transforma)
{
    camp.clear();
    QByteArray dades = LlegeixSencer(font);
    transforma(dades);
    // The length has one byte: a field of 256 would be stored as 0, and the reader would count it
    // as payload.
    Comprova(camp.size() <= 255, NumeroXifrat::Desbordament, TextXifrat::Desbordament);
    EscriuSencer(desti, dades + camp + char(camp.size()));
}

// Undoes the framing of escriuAmbCamp. The field must be in its member before the transform runs,
// as the transform is handed the payload alone.
void clsCryptoAPIandCompression::llegeixAmbCamp(const QString& font, const QString& desti,
                                                QByteArray& camp, const Transformacio& transforma)
{
    camp.clear();
    QByteArray dades = LlegeixSencer(font);
    // Without uchar, a length above 127 would come out negative where char is signed.
    const qsizetype mida = uchar(dades.back());
    Comprova(dades.size() > mida, NumeroXifrat::Fora, TextXifrat::Fora);
    // In a file of 100 bytes that ends in 16, the payload is 100 - 1 - 16 = 83 bytes and the field
    // is bytes 83 to 98.
    const qsizetype payload = dades.size() - 1 - mida;
    camp = dades.sliced(payload, mida);
    dades.truncate(payload);
    transforma(dades);
    EscriuSencer(desti, dades);
}

void clsCryptoAPIandCompression::EncryptFile(const QString& SourceFile, const QString& DestFile,
                                             const QString& Password)
{
    escriuAmbCamp(SourceFile, DestFile, salt_,
                  [&](QByteArray& dades) { EncryptByteArray(dades, Password); });
}

void clsCryptoAPIandCompression::DecryptFile(const QString& SourceFile, const QString& DestFile,
                                             const QString& Password)
{
    llegeixAmbCamp(SourceFile, DestFile, salt_,
                   [&](QByteArray& dades) { DecryptByteArray(dades, Password); });
}

void clsCryptoAPIandCompression::EncryptFile_KeyPair(const QString& SourceFile,
                                                     const QString& DestFile)
{
    escriuAmbCamp(SourceFile, DestFile, sessionKey_,
                  [this](QByteArray& dades) { EncryptByteArray_KeyPair(dades); });
}

void clsCryptoAPIandCompression::DecryptFile_KeyPair(const QString& SourceFile,
                                                     const QString& DestFile)
{
    llegeixAmbCamp(SourceFile, DestFile, sessionKey_,
                   [this](QByteArray& dades) { DecryptByteArray_KeyPair(dades); });
}

void clsCryptoAPIandCompression::SignFile_KeyPair(const QString& SourceFile,
                                                  const QString& DestFile)
{
    escriuAmbCamp(SourceFile, DestFile, signature_,
                  [this](QByteArray& dades) { SignByteArray_KeyPair(dades); });
}

void clsCryptoAPIandCompression::ValidateFile_KeyPair(const QString& SourceFile,
                                                      const QString& DestFile)
{
    llegeixAmbCamp(SourceFile, DestFile, signature_,
                   [this](QByteArray& dades) { ValidateByteArray_KeyPair(dades); });
}
