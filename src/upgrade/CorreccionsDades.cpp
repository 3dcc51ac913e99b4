/*
 * Turns the version a database had before its upgrade into the data statements it still needs, and
 * runs them one by one through an executor that logs failures and keeps the counts.
 * ExecutaFaseCorreccions ties the two together: it reads the version, sets each routine's expected
 * total and hands over its statements in order, going on after one that fails.
 */
#include "CorreccionsDades.h"

#include "db/Connexio.h"
#include "upgrade/LogActualitzacio.h"
#include "upgrade/NumeroVersio.h"

// The limits overlap, so an older database gets more: version 405 gets all three routines, 406 the
// last two, 409 the last one and 410 none.
QList<Correccio> CorreccionsFase3(int v)
{
    QList<Correccio> out;
    // Placement lines of negotiations from before layers are on the first one.
    if (v <= 405)
        out.append(Correccio{"InicialitzaTrams", {"Update NegociacionsColocacio Set Tram=1"}});
    // Before sub-agents, a movement's sub-agent commission follows its brokerage.
    if (v <= 406)
        out.append(Correccio{"InicialitzaSubAgents",
                             {"Update MovimentsEconomics Set ComisioSubAgent=Corretatge",
                              "Update MovimentsEconomicsDesglos Set ImportSubAgent=0",
                              "Update ColocacioComu Set TeSubAgents=0"}});
    // Before validation dates, a movement is valid from its start.
    if (v < 410)
        out.append(Correccio{"InicialitzaDataValidacio",
                             {"Update MovimentsEconomics Set DataValidacio=DataInicial"}});
    return out;
}

ExecucioSQL::ExecucioSQL(Connexio& c, LogActualitzacio& log, Avanc avanc)
    : c_(c)
    , log_(log)
    , avanc_(std::move(avanc))
{
}

bool ExecucioSQL::executa(const QString& sql)
{
    const Result<> fet = c_.escriu(sql);
    if (!fet) {
        log_.error(fet.failure().message(), sql);
        ++errors_;
    }
    ++fetes_;
    // The count runs on across routines while the total is set anew for each: version 405 reports
    // 1/1, 2/3, 3/3, 4/4 and 5/5.
    if (total_ < fetes_) total_ = fetes_;
    if (avanc_) avanc_(fetes_, total_);
    return fet.ok();
}

void ExecutaFaseCorreccions(ExecucioSQL& e, LogActualitzacio& log, const QString& versioBD,
                            bool preBuida)
{
    const int v = LlegeixVersio(versioBD).codi();
    const QString fase = preBuida ? "fase 1" : "fase 3";
    log.escriu("Inici " + fase);
    if (preBuida && v == 0) return;
    if (!preBuida)
        for (const Correccio& c : CorreccionsFase3(v)) {
            e.esperades(int(c.sentencies.size()));
            for (const QString& sql : c.sentencies)
                e.executa(sql);
        }
    log.escriu("Final " + fase);
}
