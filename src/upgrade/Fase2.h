#pragma once

#include "upgrade/ActualitzacioEstructura.h"
#include "upgrade/Estructura.h"

#include <memory>

class Connexio;
class LogActualitzacio;

// What the steps of the structure phase share: the connections, the two
// snapshots, the log, the window's progress and the outcome.
class Fase2 {
public:
    Fase2(Connexio& viva, Connexio& filesPlantilla, LogActualitzacio& log, AvancEstructura& avanc);

    // Runs one statement under a savepoint of its own: a failure is undone,
    // written to the log, and false.
    bool executa(const QString& sql);
    // A query that fails is logged; an invalid value then.
    QVariant valor(const QString& sql, const QVariantList& valors = {});
    // A change refused: a paragraph of the list, and the upgrade must run again.
    void pendent(const QString& paragraf);
    void clauFallida(const QString& nom) { resultat.clausFallides << nom; }

    QString nom(const QString& identificador) const;
    QString columnes(const QStringList& noms) const; // quoted, joined by ", "

    Connexio& viva;
    Connexio& filesPlantilla;
    LogActualitzacio& log;
    AvancEstructura& avanc;
    EstructuraBD plantilla;
    EstructuraBD actual;
    ResultatEstructura resultat;
};

// The statements of each engine, step by step.
class PassosMotor {
public:
    virtual ~PassosMotor() = default;
    virtual void treuForanes(const TaulaEstructura& viva) = 0; // step 1, every live table
    virtual void treuIndexs(const TaulaEstructura& viva) = 0; // step 2, live tables of the template
    virtual void creaTaula(const TaulaEstructura& plantilla) = 0; // step 3, a table missing
    virtual void alinea(const TaulaEstructura& plantilla, const TaulaEstructura& viva) = 0;
    virtual void creaClau(const TaulaEstructura& plantilla) = 0;    // step 4
    virtual void creaUnics(const TaulaEstructura& plantilla) = 0;   // step 5
    virtual void creaForanes(const TaulaEstructura& plantilla) = 0; // step 6
    virtual void acabaForanes() = 0;                                // after step 6
    virtual void creaIndexs(const TaulaEstructura& plantilla) = 0;  // step 7
};

std::unique_ptr<PassosMotor> PassosPostgres(Fase2& f);
std::unique_ptr<PassosMotor> PassosSQLite(Fase2& f);
