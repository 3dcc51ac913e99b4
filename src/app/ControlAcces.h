#pragma once

#include "platform/Result.h"

#include <QString>
#include <optional>

class Connexio;

// Users' passwords: kept as Argon2id hashes of the typed text without its
// trailing blanks (a leading blank is part of the password). Stores written by
// the earlier program hold instead two hexadecimal digits per character, each
// character's single-byte code combined with one mask byte; such a value is
// accepted once, with the mask given by the workstation's settings, and
// replaced by a hash at that login.

QString PasswordSenseBlancsFinals(const QString& text);

// The value to store for a typed password; empty when it could not be hashed.
QString HashPassword(const QString& text);

// The earlier program's stored form of a password: the characters up to the
// length of the text without its surrounding blanks, taken from the untrimmed
// text, each as two upper-case hexadecimal digits.
QString CodificaPassword(const QString& text, quint8 mascara);

// True for a value in that stored form: not empty, of even length, only "0" to
// "9" and "A" to "F".
bool EsFormaCodificada(const QString& stored);

// The mask byte of the earlier stored form, setting `MascaraPassword` of
// section "Dades" (a number, decimal or "0x" hexadecimal); nullopt when the
// workstation has none, so that no value in that form is accepted.
std::optional<quint8> MascaraPasswordAntic(const QString& aplicacio);

struct Acces {
    QString CodiUsuari;     // as stored
    QString AccessosPerfil; // the profile's rights as stored, "" when Null
};

// Checks a user code (compared without regard to case, blanks around it
// ignored) and a password against `Usuaris`, and takes the rights of the user's
// profile from `Perfils`. nullopt when the code, the password or the profile do
// not match; a failure when the database could not be read.
Result<std::optional<Acces>> ComprovaAcces(Connexio& c, const QString& codi,
                                           const QString& password, std::optional<quint8> mascara);
