// The code-table window on the synthetic office: walking a table of fifty
// thousand rows whose detail grid is linked again on every row, and the
// guarded delete of a branch, refused at its first guard when a hundred
// thousand contracts use it, or passing every guard when none does. The
// deletes count the rows the database really read for their guards.
#include "BaseDadesBench.h"
#include "BenchWidgets.h"
#include "OficinaBench.h"
#include "SessioBench.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"
#include "masters/frmTaulesAuxiliars.h"

#include <QAbstractButton>
#include <QSqlDriver>
#include <QTableView>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Files = 50000;       // companies walked, two contacts each
constexpr int Contractes = 100000; // contracts of the branch to delete
const QString Refusat = "En la tabla CapcaComu hay registros que utilizan este elemento";

// A copy of the synthetic office with what these benchmarks add to it: the
// companies and contacts of a screen with a detail grid, and two branches.
struct Oficina {
    BaseDadesBench base{BaseDadesBench::escala({}), BaseDadesBench::Acces::Copia};
    SessioBench entorn{Dialegs::No};
    QString error;

    Oficina()
    {
        if (!base.ok()) {
            error = base.error();
            return;
        }
        if (!afegeixCompanyies() || !afegeixContractes() || !definePantalles()) return;
        if (!entorn.connecta(base, error)) return;
    }
    bool ok() const { return error.isEmpty(); }

    bool falla(const QString& why)
    {
        error = why;
        return false;
    }

    bool afegeixCompanyies()
    {
        InsercioMassiva cies(base.connexio(), "Companyies", {"CodiCompanyia", "TipusCia", "Nom"});
        for (int i = 0; i < Files; ++i)
            if (!cies.afegeix({codi(i), "A", "Companyia " + codi(i)})) break;
        if (const Result<> escrit = cies.buida(); !escrit) return falla(escrit.failure().message());
        InsercioMassiva contactes(base.connexio(), "ContactesCompanyies",
                                  {"CodiCompanyia", "NumContacte", "NomContacte"});
        for (int i = 0; i < Files; ++i)
            for (int n = 1; n <= 2; ++n)
                if (!contactes.afegeix({codi(i), n, QString("Contacte %1 %2").arg(codi(i)).arg(n)}))
                    break;
        const Result<> escrit = contactes.buida();
        return escrit || falla(escrit.failure().message());
    }
    static QString codi(int i) { return QString::number(50000 + i); }

    bool afegeixContractes()
    {
        Connexio& c = base.connexio();
        if (!Fet(c.escriu(
                     "INSERT INTO Rams (CodiRam, NomRam) VALUES ('ZZ', 'Usado'), ('YY', 'Libre')"),
                 error))
            return false;
        InsercioMassiva ins(c, "CapcaComu", {"Codi", "CodiRam", "NomRam", "Tipus", "CodiAny"});
        for (int i = 1; i <= Contractes; ++i)
            if (!ins.afegeix({QString("ZZ-ZZ/%1/24/01-FQS").arg(i, 7, 10, QChar('0')), "ZZ",
                              "Usado", "FQS", 2024}))
                break;
        const Result<> escrit = ins.buida();
        return escrit || falla(escrit.failure().message());
    }

    // Companies with their contacts in the grid; a row of the grid opens them.
    bool definePantalles()
    {
        Connexio& c = base.connexio();
        const QString pantalla = "INSERT INTO TaulesAuxiliarsDefinicioPantalles (CodiPantalla, "
                                 "TitolPantalla, Alt, Ample, InstruccioSQL, PosicioPermisos, "
                                 "NomCamp1ClauPrimaria) VALUES (?, ?, 6000, 8000, ?, 6, ?)";
        const QString camp = "INSERT INTO TaulesAuxiliarsDefinicioCamps (CodiPantalla, NumLinia, "
                             "TipusCamp, Y1, X1, Alt, Ample, NomCamp, Origen, Obligatori) "
                             "VALUES (?, ?, ?, ?, 240, ?, ?, ?, ?, ?)";
        const QList<QVariantList> files{
            {"BenchCompanyies", "Companyies",
             "Select CodiCompanyia, Nom From Companyies Order By CodiCompanyia", "CodiCompanyia"},
            {"BenchContactes", "Contactes",
             "Select CodiCompanyia, NumContacte, NomContacte From ContactesCompanyies",
             "CodiCompanyia"}};
        const QList<QVariantList> camps{
            {"BenchCompanyies", 1, 1, 240, 315, 900, "CodiCompanyia", "5", 1},
            {"BenchCompanyies", 2, 1, 660, 315, 4000, "Nom", "100", 1},
            {"BenchCompanyies", 3, 7, 1080, 3000, 6000, "BenchContactes", "BenchContactes", 1},
            {"BenchContactes", 1, 1, 240, 315, 800, "NumContacte", "NumContacte", 0},
            {"BenchContactes", 2, 1, 660, 315, 3000, "NomContacte", "NomContacte", 0}};
        for (const QVariantList& f : files)
            if (!Fet(c.escriu(pantalla, f), error)) return false;
        for (const QVariantList& f : camps)
            if (!Fet(c.escriu(camp, f), error)) return false;
        return true;
    }
};

