// The save of a 60-column contract row, audited (one history row per changed
// field, in the save's transaction) against the same save unaudited, with one
// field or every field changed.
#include "BaseDadesBench.h"
#include "SessioBench.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

#include <QStringList>

namespace {

// Inserts one CapcaComu row with the key BENCH, opens it in a RowSet of sixty columns and times
// turns that set new values and save them with GravaAmbHistoric. The history definitions go into
// the session before the first save. The two arguments choose how many fields change and which
// table name the save is given.
constexpr int Columnes = 60;

QString consulta()
{
    QStringList noms;
    // Takes the first sixty columns in schema order. Codi has to be the first of them, as the
    // benchmark leaves field 0 unwritten.
    for (const Columna& c : Esquema::programa().taula("CapcaComu")->columnes.mid(0, Columnes))
        noms << c.nom;
    return "SELECT " + noms.join(", ") + " FROM CapcaComu WHERE Codi = 'BENCH'";
}

// A value of the field's class that differs on every other turn.
QVariant valor(const CampInfo& c, int volta)
{
    switch (c.tipus) {
    case TipusCamp::Text:
    case TipusCamp::Memo:
        // Twenty characters, or the field's length if that is shorter: a mida of 8 gives BBBBBBBB
        // on odd turns and AAAAAAAA on even ones.
        return QString(volta % 2 ? 'B' : 'A').repeated(c.mida > 0 ? std::min(c.mida, 20) : 20);
    case TipusCamp::Data:
    case TipusCamp::DataHora:
        return QDate(2024, 1, 1).addDays(volta % 2);
    default:
        return volta % 2;
    }
}

void BM_GravaAmbHistoric(benchmark::State& state)
{
    BaseDadesBench base;
    DOVREL_BENCH_REQUIRE(base, state);
    SessioBench e;
    e.sessio.CodiUsuariActual = "BENCH";
    const Result<QList<TaulaHistoric>> taules = DefinicionsHistoric(base.connexio());
    if (!taules) {
        state.SkipWithError(qPrintable(taules.failure().message()));
        return;
    }
    e.sessio.TaulesHistoric = *taules;
    const int canviats = int(state.range(0));
    // The unaudited run passes a name other than the table's, while the RowSet, and so the row
    // written, stays the same in both.
    const QString nomTaula = state.range(1) ? "CapcaComu" : "SenseHistoric";
    if (const Result<> fet =
            base.connexio().escriu("INSERT INTO CapcaComu (Codi) VALUES ('BENCH')");
        !fet) {
        state.SkipWithError(qPrintable(fet.failure().message()));
        return;
    }
    RowSet rs(base.connexio(), consulta());
    if (!rs.obre() || rs.recordCount() != 1) {
        state.SkipWithError(qPrintable(rs.error()));
        return;
    }
    int volta = 0;
    for (auto _ : state) {
        ++volta;
        // setValor stands before the && so that it runs for every field, and one failure keeps
        // posats false to the end.
        bool posats = true;
        for (int i = 1; i <= canviats; ++i) // the key, field 0, stays
            posats = rs.setValor(i, valor(rs.camp(i), volta)) && posats;
        if (!posats) {
            state.SkipWithError(qPrintable(rs.error()));
            break;
        }
        if (const Result<> desat = GravaAmbHistoric(e.sessio, rs, nomTaula, true); !desat) {
            state.SkipWithError(qPrintable(desat.failure().message()));
            break;
        }
    }
    comptaFiles(state, 1);
}

} // namespace

// Four runs: 1 or 59 changed fields, each unaudited and audited. 59 is the sixty columns less the
// key.
BENCHMARK(BM_GravaAmbHistoric)
    ->ArgNames({"canviats", "auditada"})
    ->ArgsProduct({{1, Columnes - 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
