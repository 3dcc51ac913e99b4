/*
 * Checks a login in two reads: the user's row, then the rights of the profile that row names. The
 * stored password picks the route: a hash is verified, while the earlier hexadecimal form is
 * rebuilt from the typed text, compared, and then rewritten as a hash. A read that fails comes
 * back as a failure and a refusal as an empty optional, so the caller can tell the two apart but
 * not which check refused.
 */
#include "ControlAcces.h"

#include "db/Connexio.h"
#include "platform/Contrasenya.h"
#include "platform/Registre.h"

#include <QSqlRecord>
#include <QStringEncoder>

namespace {

// The mask works on single bytes; where Qt offers no windows-1252 codec, Latin-1 stands in, which
// differs from it only in codes 0x80 to 0x9F.
QByteArray bytesAnsi(const QString& text)
{
    QStringEncoder ansi("windows-1252");
    return ansi.isValid() ? QByteArray(ansi.encode(text)) : text.toLatin1();
}

struct FilaUsuari {
    QString codi;
    // Kept as read, untrimmed, so that Null stays distinct from "" and the UPDATE compares against
    // the exact stored value.
    QVariant password;
    QString perfil;
};

Result<std::optional<FilaUsuari>> llegeixUsuari(Connexio& c, const QString& codi)
{
    const Result<std::optional<QSqlRecord>> fila = c.primera(
        "SELECT CodiUsuari, PasswordUsuari, Perfil FROM Usuaris WHERE CodiUsuari = ?", {codi});
    if (!fila) return fila.failure();
    if (!*fila) return std::optional<FilaUsuari>();
    const QSqlRecord& r = **fila;
    return std::optional(
        FilaUsuari{r.value(0).toString().trimmed(), r.value(1), r.value(2).toString()});
}

// The earlier stored form is replaced only while it is still the stored value.
void actualitzaAHash(Connexio& c, const FilaUsuari& u, const QString& password)
{
    const QString hash = HashPassword(password);
    // Not replaced, the earlier form still lets the user in, and the next
    // login tries again: the login does not depend on it.
    if (!hash.isEmpty())
        (void)c.escriu(
            "UPDATE Usuaris SET PasswordUsuari = ? WHERE CodiUsuari = ? AND PasswordUsuari = ?",
            {hash, u.codi, u.password});
}

bool passwordCorrecte(Connexio& c, const FilaUsuari& u, const QString& password,
                      std::optional<quint8> mascara)
{
    if (u.password.isNull()) return false;
    const QString stored = u.password.toString().trimmed();
    if (Contrasenya::esHash(stored))
        return Contrasenya::verifica(PasswordSenseBlancsFinals(password), stored);
    // An empty stored value is refused by EsFormaCodificada, so it can't match an empty typed
    // password, which also encodes to "".
    if (!mascara || !EsFormaCodificada(stored) || CodificaPassword(password, *mascara) != stored)
        return false;
    actualitzaAHash(c, u, password);
    return true;
}

} // namespace

QString PasswordSenseBlancsFinals(const QString& text)
{
    qsizetype n = text.size();
    // Storing and verifying must both cut blanks here, or a password typed with a final space
    // would stop matching its hash. A trailing tab stays.
    while (n > 0 && text.at(n - 1) == ' ')
        --n;
    return text.left(n);
}

QString HashPassword(const QString& text)
{
    return Contrasenya::hash(PasswordSenseBlancsFinals(text));
}

QString CodificaPassword(const QString& text, quint8 mascara)
{
    // " ab " trims to 2 characters, so the first two of the untrimmed text, " a", are encoded;
    // with mask 0x0F that gives "2F6E".
    const QByteArray bytes = bytesAnsi(text.left(text.trimmed().size()));
    QString out;
    for (const char b : bytes)
        out += QString("%1").arg(quint8(b) ^ mascara, 2, 16, QChar('0')).toUpper();
    return out;
}

bool EsFormaCodificada(const QString& stored)
{
    if (stored.isEmpty() || stored.size() % 2 != 0) return false;
    for (const QChar c : stored)
        if (!(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'F')) return false;
    return true;
}

std::optional<quint8> MascaraPasswordAntic(const QString& aplicacio)
{
    using namespace Registre;
    QString text =
        LlegeixValorRegistre(Abast::Maquina, aplicacio, "Dades", "MascaraPassword").toString();
    if (text.trimmed().isEmpty())
        text = LlegeixConfiguracio(false, aplicacio, "Dades", "MascaraPassword", {}).toString();
    bool ok = false;
    // Base 0 lets the prefix choose: "31" and "0x1F" both give 31, and a leading 0 means octal.
    // Text, a negative number or 256 gives nullopt.
    const uint valor = text.trimmed().toUInt(&ok, 0);
    return ok && valor <= 0xFF ? std::optional<quint8>(quint8(valor)) : std::nullopt;
}

Result<std::optional<Acces>> ComprovaAcces(Connexio& c, const QString& codi,
                                           const QString& password, std::optional<quint8> mascara)
{
    const Result<std::optional<FilaUsuari>> usuari = llegeixUsuari(c, codi.trimmed());
    if (!usuari) return usuari.failure();
    if (!*usuari || !passwordCorrecte(c, **usuari, password, mascara))
        return std::optional<Acces>();
    const Result<std::optional<QVariant>> accessos =
        c.cerca("SELECT Accessos FROM Perfils WHERE CodiPerfil = ?", {(*usuari)->perfil});
    if (!accessos) return accessos.failure();
    if (!*accessos) return std::optional<Acces>();
    return std::optional(Acces{(*usuari)->codi, (*accessos)->toString()});
}
