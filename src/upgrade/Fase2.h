#pragma once

#include "upgrade/ActualitzacioEstructura.h"
#include "upgrade/ComparacioColumnes.h"
#include "upgrade/Estructura.h"

#include <functional>
#include <memory>
#include <optional>

class Connexio;
class LogActualitzacio;

// What the steps of the structure phase share: the connections, the two
// snapshots, the log, the window's progress and the outcome.
class Fase2 {
public:
    Fase2(Connexio& viva, Connexio& filesPlantilla, LogActualitzacio& log, AvancEstructura& avanc);

    // Runs one statement under a savepoint of its own: a failure is undone,
    // written to the log, and false. Once the phase has ended (`fi`) nothing
    // runs.
    bool executa(const QString& sql);
    // Several statements that stand or fall together, under one savepoint.
    bool executaTots(const QStringList& sql);
    // The first column of the first row, nullopt when there is no row; a
    // query that fails is logged, and its failure handed back.
    Result<std::optional<QVariant>> cerca(const QString& sql, const QVariantList& valors = {});
    // A failure that ends the transaction (a full disk, a database that may
    // not be written) ends the phase with it.
    void atura(const Failure& f);
    // The failure that ended the phase, if any.
    Result<> estat() const { return fi ? Result<>(*fi) : Result<>(); }
    // Why the last statement that failed was refused, as the engine said it.
    QString refus() const { return refus_.message(); }
    // A change tried and refused: a paragraph of the list with its reason
    // (`motiu`: the engine's, or the program's own check), and the upgrade
    // must run again. Once the phase has ended nothing is listed: its failure
    // says why, and what came after it was never tried.
    void pendent(const QString& paragraf, const QString& motiu);
    void clauFallida(const QString& nom, const QString& motiu);
    // The refused changes of a column, as the list shows them.
    void campRefusat(const QString& taula, const Columna& plantilla, const Columna& viva,
                     const DetallColumna& detall, const QString& motiu);
    void campNoAfegit(const QString& taula, const Columna& plantilla, const QString& motiu);
    void marcaManual(const QString& taula, const Columna& plantilla, const QString& motiu);

    // Each template column of a table both databases have, in order, with
    // its live column (none when missing, names compared without case) and
    // how they differ; the window follows the walk.
    using PerColumna =
        std::function<void(const Columna& plantilla, const Columna* viva, const Veredicte& v)>;
    void recorre(const TaulaEstructura& plantilla, const TaulaEstructura& viva,
                 const PerColumna& accio);
    // A template table the live database lacks: made by `ddl`, then filled
    // with the template's rows. False, and listed, when it cannot be made.
    bool creaIOmple(const TaulaEstructura& plantilla, const QString& ddl);

    // A name of the program, as its tables were created: on PostgreSQL in
    // lower case. `nomViu`: a name read from the live catalogue, taken exactly.
    QString nom(const QString& identificador) const;
    QString nomViu(const QString& identificador) const;
    // Quoted as `nom`, or as `nomViu` when `vives`, joined by ", ".
    QString columnes(const QStringList& noms, bool vives = false) const;
    // A template column's definition on the live engine, its name quoted.
    QString definicio(const Columna& c) const;

    Connexio& viva;
    Connexio& filesPlantilla;
    LogActualitzacio& log;
    AvancEstructura& avanc;
    EstructuraBD plantilla;
    EstructuraBD actual;
    ResultatEstructura resultat;
    std::optional<Failure> fi;

private:
    Failure refus_;
};

// The statements of each engine, step by step.
class PassosMotor {
public:
    virtual ~PassosMotor() = default;
    virtual void treuForanes(const TaulaEstructura& viva) = 0; // step 1, every live table
    virtual void treuIndexs(const TaulaEstructura& viva) = 0; // step 2, live tables of the template
    // Step 3 reads the live rows to decide: a read that fails stops the phase.
    virtual Result<> creaTaula(const TaulaEstructura& plantilla) = 0; // a table missing
    virtual Result<> alinea(const TaulaEstructura& plantilla, const TaulaEstructura& viva) = 0;
    virtual void creaClau(const TaulaEstructura& plantilla) = 0;    // step 4
    virtual void creaUnics(const TaulaEstructura& plantilla) = 0;   // step 5
    virtual void creaForanes(const TaulaEstructura& plantilla) = 0; // step 6
    virtual void acabaForanes() = 0;                                // after step 6
    virtual void creaIndexs(const TaulaEstructura& plantilla) = 0;  // step 7
};

std::unique_ptr<PassosMotor> PassosPostgres(Fase2& f);
std::unique_ptr<PassosMotor> PassosSQLite(Fase2& f);