// The rows the database reads for the statements of a connection: on SQLite
// the steps of the table scans, as each statement reports them when it ends
// (an index look-up counts none); on PostgreSQL the rows read by scans and
// fetched through indexes, from the server's statistics.
class FilesLlegides {
public:
    explicit FilesLlegides(Connexio& c)
        : c_(c)
    {
        if (sqlite3* db = sqlite()) sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &perfil, this);
        inici_ = estadistica();
    }
    ~FilesLlegides()
    {
        if (sqlite3* db = sqlite()) sqlite3_trace_v2(db, 0, nullptr, nullptr);
    }

    qint64 total() { return c_.motor() == Motor::SQLite ? passos_ : estadistica() - inici_; }

private:
    sqlite3* sqlite()
    {
        const QVariant h = c_.db().driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
        return *static_cast<sqlite3* const*>(h.data());
    }

    static int perfil(unsigned, void* jo, void* stmt, void*)
    {
        static_cast<FilesLlegides*>(jo)->passos_ += sqlite3_stmt_status(
            static_cast<sqlite3_stmt*>(stmt), SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
        return 0;
    }

    // The server counts a session's reads when the session goes idle; the
    // statement after the flush is asked for makes it do so.
    qint64 estadistica()
    {
        if (c_.motor() != Motor::PostgreSQL) return 0;
        for (const char* pas :
             {"SELECT pg_stat_force_next_flush()", "SELECT 1", "SELECT pg_stat_clear_snapshot()"})
            LlegeixBench(c_, pas);
        return LlegeixBench(c_, "SELECT SUM(COALESCE(seq_tup_read, 0) + COALESCE(idx_tup_fetch, "
                                "0)) FROM pg_stat_user_tables")
            .toLongLong();
    }

    Connexio& c_;
    qint64 inici_ = 0;
    qint64 passos_ = 0;
};

#define REQUIRE_OFICINA(o, state)                                                                  \
    do {                                                                                           \
        if (!(o).ok()) {                                                                           \
            (state).SkipWithError(qPrintable((o).error));                                          \
            return;                                                                                \
        }                                                                                          \
    } while (0)

// Between two moves the user's event loop runs, deleting what the grid let go.
void esperaUsuari()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<frmTaulesAuxiliars> obre(Oficina& o, const QString& codi, const QString& filtre)
{
    auto w = std::make_unique<frmTaulesAuxiliars>(o.entorn.sessio);
    w->CodiPantalla = codi;
    w->Filtre = filtre;
    if (!w->carrega()) o.error = o.entorn.dialegs.darrer;
    return w;
}

// Every move shows the row and links the grid to it again, as a user stepping
// through the table sees it.
void BM_TaulaRecorreAmbGraella(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    REQUIRE_OFICINA(o, state);
    auto w = obre(o, "BenchCompanyies", " Where CodiCompanyia >= '50000'");
    REQUIRE_OFICINA(o, state);
    RowSet& rs = *w->dcDadesRS();
    for (auto _ : state)
        for (bool fila = rs.moveFirst(); fila; fila = rs.moveNext())
            esperaUsuari();
    rs.moveLast();
    const auto* grid = w->findChild<QTableView*>("grdDades");
    if (rs.recordCount() != Files || grid->model()->rowCount() != 2)
        state.SkipWithError("the walk did not show the detail rows of its companies");
    comptaFiles(state, Files);
}

// Deletes the branch `ram`: the guards run, then the question is answered No.
void esborraRam(benchmark::State& state, const QString& ram, const QString& missatge)
{
    Oficina& o = OficinaCompartida<Oficina>();
    REQUIRE_OFICINA(o, state);
    auto w = obre(o, "Rams", {});
    REQUIRE_OFICINA(o, state);
    if (!w->dcDadesRS()->cerca("CodiRam = '" + ram + "'")) {
        state.SkipWithError("the branch is missing");
        return;
    }
    auto* borrar = w->findChild<QAbstractButton*>("cmbBorrar");
    FilesLlegides llegides(o.entorn.sessio.connexio());
    for (auto _ : state)
        borrar->click();
    if (o.entorn.dialegs.darrer != missatge)
        state.SkipWithError(qPrintable("unexpected message: " + o.entorn.dialegs.darrer));
    const qint64 files = llegides.total() / std::max<qint64>(state.iterations(), 1);
    state.counters["files_llegides"] = double(files);
    comptaFiles(state, files);
}

void BM_TaulaEsborraRamUsat(benchmark::State& state)
{
    esborraRam(state, "ZZ", Refusat);
}

void BM_TaulaEsborraRamLliure(benchmark::State& state)
{
    esborraRam(state, "YY", "¿Seguro que quiere eliminar este registro?");
}

} // namespace

BENCHMARK(BM_TaulaRecorreAmbGraella)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TaulaEsborraRamUsat)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TaulaEsborraRamLliure)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shared office's connections close while the application exists.
int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
