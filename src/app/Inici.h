#pragma once

#include "app/IniciArguments.h"
#include "platform/Result.h"
#include "upgrade/FasesActualitzacio.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <memory>

class Clauer;
class Espera;
class QCoreApplication;
class Sessio;

// The windows the start-up shows, the phases of an upgrade among them; tests
// put their own in place.
class FinestresInici : public FasesActualitzacio {
public:
    virtual ~FinestresInici() = default;
    virtual void mostraConfig(Sessio& s) = 0;                     // modal
    virtual void mostraSQL(Sessio& s, const QString& nomSQL) = 0; // modal
    virtual void mostraLogin(Sessio& s) = 0;                      // modal
    virtual void mostraPrincipal(Sessio& s) = 0;                  // not modal
    // While the start-up waits (for the server to answer, for another
    // workstation's upgrade, for another start's creation of the database)
    // the windows shown go on painting, one with Cancelar among them, which
    // gives the wait up (`espera.cancela()`); the program then ends. Gone
    // with the wait at the latest.
    virtual void mentreEspera(Espera&) {}
};

// What the start-up takes from the process.
struct EntornInici {
    QStringList arguments; // the command line after the program's name
    QString nomPrograma;   // the program file's name without extension
    QString camiPrograma;  // the program's folder, where its delivery files lie
    QString carpetaDades;  // where the default database file goes
    QLocale locale;
    QString passwordAdmin; // for a default database created without asking
    // How long a start waits for another workstation's upgrade to end.
    std::chrono::milliseconds esperaActualitzacio{std::chrono::minutes(1)};
    // How long a start waits for the database server to answer.
    std::chrono::milliseconds esperaServidor{std::chrono::seconds(10)};

    static EntornInici delProces(const QCoreApplication& app);
};

// The program's start, in its fixed order: the regional check, the location
// of the data, the connection (offering the data-access window until one opens
// or the person gives up), the version of the database, the document folders,
// the login, the change notices, the audited tables and the main window.
class Inici {
public:
    Inici(Sessio& s, Clauer& clauer, FinestresInici& finestres, EntornInici entorn);

    // True once the main window is shown; false when the program is to end.
    bool executa();

private:
    bool finsAlLogin();
    QString llegeix(const QString& clau, const QVariant& perDefecte) const;
    QString nomMDBPerDefecte() const;
    bool preparaDades();
    void llegeixConnexio();
    bool creaBaseDadesPerDefecte();
    bool connecta();
    Result<bool> obreConnexio();
    bool posaAlDia();
    // A wait that shows its window through mentreEspera once it begins.
    std::unique_ptr<Espera> esperaAmbFinestra(const QString& text);
    // False, having told why, when they cannot be read.
    bool llegeixCarpetesDocuments();
    bool identifica();

    Sessio& s_;
    Clauer& clauer_;
    FinestresInici& finestres_;
    EntornInici entorn_;
    bool passwordDemanat_ = false;
};
