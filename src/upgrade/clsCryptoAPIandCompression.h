#pragma once

#include "platform/Notices.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class Clauer;
class MagatzemClaus;
struct ParellClaus;

// Writes one line of the upgrade log.
using LiniaLog = std::function<void(const QString&)>;

// Update packages (one delivered file behind a small header, compressed with
// zlib) and, on the same object, password and key-pair encryption and
// signatures. Texts given and returned stand for bytes of Windows-1252, one
// byte per character, so that any bytes travel in a text and back.
class clsCryptoAPIandCompression {
public:
    // For the compression members alone. `avisa` tells the user at once of an
    // empty file, and of the key length a pair is generated with.
    explicit clsCryptoAPIandCompression(Avisa avisa, LiniaLog log = {});
    // The key pairs are kept in the user's key store, sealed under a key that
    // the keyring holds.
    clsCryptoAPIandCompression(Avisa avisa, Clauer& clauer);
    ~clsCryptoAPIandCompression();
    clsCryptoAPIandCompression(const clsCryptoAPIandCompression&) = delete;
    clsCryptoAPIandCompression& operator=(const clsCryptoAPIandCompression&) = delete;

    // Cipher and signature services. Apart from the properties and
    // ListAvailableProviders they work between SessionStart and SessionEnd,
    // and a key pair must have been generated or imported before the key-pair
    // members. Every failure raises ErrorXifrat (upgrade/ErrorXifrat.h).

    QString ValueSALT() const;
    void setValueSALT(const QString& strValue);
    QString ValuePublicPrivateKey() const;
    void setValuePublicPrivateKey(const QString& strValue);
    QString ValuePublicKey() const;
    void setValuePublicKey(const QString& strValue);
    QString ValueSessionKey() const;
    void setValueSessionKey(const QString& strValue);
    QString ValueSignature() const;
    void setValueSignature(const QString& strValue);
    // 512, 1024, 2048, 4096, 8192 or 16384; any other value reads 512.
    qint32 KeyLength() const;
    void setKeyLength(qint32 lngValue);

    // Password encryption: authenticated, so that a wrong password, salt or a
    // changed byte fails instead of giving other bytes. The data keeps its
    // length; what decryption needs besides the password is in ValueSALT.
    void EncryptFile(const QString& SourceFile, const QString& DestFile, const QString& Password);
    void DecryptFile(const QString& SourceFile, const QString& DestFile, const QString& Password);
    QString EncryptString(const QString& Text, const QString& Password);
    QString DecryptString(const QString& Text, const QString& Password);
    void EncryptByteArray(QByteArray& arrByteArray, const QString& Password);
    void DecryptByteArray(QByteArray& arrByteArray, const QString& Password);

    // A new pair in the key store: for key exchange, or else for signatures.
    void Generate_KeyPair(bool UseExchangeKeyPair = true);
    // The pair in hand as a public blob and a private blob sealed under the password.
    void Export_KeyPair(const QString& PrivateKeyPassword);
    // The pair of the private blob (which then becomes the store's), else the
    // public key of the public blob.
    void Import_KeyPair(const QString& PrivateKeyPassword = {}, bool UseExchangeKeyPair = true);

    // Key-pair encryption: a new session key, sealed to the store's own
    // key-exchange pair in ValueSessionKey.
    void EncryptFile_KeyPair(const QString& SourceFile, const QString& DestFile);
    void DecryptFile_KeyPair(const QString& SourceFile, const QString& DestFile);
    QString EncryptString_KeyPair(const QString& Text);
    QString DecryptString_KeyPair(const QString& Text);
    void EncryptByteArray_KeyPair(QByteArray& arrByteArray);
    void DecryptByteArray_KeyPair(QByteArray& arrByteArray);

    void SessionStart();
    void SessionEnd();

    // Signatures by the store's signature pair in ValueSignature, checked
    // against the pair in hand. The data is left as it is.
    void SignFile_KeyPair(const QString& SourceFile, const QString& DestFile);
    void ValidateFile_KeyPair(const QString& SourceFile, const QString& DestFile);
    void SignByteArray_KeyPair(QByteArray& arrByteArray);
    void ValidateByteArray_KeyPair(QByteArray& arrByteArray);
    QString SignString_KeyPair(const QString& Text);
    QString ValidateString_KeyPair(const QString& Text);

    // One line per provider: its name, a blank, a number and CR LF.
    QString ListAvailableProviders() const;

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
    using Transformacio = std::function<void(QByteArray&)>;

    static QByteArray DeriveSessionKey(const QString& password, const QByteArray& salt);
    QByteArray EncryptDecrypt(QByteArray data, const QString& password, bool encrypt);
    QByteArray EncryptDecrypt_KeyPair(QByteArray data, bool encrypt);
    QByteArray SignValidate_KeyPair(const QByteArray& data, bool sign);
    void requereixSessio(const char* text) const;
    void posaClauPropia(const char* text);
    ParellClaus parellPrivat(const QString& password) const;
    void escriuAmbCamp(const QString& font, const QString& desti, QByteArray& camp,
                       const Transformacio& transforma);
    void llegeixAmbCamp(const QString& font, const QString& desti, QByteArray& camp,
                        const Transformacio& transforma);
    int refusa(const QString& package, int status, const QString& motiu);

    Avisa avisa_;
    LiniaLog log_;
    Clauer* clauer_ = nullptr;
    std::unique_ptr<MagatzemClaus> magatzem_; // while a session is open
    std::unique_ptr<ParellClaus> parell_;     // the key pair in hand
    int tipusClau_ = 0;
    qint32 keyLength_ = 0;
    QByteArray salt_, publicPrivateKey_, publicKey_, sessionKey_, signature_;
    qint32 compressedSize_ = 0;
    qint32 decompressedSize_ = 0;
};
