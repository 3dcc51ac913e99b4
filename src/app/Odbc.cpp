/*
 * Registers the server database as an ODBC data source through the installer library. The
 * attributes are built once and offered first to the driver's setup library, then written entry by
 * entry if that fails. The system's list is tried before the user's, and the installer's error
 * records supply the reasons when both fail.
 */
#include "Odbc.h"

#include <QDir>

#include <odbcinst.h>

namespace {

// Selects the system's or the user's list for the installer calls made while
// it lives, and gives the choice back afterwards.
class ModeConfiguracio {
public:
    explicit ModeConfiguracio(bool sistema)
    {
        // Read before the change, so that the destructor can put it back.
        SQLGetConfigMode(&anterior_);
        SQLSetConfigMode(sistema ? ODBC_SYSTEM_DSN : ODBC_USER_DSN);
    }
    ~ModeConfiguracio() { SQLSetConfigMode(anterior_); }
    // A copy would restore the mode a second time, perhaps in the middle of another's use.
    ModeConfiguracio(const ModeConfiguracio&) = delete;
    ModeConfiguracio& operator=(const ModeConfiguracio&) = delete;

private:
    UWORD anterior_ = ODBC_BOTH_DSN;
};

QString errorInstallador()
{
    QString out;
    // The installer numbers its error records from 1 and keeps at most eight; the first one that
    // cannot be fetched ends the list.
    for (WORD i = 1; i <= 8; ++i) {
        DWORD codi = 0;
        char text[SQL_MAX_MESSAGE_LENGTH] = {};
        WORD mida = 0;
        if (SQLInstallerError(i, &codi, text, sizeof text, &mida) != SQL_SUCCESS) break;
        out += (out.isEmpty() ? "" : "\n") + QString::fromLocal8Bit(text);
    }
    return out.isEmpty() ? QStringLiteral("error del instalador ODBC") : out;
}

// Keyword=value pairs each ended by a NUL, the list by a second NUL.
QByteArray llistaAtributs(const QList<QPair<QString, QString>>& atributs)
{
    // DSN=a and Port=5432 become DSN=a, NUL, Port=5432, NUL, NUL.
    QByteArray out;
    for (const auto& [clau, valor] : atributs)
        out += (clau + '=' + valor).toUtf8() + '\0';
    return out + '\0';
}

// The driver's own setup library, when it is installed, writes the source.
bool configuraAmbDriver(bool sistema, bool existeix, const QByteArray& atributs)
{
    // Adding and reconfiguring are separate requests, each with a system and a user form, so the
    // caller must find out first whether the source exists.
    const WORD peticio = sistema ? (existeix ? ODBC_CONFIG_SYS_DSN : ODBC_ADD_SYS_DSN)
                                 : (existeix ? ODBC_CONFIG_DSN : ODBC_ADD_DSN);
    // Without a parent window the setup library shows no dialog and works from the attributes
    // alone.
    return SQLConfigDataSource(nullptr, peticio, DriverODBC.toUtf8().constData(),
                               atributs.constData());
}

// Without it (Debian ships psqlODBC without one), the installer writes the
// entries itself.
bool escriuEntrades(bool sistema, const QString& nom,
                    const QList<QPair<QString, QString>>& atributs)
{
    // Must outlive both kinds of write below, or the entries could land in a different list from
    // the source itself.
    ModeConfiguracio mode(sistema);
    const QByteArray dsn = nom.toUtf8();
    if (!SQLWriteDSNToIni(dsn.constData(), DriverODBC.toUtf8().constData())) return false;
    for (const auto& [clau, valor] : atributs) {
        // The source's name is already the section being written to, not an entry within it.
        if (clau == "DSN") continue;
        if (!SQLWritePrivateProfileString(dsn.constData(), clau.toUtf8().constData(),
                                          valor.toUtf8().constData(), "odbc.ini"))
            return false;
    }
    return true;
}

} // namespace

bool ExisteixOrigenODBC(bool sistema, const QString& nom)
{
    ModeConfiguracio mode(sistema);
    char driver[1024] = {};
    // The empty default makes a missing section and a missing Driver entry look alike: both count
    // as not registered.
    SQLGetPrivateProfileString(nom.toUtf8().constData(), "Driver", "", driver, sizeof driver,
                               "odbc.ini");
    return driver[0] != '\0';
}

QList<QPair<QString, QString>> AtributsOrigenODBC(const OrigenODBC& o)
{
    const AdrecaServidor adreca = AdrecaServidor::de(o.servidor);
    QList<QPair<QString, QString>> out = {
        {"DSN", o.nom},
        {"Description", o.nom},
        {"Servername", adreca.host},
    };
    // Port and user are left out when empty, so that no blank value is written for them.
    if (!adreca.port.isEmpty()) out.append({"Port", adreca.port});
    out.append({"Database", o.nomDades});
    if (!o.usuari.isEmpty()) out.append({"Username", o.usuari});
    return out;
}

Result<> CreaOrigenODBC(Motor motor, bool sistema, const OrigenODBC& o)
{
    // Any other engine counts as success with nothing written.
    if (motor != Motor::PostgreSQL) return {};
    const auto atributs = AtributsOrigenODBC(o);
    const bool existeix = ExisteixOrigenODBC(sistema, o.nom);
    // The entries are written by hand only when the driver's setup did not succeed.
    if (configuraAmbDriver(sistema, existeix, llistaAtributs(atributs)) ||
        escriuEntrades(sistema, o.nom, atributs))
        return {};
    return Failure(errorInstallador());
}

QString LlistaOrigensUsuari()
{
    const QString triada = qEnvironmentVariable("ODBCINI");
    return triada.isEmpty() ? QDir::home().filePath(".odbc.ini") : triada;
}

Result<OrigenODBCEscrit> CreaOrigenODBCSistemaOUsuari(Motor motor, const OrigenODBC& o)
{
    const Result<> sistema = CreaOrigenODBC(motor, true, o);
    // The default value stands for the system's list, with no file named; an engine without a
    // driver ends here too.
    if (sistema) return OrigenODBCEscrit{};
    const Result<> usuari = CreaOrigenODBC(motor, false, o);
    if (usuari) return OrigenODBCEscrit{false, LlistaOrigensUsuari()};
    // Both reasons are kept, the system's first, since the user's list may have failed for a
    // different one.
    return Failure(sistema.failure().text() + "\n" + usuari.failure().text());
}
