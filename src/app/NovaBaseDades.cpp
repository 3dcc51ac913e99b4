#include "NovaBaseDades.h"

#include "app/ControlAcces.h"
#include "db/Connexio.h"
#include "db/CreaBaseDades.h"

#include <QFile>
#include <QFileInfo>

Result<bool> CreaBaseDadesNova(const ParametresConnexio& p, const DemanaPasswordNova& demana,
                               const QString& passwordAdmin)
{
    if (p.motor == Motor::PostgreSQL && !NomBaseDadesValid(p.nomDades))
        return Failure("Nombre de base de datos no válido: " + p.nomDades);
    QString password = PasswordSenseBlancsFinals(passwordAdmin);
    if (password.isEmpty()) {
        const auto demanada = demana();
        if (!demanada) return false;
        password = PasswordSenseBlancsFinals(*demanada);
    }
    const bool fitxerNou = p.motor == Motor::SQLite && !QFileInfo::exists(p.fitxer);
    const Result<> creada = CreaBaseDades(p, password);
    if (creada) return true;
    // A file left half made would pass for the database at the next start.
    if (fitxerNou)
        for (const char* sufix : {"", "-wal", "-shm"})
            QFile::remove(p.fitxer + sufix);
    return creada.failure();
}

bool FaltaBaseDadesServidor(const ParametresConnexio& p)
{
    const Result<bool> existeix = ExisteixBaseDadesServidor(p);
    return existeix && !*existeix;
}

bool NomBaseDadesValid(const QString& nom)
{
    if (nom.trimmed().isEmpty() || nom.toUtf8().size() > 63) return false;
    for (const QChar c : nom)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}
