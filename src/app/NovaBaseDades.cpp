/*
 * Decides whether a database can be worked on and creates a new one when it cannot. Opening yields
 * either a live connection or a failure with a flag telling whether creation would help; creation
 * settles ADMIN's password before it touches the engine.
 */
#include "NovaBaseDades.h"

#include "app/ControlAcces.h"
#include "db/Connexio.h"
#include "db/CreaBaseDades.h"

#include <QFileInfo>

Result<bool> CreaBaseDadesNova(const ParametresConnexio& p, const DemanaPasswordNova& demana,
                               const QString& passwordAdmin, Espera* espera)
{
    if (p.motor == Motor::PostgreSQL && !NomBaseDadesValid(p.nomDades))
        return Failure("Nombre de base de datos no válido: " + p.nomDades);
    QString password = PasswordSenseBlancsFinals(passwordAdmin);
    // A password given beforehand spares the question; giving up there is false, not a failure.
    if (password.isEmpty()) {
        const auto demanada = demana();
        if (!demanada) return false;
        password = PasswordSenseBlancsFinals(*demanada);
    }
    const Result<> creada = CreaBaseDades(p, password, espera);
    if (!creada) return creada.failure();
    return true;
}

bool FaltaBaseDadesServidor(const ParametresConnexio& p)
{
    // A server that could not be asked counts as not lacking the database, so creation is not
    // offered for it.
    const Result<bool> existeix = ExisteixBaseDadesServidor(p);
    return existeix && !*existeix;
}

BaseDadesOberta ObreBaseDades(const ParametresConnexio& p)
{
    const bool fitxer = p.motor == Motor::SQLite;
    const Failure senseTaules("La base de datos " + p.descripcio() + " no tiene ninguna tabla");
    if (fitxer && QFileInfo(p.fitxer).isFile() && QFileInfo(p.fitxer).size() == 0)
        return {senseTaules, true};
    auto obert = Connexio::obre(p);
    // For a file the server is never asked.
    if (!obert) return {obert.failure(), !fitxer && FaltaBaseDadesServidor(p)};
    const Result<bool> buida = SenseTaules(*obert.value());
    if (!buida) return {buida.failure(), false};
    if (*buida) return {senseTaules, true};
    return {std::move(obert), false};
}

bool NomBaseDadesValid(const QString& nom)
{
    // The limit counts UTF-8 bytes, not characters: 32 letters ñ make 64 bytes and are refused.
    if (nom.trimmed().isEmpty() || nom.toUtf8().size() > 63) return false;
    for (const QChar c : nom)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}
