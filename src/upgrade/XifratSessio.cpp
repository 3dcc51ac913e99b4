/*
 * Encrypts, decrypts, signs and checks data with key pairs. Two private members do the work, one
 * for encryption and one for signatures; the string and byte-array members convert their argument
 * where needed and pass it on. What the reverse operation needs is kept outside the data:
 * encryption leaves the sealed session key in `sessionKey_` and signing leaves its result in
 * `signature_`, so the matching value must be there before data is decrypted or checked. A session
 * must be open, since `magatzem_` is held only during one.
 */
#include "clsCryptoAPIandCompression.h"

#include "ErrorXifrat.h"
#include "MagatzemClaus.h"
#include "TextsXifrat.h"
#include "platform/Cp1252.h"

using namespace Primitives;

namespace {

// What `ValueSessionKey` seals to the key-exchange key: the session key, the
// nonce and the tag of the data.
constexpr qsizetype MidaSessio = MidaClau + MidaNonce + MidaEtiqueta;

} // namespace

// The data goes under a new random key, and that key to the container's own
// key-exchange pair: only its private key opens it again.
QByteArray clsCryptoAPIandCompression::EncryptDecrypt_KeyPair(QByteArray data, bool encrypt)
{
    if (encrypt) {
        requereixSessio(TextXifrat::ClauSessioNova);
        QByteArray clau = Aleatori(MidaClau);
        const QByteArray nonce = Aleatori(MidaNonce);
        posaClauPropia(TextXifrat::ClauPublicaPropia);
        Comprova(parell_->tipus == ClauIntercanvi, NumeroXifrat::ClauDolenta,
                 TextXifrat::ExportaClauSessio);
        // `Xifra` changes `data` in place and returns its tag, which joins the key and the nonce
        // in the sealed part.
        QByteArray sessio = clau + nonce + Xifra(data, clau, nonce);
        sessionKey_ = SegellaPer(sessio, parell_->claus.publica);
        Esborra(sessio);
        Esborra(clau);
        return data;
    }
    requereixSessio(TextXifrat::ImportaClauSessio);
    std::optional<QByteArray> sessio;
    // The pair in hand opens the session key here, before `posaClauPropia` puts the container's
    // pair in its place. A missing pair, one of the wrong kind or one without its private key
    // leaves `sessio` empty and fails the check below.
    if (parell_ && parell_->tipus == ClauIntercanvi && parell_->tePrivada())
        sessio = ObrePer(sessionKey_, parell_->claus.publica, parell_->claus.privada);
    Comprova(sessio && sessio->size() == MidaSessio, NumeroXifrat::ClauDolenta,
             TextXifrat::ImportaClauSessio);
    posaClauPropia(TextXifrat::ClauPrivadaPropia);
    const bool ok = Desxifra(data, sessio->first(MidaClau), sessio->sliced(MidaClau, MidaNonce),
                             sessio->sliced(MidaClau + MidaNonce));
    // The key is cleared before the result is tested, because a failed `Comprova` leaves by an
    // exception.
    Esborra(*sessio);
    Comprova(ok, NumeroXifrat::DadesDolentes, TextXifrat::DesxifraParell);
    return data;
}

// The container's own pair of the kind chosen takes the place of the one in hand.
void clsCryptoAPIandCompression::posaClauPropia(const char* text)
{
    // The old pair goes first, so when the container has none of this kind the object is left with
    // no pair in hand.
    parell_.reset();
    const ParellClaus* propi = magatzem_->parell(tipusClau_);
    Comprova(propi != nullptr, NumeroXifrat::SenseClau, text);
    parell_ = std::make_unique<ParellClaus>(*propi);
}

// Signing always takes the container's signature pair; checking, the pair in hand.
QByteArray clsCryptoAPIandCompression::SignValidate_KeyPair(const QByteArray& data, bool sign)
{
    requereixSessio(TextXifrat::CreaHash);
    if (sign) {
        const ParellClaus* signatura = magatzem_->parell(ClauSignatura);
        Comprova(signatura != nullptr, NumeroXifrat::SenseClau, TextXifrat::Signa);
        signature_ = Signa(data, signatura->claus.privada);
        return data;
    }
    Comprova(parell_ && parell_->tipus == ClauSignatura, NumeroXifrat::ClauDolenta,
             TextXifrat::Verifica);
    Comprova(Verifica(data, signature_, parell_->claus.publica), NumeroXifrat::SignaturaDolenta,
             TextXifrat::SignaturaDolenta);
    return data;
}

QString clsCryptoAPIandCompression::EncryptString_KeyPair(const QString& Text)
{
    return Cp1252::decode(EncryptDecrypt_KeyPair(Cp1252::encode(Text), true));
}

QString clsCryptoAPIandCompression::DecryptString_KeyPair(const QString& Text)
{
    return Cp1252::decode(EncryptDecrypt_KeyPair(Cp1252::encode(Text), false));
}

void clsCryptoAPIandCompression::EncryptByteArray_KeyPair(QByteArray& arrByteArray)
{
    // The work is done on a copy, so a failure leaves the caller's array as it was.
    arrByteArray = EncryptDecrypt_KeyPair(arrByteArray, true);
}

void clsCryptoAPIandCompression::DecryptByteArray_KeyPair(QByteArray& arrByteArray)
{
    arrByteArray = EncryptDecrypt_KeyPair(arrByteArray, false);
}

QString clsCryptoAPIandCompression::SignString_KeyPair(const QString& Text)
{
    SignValidate_KeyPair(Cp1252::encode(Text), true);
    return Text;
}

QString clsCryptoAPIandCompression::ValidateString_KeyPair(const QString& Text)
{
    SignValidate_KeyPair(Cp1252::encode(Text), false);
    return Text;
}

void clsCryptoAPIandCompression::SignByteArray_KeyPair(QByteArray& arrByteArray)
{
    SignValidate_KeyPair(arrByteArray, true);
}

void clsCryptoAPIandCompression::ValidateByteArray_KeyPair(QByteArray& arrByteArray)
{
    SignValidate_KeyPair(arrByteArray, false);
}
