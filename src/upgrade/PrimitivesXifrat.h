#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The cryptography the cipher services are built on, from libsodium: keys
// from passwords by Argon2id, authenticated encryption by XChaCha20-Poly1305,
// X25519 key exchange and Ed25519 signatures.
namespace Primitives {

constexpr qsizetype MidaSalt = 16;
constexpr qsizetype MidaNonce = 24;
constexpr qsizetype MidaEtiqueta = 16;
constexpr qsizetype MidaClau = 32;
constexpr qsizetype MidaPublica = 32; // of both kinds of key pair

// libsodium ready for use; false on a system where it cannot start.
bool Inicia();
// The provider's name, as the class shows it.
QString Nom();

QByteArray Aleatori(qsizetype mida);
// Empty when there was not memory enough.
QByteArray ClauDeContrasenya(const QByteArray& contrasenya, const QByteArray& salt);

// The data is encrypted in place and keeps its length; the tag is returned.
QByteArray Xifra(QByteArray& dades, const QByteArray& clau, const QByteArray& nonce);
// False, with the data unchanged, when the data, key, nonce or tag are not those encrypted.
bool Desxifra(QByteArray& dades, const QByteArray& clau, const QByteArray& nonce,
              const QByteArray& etiqueta);

// Sealed under a symmetric key: a random nonce, then the sealed bytes.
QByteArray Segella(const QByteArray& dades, const QByteArray& clau);
std::optional<QByteArray> Obre(const QByteArray& segellat, const QByteArray& clau);

// Sealed to the holder of an X25519 key pair, by anybody with its public key.
QByteArray SegellaPer(const QByteArray& dades, const QByteArray& publica);
std::optional<QByteArray> ObrePer(const QByteArray& segellat, const QByteArray& publica,
                                  const QByteArray& privada);

struct Parell {
    QByteArray publica;
    QByteArray privada;
};
Parell ParellIntercanvi();
Parell ParellSignatura();
bool ParellValid(const Parell& p, bool intercanvi);

QByteArray Signa(const QByteArray& dades, const QByteArray& privada);
bool Verifica(const QByteArray& dades, const QByteArray& signatura, const QByteArray& publica);

// Overwrites a secret before its memory is given back.
void Esborra(QByteArray& secret);

} // namespace Primitives
