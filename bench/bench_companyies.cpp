// Moving through the companies window's list: at each company its contacts
// and bank accounts are read, as the window shows them. The synthetic office
// is topped up, on a private copy, to 5,000 companies, those added with two
// contacts and two accounts each (some 20,000 rows).
//
// Not yet in bench/CMakeLists.txt: add
//   dovrel_add_bench(bench_companyies bench_companyies.cpp)
//   target_link_libraries(bench_companyies PRIVATE dovrel_masters)
#include "BaseDadesBench.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"
#include "masters/CompanyiaFitxa.h"

namespace {

constexpr int Companyies = 5000;
constexpr int DetallsPerCompanyia = 2;

QString codi(int n)
{
    return QString("%1").arg(n, 5, 10, QChar('0'));
}

bool escriu(InsercioMassiva& taula, QString& error)
{
    const Result<> escrit = taula.buida();
    if (!escrit) error = escrit.failure().message();
    return escrit.ok();
}

// The companies after the office's own, then their contacts and accounts.
bool completa(Connexio& c, QString& error)
{
    const int primer = LlegeixBench(c, "SELECT MAX(CodiCompanyia) FROM Companyies").toInt() + 1;
    const int afegides = Companyies - LlegeixBench(c, "SELECT COUNT(*) FROM Companyies").toInt();
    Transaccio tx(c);
    InsercioMassiva cies(c, "Companyies", {"CodiCompanyia", "TipusCia", "Nom", "NomBreu", "Pais"});
    for (int n = primer; n < primer + afegides; ++n)
        if (!cies.afegeix({codi(n), "R", "Reaseguros " + codi(n), "REAS " + codi(n), "Francia"}))
            break;
    if (!escriu(cies, error)) return false;
    InsercioMassiva contactes(c, "ContactesCompanyies",
                              {"CodiCompanyia", "NumContacte", "NomContacte", "Carrec"});
    InsercioMassiva comptes(c, "CompanyiesBancs",
                            {"CodiCompanyia", "NumBanc", "NomBanc", "CodiMoneda", "BancDefecte"});
    for (int n = primer; n < primer + afegides; ++n) {
        for (int i = 1; i <= DetallsPerCompanyia; ++i) {
            if (!contactes.afegeix({codi(n), i, QString("Contacto %1").arg(i), "Suscriptor"}))
                break;
            if (!comptes.afegeix({codi(n), i, QString("Banco %1").arg(i), "EU", i == 1 ? 1 : 0}))
                break;
        }
    }
    if (!escriu(contactes, error) || !escriu(comptes, error)) return false;
    const Result<> fet = tx.confirma();
    if (!fet) error = fet.failure().message();
    return bool(fet);
}

void BM_RecorreCompanyies(benchmark::State& state)
{
    BaseDadesBench base(BaseDadesBench::escala({}), BaseDadesBench::Acces::Copia);
    DOVREL_BENCH_REQUIRE(base, state);
    QString error;
    FitxaCompanyies fitxa(base.connexio());
    if (!completa(base.connexio(), error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    if (const Result<> llegida = fitxa.llegeix({}); !llegida) {
        state.SkipWithError(qPrintable(llegida.failure().message()));
        return;
    }
    qint64 files = 0;
    for (auto _ : state) {
        files = 0;
        RowSet& cies = fitxa.cies();
        for (bool hiHa = cies.moveFirst(); hiHa; hiHa = cies.moveNext())
            files += 1 + fitxa.contactes().recordCount() + fitxa.comptes().recordCount();
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_RecorreCompanyies)->Unit(benchmark::kMillisecond)->UseRealTime();
