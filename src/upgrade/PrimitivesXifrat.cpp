/*
 * Wraps libsodium behind functions that take and return QByteArray. libsodium gets bare pointers
 * and reads fixed lengths, so the functions that decrypt, open or verify check the sizes of keys,
 * nonces and tags first and answer a wrong size as a failure. Those that encrypt, seal or sign
 * check none: their callers must pass keys and nonces of the exact length. Inicia has to succeed
 * before the rest is used.
 */
#include "PrimitivesXifrat.h"

#include <sodium.h>

namespace Primitives {

namespace {

// The non-const data() detaches a shared array, so writing through this pointer does not change
// other copies of it.
unsigned char* U(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
}

const unsigned char* U(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

bool Mida(const QByteArray& b, qsizetype mida)
{
    return b.size() == mida;
}

} // namespace

bool Inicia()
{
    // The static runs sodium_init once and keeps its answer. It gives 0 the first time, 1 when
    // already initialised and -1 on failure, hence the test for >= 0.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

QString Nom()
{
    return QStringLiteral("libsodium ") + QString::fromLatin1(sodium_version_string());
}

QByteArray Aleatori(qsizetype mida)
{
    QByteArray b(mida, Qt::Uninitialized);
    randombytes_buf(b.data(), size_t(mida));
    return b;
}

QByteArray ClauDeContrasenya(const QByteArray& contrasenya, const QByteArray& salt)
{
    static_assert(MidaSalt == crypto_pwhash_SALTBYTES);
    QByteArray clau(MidaClau, Qt::Uninitialized);
    // The two limits are part of the derivation: with others, the same password and salt give
    // another key, and what was encrypted before no longer opens. A salt of the wrong size also
    // returns empty.
    if (!Mida(salt, MidaSalt) ||
        crypto_pwhash(U(clau), size_t(clau.size()), contrasenya.constData(),
                      size_t(contrasenya.size()), U(salt), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return clau;
}

QByteArray Xifra(QByteArray& dades, const QByteArray& clau, const QByteArray& nonce)
{
    static_assert(MidaNonce == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    static_assert(MidaEtiqueta == crypto_aead_xchacha20poly1305_ietf_ABYTES);
    QByteArray etiqueta(MidaEtiqueta, Qt::Uninitialized);
    // Input and output are the same buffer, which this cipher allows. No additional data is
    // passed, so the tag covers the encrypted bytes alone. A nonce must not be used twice with one
    // key.
    crypto_aead_xchacha20poly1305_ietf_encrypt_detached(U(dades), U(etiqueta), nullptr, U(dades),
                                                        size_t(dades.size()), nullptr, 0, nullptr,
                                                        U(nonce), U(clau));
    return etiqueta;
}

bool Desxifra(QByteArray& dades, const QByteArray& clau, const QByteArray& nonce,
              const QByteArray& etiqueta)
{
    if (!Mida(clau, MidaClau) || !Mida(nonce, MidaNonce) || !Mida(etiqueta, MidaEtiqueta))
        return false;
    // Decrypting into a second buffer is what leaves the caller's data as it was when the tag does
    // not match.
    QByteArray clar(dades.size(), Qt::Uninitialized);
    if (crypto_aead_xchacha20poly1305_ietf_decrypt_detached(U(clar), nullptr, U(dades),
                                                            size_t(dades.size()), U(etiqueta),
                                                            nullptr, 0, U(nonce), U(clau)) != 0)
        return false;
    dades = clar;
    return true;
}

QByteArray Segella(const QByteArray& dades, const QByteArray& clau)
{
    // Nonce and check code add 24 + 16 bytes: 10 bytes of data give 50 sealed ones.
    const QByteArray nonce = Aleatori(crypto_secretbox_NONCEBYTES);
    QByteArray segellat(dades.size() + crypto_secretbox_MACBYTES, Qt::Uninitialized);
    crypto_secretbox_easy(U(segellat), U(dades), size_t(dades.size()), U(nonce), U(clau));
    return nonce + segellat;
}

std::optional<QByteArray> Obre(const QByteArray& segellat, const QByteArray& clau)
{
    const qsizetype n = crypto_secretbox_NONCEBYTES;
    // The length test also keeps the size computed below from going negative. Exactly 40 bytes is
    // valid and opens to an empty array, which the optional tells apart from a failure.
    if (!Mida(clau, crypto_secretbox_KEYBYTES) || segellat.size() < n + crypto_secretbox_MACBYTES)
        return std::nullopt;
    const QByteArray caixa = segellat.mid(n);
    QByteArray dades(caixa.size() - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // The nonce is read from the start of the whole blob, since libsodium takes only its first 24
    // bytes.
    if (crypto_secretbox_open_easy(U(dades), U(caixa), size_t(caixa.size()), U(segellat),
                                   U(clau)) != 0)
        return std::nullopt;
    return dades;
}

QByteArray SegellaPer(const QByteArray& dades, const QByteArray& publica)
{
    // The 48 extra bytes are a one-time public key and the check code, so 10 bytes become 58. The
    // one-time private key is discarded, so not even the sender can open the result.
    QByteArray segellat(dades.size() + crypto_box_SEALBYTES, Qt::Uninitialized);
    crypto_box_seal(U(segellat), U(dades), size_t(dades.size()), U(publica));
    return segellat;
}

std::optional<QByteArray> ObrePer(const QByteArray& segellat, const QByteArray& publica,
                                  const QByteArray& privada)
{
    // Opening needs the public key too, because the nonce is derived from it and the one-time key.
    if (segellat.size() < crypto_box_SEALBYTES || !Mida(publica, crypto_box_PUBLICKEYBYTES) ||
        !Mida(privada, crypto_box_SECRETKEYBYTES))
        return std::nullopt;
    QByteArray dades(segellat.size() - crypto_box_SEALBYTES, Qt::Uninitialized);
    if (crypto_box_seal_open(U(dades), U(segellat), size_t(segellat.size()), U(publica),
                             U(privada)) != 0)
        return std::nullopt;
    return dades;
}

// One constant serves both kinds of pair, so a stored pair can be cut at MidaPublica whatever its
// kind.
static_assert(MidaPublica == crypto_box_PUBLICKEYBYTES &&
              MidaPublica == crypto_sign_PUBLICKEYBYTES);

Parell ParellIntercanvi()
{
    Parell p{QByteArray(crypto_box_PUBLICKEYBYTES, Qt::Uninitialized),
             QByteArray(crypto_box_SECRETKEYBYTES, Qt::Uninitialized)};
    crypto_box_keypair(U(p.publica), U(p.privada));
    return p;
}

Parell ParellSignatura()
{
    Parell p{QByteArray(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized),
             QByteArray(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized)};
    crypto_sign_keypair(U(p.publica), U(p.privada));
    return p;
}

// An empty private half is accepted, for pairs known only by their public key; callers that need
// the private one must ask for it separately.
bool ParellValid(const Parell& p, bool intercanvi)
{
    if (intercanvi)
        return Mida(p.publica, crypto_box_PUBLICKEYBYTES) &&
               (p.privada.isEmpty() || Mida(p.privada, crypto_box_SECRETKEYBYTES));
    return Mida(p.publica, crypto_sign_PUBLICKEYBYTES) &&
           (p.privada.isEmpty() || Mida(p.privada, crypto_sign_SECRETKEYBYTES));
}

QByteArray Signa(const QByteArray& dades, const QByteArray& privada)
{
    QByteArray signatura(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(U(signatura), nullptr, U(dades), size_t(dades.size()), U(privada));
    return signatura;
}

bool Verifica(const QByteArray& dades, const QByteArray& signatura, const QByteArray& publica)
{
    return Mida(signatura, crypto_sign_BYTES) && Mida(publica, crypto_sign_PUBLICKEYBYTES) &&
           crypto_sign_verify_detached(U(signatura), U(dades), size_t(dades.size()), U(publica)) ==
               0;
}

void Esborra(QByteArray& secret)
{
    // sodium_memzero is not optimised away as a plain memset may be. The array should be the only
    // holder of its bytes, since data() would detach a shared one and wipe just the new copy.
    if (!secret.isEmpty()) sodium_memzero(secret.data(), size_t(secret.size()));
    secret.clear();
}

} // namespace Primitives
