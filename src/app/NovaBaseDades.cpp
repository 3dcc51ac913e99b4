#include "NovaBaseDades.h"

#include "app/ControlAcces.h"
#include "db/Connexio.h"
#include "db/CreaBaseDades.h"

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
    const Result<> creada = CreaBaseDades(p, password);
    if (!creada) return creada.failure();
    return true;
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
