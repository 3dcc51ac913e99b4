#pragma once

#include "db/Connexio.h"
#include "foundation/FiltreSeleccio.h"
#include "platform/Correu.h"
#include "platform/Impressores.h"
#include "platform/Llancador.h"
#include "platform/Rellotge.h"

#include <QList>
#include <QString>
#include <memory>

// Declared only: the session carries the windows' message boxes without
// letting logic call them (cmake/Layers.cmake).
class Dialegs;

// The connection and document-folder settings, kept as one record that the
// data-access window copies and puts back whole.
struct DadesConfiguracio {
    QString BaseDeDades = "SQLite";
    bool AutenticacioWindows = false;
    QString Usuari;
    QString Password;
    QString Servidor;
    QString NomDades;
    QString CamiAccess;

    QString DocBase;
    bool DocAfegirAny = false;
    QString DocLayOffSheet, DocDocDebitNote, DocCoverNote, PDFCoverNote, DocCartaDebitNote,
        DocCartaPagamentCedent, DocAvisSinistre, DocSinistreComptat, DocSaldosCedent,
        DocCompteFinancer, DocBordereauxPrimes, DocBordereauxSinistres, DocComptesTecnics,
        DocRebutComis;
};

// One audited table, as the change history reads it.
struct TaulaHistoric {
    QString NomTaula;
    int NumClaus = 0;
    int NumCampClau[5] = {0, 0, 0, 0, 0};
    bool Monitoritzar = false;
};

// Rights positions of `AccessosPerfil`, 1-based.
enum class Area {
    Llistes = 1,
    Usuaris,
    Perfils,
    Companyies,
    ComptesFinancers,
    TaulesAuxiliars,
    Gestio,
    Borderos,
    CartesPrimes,
    Liquidacions,
    TraspasComptable,
    ConfiguracioGeneral,
    ComptesBancaris
};

inline const QString MissatgeSensePermis =
    QStringLiteral("No tiene permiso para modificar estos datos");
// What a window that saves what was typed says once it is saved.
inline const QString MissatgeRegistrat = QStringLiteral("Informació registrada correctamente");

// What the running program shares: the one connection, who is logged in with
// which rights, the settings read at start-up and the services of the platform.
// Logic receives it (or the parts it needs) from its caller.
class Sessio {
public:
    Sessio(Dialegs& d, Rellotge& r, Llancador& l, Correu& c, Impressores& i)
        : dialegs(d)
        , rellotge(r)
        , llancador(l)
        , correu(c)
        , impressores(i)
    {
    }

    Connexio& connexio() { return *ConnexioBD; }
    Motor TipusBD() const { return ConnexioBD ? ConnexioBD->motor() : Motor::SQLite; }
    // The letter of the user's rights at an area: 'E' write, 'L' read, 'D' closed.
    QChar permis(Area area) const;
    bool potEscriure(Area area) const { return permis(area) == 'E'; }
    // The same as the failure MissatgeSensePermis when the answer is no.
    Result<> permisEscriure(Area area) const;

    std::unique_ptr<Connexio> ConnexioBD;
    QString NomAplicacio = "dovrel";
    QString NomMDB;
    QString CamiDades;
    QString CamiPrograma;
    QString VersioBD;
    QString CodiUsuariActual;
    QString AccessosPerfil;
    DadesConfiguracio config;
    QList<TaulaHistoric> TaulesHistoric;
    // What the selection dialogs of bordereaux and settlements share.
    FiltreSeleccio filtre;

    // For the windows. Logic asks through an Asks and hands back a Failure or
    // Notices; the type is incomplete where the header is not included.
    Dialegs& dialegs;
    Rellotge& rellotge;
    Llancador& llancador;
    Correu& correu;
    Impressores& impressores;
};
