#include "clsCryptoAPIandCompression.h"

#include "ErrorXifrat.h"
#include "MagatzemClaus.h"
#include "TextsXifrat.h"
#include "platform/Cp1252.h"

using namespace Primitives;

namespace {

// `ValueSALT` carries what the decryption needs besides the password: the
// salt of its key, the nonce and the tag, and the zero byte that ends it.
constexpr qsizetype MidaCampSalt = MidaSalt + MidaNonce + MidaEtiqueta + 1;

} // namespace

// The key of a password, taken as UTF-8 so that characters outside the code
// page do not all become the same "?". Only a want of memory stops it.
QByteArray clsCryptoAPIandCompression::DeriveSessionKey(const QString& password,
                                                        const QByteArray& salt)
{
    QByteArray clau = ClauDeContrasenya(password.toUtf8(), salt);
    if (clau.isEmpty()) throw ErrorXifrat(NumeroXifrat::SenseMemoria, TextXifrat::DerivaClau);
    return clau;
}

QByteArray clsCryptoAPIandCompression::EncryptDecrypt(QByteArray data, const QString& password,
                                                      bool encrypt)
{
    requereixSessio(TextXifrat::CreaHash);
    if (encrypt) {
        const QByteArray salt = Aleatori(MidaSalt);
        QByteArray clau = DeriveSessionKey(password, salt);
        const QByteArray nonce = Aleatori(MidaNonce);
        salt_ = salt + nonce + Xifra(data, clau, nonce) + '\0';
        Esborra(clau);
        return data;
    }
    if (salt_.size() != MidaCampSalt || salt_.back() != '\0')
        throw ErrorXifrat(NumeroXifrat::DadesDolentes, TextXifrat::PosaSalt);
    QByteArray clau = DeriveSessionKey(password, salt_.first(MidaSalt));
    const bool ok = Desxifra(data, clau, salt_.sliced(MidaSalt, MidaNonce),
                             salt_.sliced(MidaSalt + MidaNonce, MidaEtiqueta));
    Esborra(clau);
    if (!ok) throw ErrorXifrat(NumeroXifrat::DadesDolentes, TextXifrat::Desxifra);
    return data;
}

QString clsCryptoAPIandCompression::EncryptString(const QString& Text, const QString& Password)
{
    return Cp1252::decode(EncryptDecrypt(Cp1252::encode(Text), Password, true));
}

QString clsCryptoAPIandCompression::DecryptString(const QString& Text, const QString& Password)
{
    return Cp1252::decode(EncryptDecrypt(Cp1252::encode(Text), Password, false));
}

void clsCryptoAPIandCompression::EncryptByteArray(QByteArray& arrByteArray, const QString& Password)
{
    arrByteArray = EncryptDecrypt(arrByteArray, Password, true);
}

void clsCryptoAPIandCompression::DecryptByteArray(QByteArray& arrByteArray, const QString& Password)
{
    arrByteArray = EncryptDecrypt(arrByteArray, Password, false);
}
