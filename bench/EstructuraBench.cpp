// The structure phase of the upgrade over a synthetic office of about two
// million rows: every key taken off and built again, the columns compared;
// and over an office whose history and movement breakdowns have three text
// columns each narrower than the template's, which the phase widens.
#include "BaseDadesBench.h"
#include "db/Esquema.h"
#include "platform/Rellotge.h"
#include "upgrade/ActualitzacioEstructura.h"
#include "upgrade/LogActualitzacio.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace {

// A phase 2 on the program's structure, its log in a folder of its own.
class Fase2Bench {
public:
    Fase2Bench() { log_.crea(); }

    bool executa(Connexio& c, benchmark::State& state)
    {
        AvancEstructura avanc;
        const ResultatEstructura r = ActualitzaEstructura(c, Esquema::programa(), c, log_, avanc);
        if (r.ok && r.textCanvis() == "NINGUNO") return true;
        state.SkipWithError(qPrintable(r.ok ? r.textCanvis() : r.error));
        return false;
    }

private:
    QTemporaryDir dir_;
    RellotgeSistema rellotge_;
    LogActualitzacio log_{dir_.filePath("ConversioA.log"), rellotge_};
};

void BM_ActualitzaEstructura(benchmark::State& state)
{
    // About six rows an economic movement over all the tables.
    BaseDadesBench base(BaseDadesBench::escala({12000, 340000, 1}), BaseDadesBench::Acces::Copia);
    DOVREL_BENCH_REQUIRE(base, state);
    Connexio& c = base.connexio();
    const qint64 files = FilesTotals(c);
    Fase2Bench fase;
    for (auto _ : state)
        if (!fase.executa(c, state)) break;
    comptaFiles(state, files);
}

struct Estretes {
    const char* taula;
    const char* columnes[3];
};

const Estretes ColumnesEstretes[] = {
    {"HistoricModificacions", {"NomCampModificat", "ValorInicialCamp", "ValorFinalCamp"}},
    {"MovimentsEconomicsDesglos", {"NomReasseguradora", "NomDovrel", "NomSubAgent"}},
};

// A million rows of history, as many changes to one field.
Result<> omplenHistoric(Connexio& c)
{
    return c.escriu(
        "INSERT INTO HistoricModificacions (NomTaula, DataModificacio, NomCampModificat, "
        "ValorInicialCamp, ValorFinalCamp) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
        "i + 1 FROM n WHERE i < 1000000) SELECT 'Contractes', ?, 'Observacions', 'Abans', 'Ara' "
        "FROM n",
        {QDateTime(QDate(2024, 6, 1), QTime(10, 0))});
}

// The columns as an older version had them, thirty characters long. SQLite
// keeps no lengths: there the phase only finds them equal.
Result<> estreny(Connexio& c)
{
    if (c.motor() != Motor::PostgreSQL) return {};
    for (const Estretes& e : ColumnesEstretes)
        for (const char* columna : e.columnes) {
            const QString taula = QString(e.taula).toLower();
            const QString check = taula + '_' + QString(columna).toLower() + "_check";
            Result<> fet = c.escriu("ALTER TABLE " + taula + " DROP CONSTRAINT " + check);
            if (fet)
                fet = c.escriu("ALTER TABLE " + taula + " ADD CONSTRAINT " + check +
                               " CHECK (char_length(" + columna + ") <= 30) NOT VALID");
            if (!fet) return fet;
        }
    return {};
}

void BM_EixamplaColumnes(benchmark::State& state)
{
    // About two breakdown rows an economic movement.
    BaseDadesBench base(BaseDadesBench::escala({4000, 100000, 1}), BaseDadesBench::Acces::Copia);
    DOVREL_BENCH_REQUIRE(base, state);
    Connexio& c = base.connexio();
    if (const Result<> omplert = omplenHistoric(c); !omplert) {
        state.SkipWithError(qPrintable(omplert.failure().message()));
        return;
    }
    qint64 files = 0;
    for (const Estretes& e : ColumnesEstretes)
        files += LlegeixBench(c, QString("SELECT COUNT(*) FROM ") + e.taula).toLongLong();
    Fase2Bench fase;
    for (auto _ : state) {
        state.PauseTiming();
        const Result<> estretes = estreny(c);
        state.ResumeTiming();
        if (!estretes) {
            state.SkipWithError(qPrintable(estretes.failure().message()));
            break;
        }
        if (!fase.executa(c, state)) break;
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_ActualitzaEstructura)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_EixamplaColumnes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
