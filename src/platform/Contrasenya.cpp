/*
 * Hashes and checks passwords with libsodium, whose result strings carry their own salt and cost
 * settings, so that the string alone is enough to verify.
 */
#include "Contrasenya.h"

#include <sodium.h>

namespace Contrasenya {

namespace {

bool initialised()
{
    // sodium_init gives 1 when the library was already initialised, so only a negative result is a
    // failure.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

} // namespace

QString hash(const QString& password)
{
    if (!initialised()) return {};
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifica(const QString& password, const QString& stored)
{
    // A stored value not in the hash form never matches, even when it equals the typed password.
    if (!initialised() || !esHash(stored)) return false;
    const QByteArray pw = password.toUtf8();
    const QByteArray h = stored.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), pw.size()) == 0;
}

bool esHash(const QString& stored)
{
    return stored.startsWith("$argon2id$");
}

} // namespace Contrasenya
