// The actions agenda's statement over 200,000 contract actions that the
// benchmark writes (a thousand contracts, twenty managers, ten kinds of
// action, forty years of dates, a third of them pending), read into the
// agenda's rows with each of its filters, beside its floor: the same
// statement with the same values read forward only, every value once.
#include "BaseDadesBench.h"
#include "OficinaBench.h"
#include "Terra.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"
#include "negotiations/AgendaAccions.h"

#include <QDateTime>

namespace {

constexpr int Accions = 200000;
constexpr int Contractes = 1000;
constexpr int Gestors = 20;
constexpr int TipusAccio = 10;

QString contracte(int n)
{
    // The number is padded to seven digits: 500 gives MAD-01/0000500/24/01-FQS. The rows and the
    // one-contract filter both build codes here, so they match.
    return QString("MAD-01/%1/24/01-FQS").arg(n, 7, 10, QChar('0'));
}

// The database with the agenda's rows, filled on construction. When ok is false, error says why,
// and the benchmark skips itself with it.
struct OficinaAccions {
    OficinaAccions() { ok = omple(); }

    bool omple()
    {
        if (!base.ok()) return falla(base.error());
        Connexio& c = base.connexio();
        Transaccio tx(c);
        InsercioMassiva contractes(c, "CapcaComu", {"Codi", "Tipus"});
        for (int n = 1; n <= Contractes; ++n)
            if (!contractes.afegeix({contracte(n), "FQS"})) break;
        InsercioMassiva gestors(c, "Gestors", {"Codi", "Nom"});
        for (int n = 1; n <= Gestors; ++n)
            if (!gestors.afegeix({n, QString("Gestor %1").arg(n)})) break;
        InsercioMassiva tipus(c, "AccionsDefinicio", {"Codi", "Descripcio"});
        for (int n = 1; n <= TipusAccio; ++n)
            if (!tipus.afegeix({n, QString("Accion %1").arg(n)})) break;
        // The loops above only stop when a row is refused; the failure is reported here. These
        // three tables are flushed before the actions that use their codes.
        for (InsercioMassiva* t : {&contractes, &gestors, &tipus})
            if (Result<> escrit = t->buida(); !escrit) return falla(escrit.failure().message());
        InsercioMassiva accions(c, "AccionsRealitzades",
                                {"CodiContracte", "Comptador", "CodiAccio", "DescripcioAccio",
                                 "DataHora", "CodiGestor", "NomGestor", "CodiCompanyia", "NomCia",
                                 "NomContacte", "Tema", "Descripcio", "Pendent"});
        // The last action falls in January 2035, so the first list's range, 1980 to 2051, takes in
        // every date.
        const QDateTime primer(QDate(1990, 1, 1), QTime(8, 0));
        for (int n = 0; n < Accions; ++n) {
            const int gestor = 1 + n % Gestors, accio = 1 + n % TipusAccio;
            // About two hours apart over forty-five years, minutes varying.
            const QDateTime moment = primer.addSecs(qint64(n) * 7103);
            // Contract and counter together are unique: action 1234 is number 2 of contract 235,
            // with manager 15 and kind 5, and is not pending. Each contract gets 200 actions and
            // each manager 10,000.
            if (!accions.afegeix({contracte(1 + n % Contractes), 1 + n / Contractes, accio,
                                  QString("Accion %1").arg(accio), moment, gestor,
                                  QString("Gestor %1").arg(gestor), "00001", "Reaseguros Uno",
                                  "Contacto", QString("Asunto %1").arg(n),
                                  "Descripcion de la accion", n % 3 == 0 ? 1 : 0}))
                break;
        }
        if (Result<> escrit = accions.buida(); !escrit) return falla(escrit.failure().message());
        const Result<> fet = tx.confirma();
        // falla stores the message and returns false, so a failed commit leaves ok false as well.
        return fet || falla(fet.failure().message());
    }
    bool falla(const QString& e)
    {
        error = e;
        return false;
    }

    BaseDadesBench base;
    bool ok = false;
    QString error;
};

// The agenda's filters, by the benchmark's argument.
FiltreAgenda filtre(int quin)
{
    // Each case changes only what it names; what it leaves alone, such as the state in cases 3, 4
    // and 6, keeps FiltreAgenda's default.
    FiltreAgenda f;
    f.desde = QDate(1980, 1, 1);
    f.fins = QDate(2051, 1, 1);
    switch (quin) {
    case 1:
        f.estat = FiltreAgenda::Estat::Totes;
        break;
    case 2:
        f.estat = FiltreAgenda::Estat::Finalitzades;
        break;
    case 3:
        f.gestor = 7;
        break;
    case 4:
        f.accio = 3;
        break;
    case 5:
        // Asking for both states brings in all 200 actions of the contract, not just the pending
        // ones.
        f.contracte = contracte(500);
        f.estat = FiltreAgenda::Estat::Totes;
        break;
    case 6:
        f.desde = QDate(2010, 1, 1);
        f.fins = QDate(2015, 1, 1);
        break;
    default:
        break;
    }
    return f;
}

void BM_AgendaAccions(benchmark::State& state)
{
    OficinaAccions& o = OficinaCompartida<OficinaAccions>();
    if (!o.ok) {
        state.SkipWithError(qPrintable(o.error));
        return;
    }
    Connexio& c = o.base.connexio();
    const FiltreAgenda f = filtre(int(state.range(0)));
    Terra terra(state);
    qint64 llegides = 0, carregades = 0;
    for (auto _ : state) {
        // A new agenda for each iteration, made outside the timed work, so that no rows are
        // carried over from the last one. It outlives the work because the floor asks it for the
        // same statement.
        AgendaAccions agenda(c);
        const bool ok =
            terra.obra([&](QString& e) {
                // This llegides is the call's result and hides the outer counter of the same name,
                // which the floor fills.
                const Result<bool> llegides = agenda.refresca(f);
                if (!llegides) e = llegides.failure().message();
                carregades = agenda.accions().recordCount();
                return e.isEmpty();
            }) &&
            terra.terra([&](QString& e) { return LlegeixEndavant(c, agenda.consulta(f), llegides, e); });
        // Terra has already skipped the benchmark with the error, so leaving without counters is
        // enough.
        if (!ok) return;
    }
    // Compares the last iteration's counts: the times are comparable only if agenda and floor read
    // the same number of rows.
    if (carregades != llegides) state.SkipWithError("the floor read other rows");
    // The goal is for the agenda to take at most one and a half times the floor's time; no memory
    // goal is given.
    terra.informa(carregades, 1.5);
}

} // namespace

// 0 the first list (pending, 1980 to 2051), 1 both states, 2 finished, 3 one
// manager, 4 one kind, 5 one contract, 6 five years.
BENCHMARK(BM_AgendaAccions)
    ->ArgName("filtre")
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
