#pragma once

#include <QString>

// Users' passwords are kept only as Argon2id hashes.
namespace Contrasenya {

// The hash to store; empty when hashing failed (out of memory).
QString hash(const QString& password);
bool verifica(const QString& password, const QString& hash);
// True for a value in the hash form (as opposed to an old stored form).
bool esHash(const QString& stored);

} // namespace Contrasenya
