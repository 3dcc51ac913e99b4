/*
 * Gives the class its constructors and the properties through which salts, key blobs, session key
 * and signature travel as text. The members hold bytes; Cp1252 turns them into strings on the way
 * out and back into bytes on the way in, so a value read from one object can be set in another.
 */
#include "clsCryptoAPIandCompression.h"

#include "ErrorXifrat.h"
#include "MagatzemClaus.h"
#include "TextsXifrat.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <array>

clsCryptoAPIandCompression::clsCryptoAPIandCompression(Avisa avisa, LiniaLog log)
    : avisa_(std::move(avisa))
    , log_(std::move(log))
{
}

// SessionStart requires the clauer that this constructor sets.
clsCryptoAPIandCompression::clsCryptoAPIandCompression(Avisa avisa, Clauer& clauer)
    : avisa_(std::move(avisa))
    , clauer_(&clauer)
{
}

clsCryptoAPIandCompression::~clsCryptoAPIandCompression() = default;

QString clsCryptoAPIandCompression::ValueSALT() const
{
    return Cp1252::decode(salt_);
}

void clsCryptoAPIandCompression::setValueSALT(const QString& strValue)
{
    salt_ = Cp1252::encode(strValue);
}

QString clsCryptoAPIandCompression::ValuePublicPrivateKey() const
{
    return Cp1252::decode(publicPrivateKey_);
}

// A pair's two blobs are set one at a time: setting either forgets the other.
void clsCryptoAPIandCompression::setValuePublicPrivateKey(const QString& strValue)
{
    publicPrivateKey_ = Cp1252::encode(strValue);
    publicKey_.clear();
}

QString clsCryptoAPIandCompression::ValuePublicKey() const
{
    return Cp1252::decode(publicKey_);
}

void clsCryptoAPIandCompression::setValuePublicKey(const QString& strValue)
{
    publicKey_ = Cp1252::encode(strValue);
    // Import_KeyPair takes the private blob whenever there is one, so an old one left here would
    // win over the public key just set.
    publicPrivateKey_.clear();
}

QString clsCryptoAPIandCompression::ValueSessionKey() const
{
    return Cp1252::decode(sessionKey_);
}

void clsCryptoAPIandCompression::setValueSessionKey(const QString& strValue)
{
    sessionKey_ = Cp1252::encode(strValue);
}

QString clsCryptoAPIandCompression::ValueSignature() const
{
    return Cp1252::decode(signature_);
}

void clsCryptoAPIandCompression::setValueSignature(const QString& strValue)
{
    signature_ = Cp1252::encode(strValue);
}

// Kept as the upper half of the provider's generation flags. The keys of
// this provider have fixed sizes: the length is kept and shown, not used.
qint32 clsCryptoAPIandCompression::KeyLength() const
{
    return keyLength_ / 65536;
}

void clsCryptoAPIandCompression::setKeyLength(qint32 lngValue)
{
    static constexpr std::array<qint32, 6> Acceptades = {512, 1024, 2048, 4096, 8192, 16384};
    // Limits the value to the 16-bit range: 40000 is refused as an overflow, before the list is
    // looked at.
    Comprova(lngValue >= -32768 && lngValue <= 32767, NumeroXifrat::Desbordament,
             TextXifrat::Desbordament);
    const bool acceptada = std::ranges::find(Acceptades, lngValue) != Acceptades.end();
    // 1024 is stored as 67108864 and KeyLength divides it back to 1024; 1000 is not in the list
    // and becomes 512. The largest accepted value, 16384, still fits 32 bits once multiplied.
    keyLength_ = (acceptada ? lngValue : 512) * 65536;
}

QString clsCryptoAPIandCompression::ListAvailableProviders() const
{
    // A failed start is told in the returned text, not raised as an error.
    if (!Primitives::Inicia()) return TextXifrat::SenseFuncio;
    return Primitives::Nom() + " 0\r\n";
}
