// A settlement entry filled on an office whose cedent has ten thousand
// movement shares to settle: every share gathered into a new entry, without
// and with a bordereau date (all of them on one finalised bordereau).
#include "BenchWidgets.h"
#include "OficinaBench.h"
#include "db/InsercioMassiva.h"
#include "foundation/FiltreSeleccio.h"
#include "settlements/RecollidaLiquidacio.h"

#include <QDate>
#include <memory>

namespace {

constexpr int Candidats = 10000;
const QString Cedent = "99999";
const QString Contracte = "MAD-01/0000001/24/01-FQS";
const QDate DataBorder(2024, 12, 31);

struct Oficina : OficinaBench {
    int darrerApunt = 0;

    Oficina()
    {
        prepara([this] { return afegeixMoviments(); });
    }

    // One contract; a seventh of the movements turned; a third of the
    // shares partly collected; every share on the finalised bordereau.
    bool afegeixMoviments()
    {
        Connexio& c = base.connexio();
        if (!executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) VALUES "
                     "('99999', 'C', 'Cedente', 'CEDENTE'), ('00003', 'R', 'Reaseguros', "
                     "'REASEG')") ||
            !executa("INSERT INTO Rams (CodiRam, NomRam) VALUES ('INC', 'Incendios')") ||
            !executa("INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent) VALUES (?, "
                     "'FQS', 'INC', ?)",
                     {Contracte, Cedent}) ||
            !executa("INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')") ||
            !executa("INSERT INTO Borders (idBorder, CodiCedent, CodiDovrel, CodiBordero, "
                     "DataBorder, TipusBorder, Tipus, CodiRam, Modificable, Finalitzat) VALUES "
                     "(1, ?, ' ', '2024/1', ?, 'P', 'FQS', 'INC', 0, -1)",
                     {Cedent, DataBorder}))
            return false;
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "CodiCedent", "CodiDovrel",
                                   "TipusBorder", "CanviSigne", "Anulat", "EsLiquida",
                                   "TipusLiquidacio", "DataInicial", "ImportTotal", "Concepte"});
        InsercioMassiva desglos(c, "MovimentsEconomicsDesglos",
                                {"idMED", "Codi", "NumMoviment", "CodiReasseguradora", "CodiDovrel",
                                 "ImportMov", "RetencioCed", "RetencioRea", "ImportMovCobrat",
                                 "ImportMovPagat", "RetencioCedCobrada", "RetencioCedPagada",
                                 "RetencioReaCobrada", "RetencioReaPagada"});
        InsercioMassiva linies(c, "BordersMoviments",
                               {"idBorder", "idMED", "Verificat", "ImportBorder", "RetencioCedent",
                                "RetencioReasseguradora"});
        for (int i = 1; i <= Candidats; ++i) {
            if (!afegeix(moviments, {Contracte, i, i, Cedent, " ", "P", i % 7 == 0 ? -1 : 0, 0, -1,
                                     0, QDate(2024, 1 + i % 12, 1), 1000 + i, "Prima"}) ||
                !afegeix(desglos, {i, Contracte, i, "00003", " ", 100.0 + i % 900, 10.25 + i % 30,
                                   20.5, i % 3 == 0 ? 50.0 : 0.0, 0, 0, 0, 0, 0}) ||
                !afegeix(linies, {1, i, 1, 90.0 + i % 900, 10.0, 20.0}))
                return false;
        }
        return acaba({&moviments, &desglos, &linies});
    }

    // A new standard entry of the cedent in account 1.
    LiquidacioRecollida nouApunt()
    {
        ++darrerApunt;
        executa("INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, NomBanc, "
                "TipusCia, CodiCia, NomCia, TipusLiquidacio, ImportApunt, RetencioApunt, "
                "CorretatgeApunt, Finalitzat) VALUES (1, ?, ?, 'Caja', 'C', ?, 'CEDENTE', 0, 0, "
                "0, 0, 0)",
                {darrerApunt, DataBorder, Cedent});
        return {1, darrerApunt, "C", Cedent, 0};
    }
};

std::unique_ptr<Oficina> oficina_;

Oficina& oficina()
{
    if (!oficina_) {
        oficina_ = std::make_unique<Oficina>();
        AlAcabar([] { oficina_.reset(); });
    }
    return *oficina_;
}

// Every share of the cedent gathered into a new entry, in one transaction;
// with the argument 1 through the bordereau date.
void BM_RecullLiniesLiquidacio(benchmark::State& state)
{
    Oficina& o = oficina();
    DOVREL_BENCH_REQUIRE(o, state);
    FiltreSeleccio f;
    f.FiltreTipusContracte = "Todos";
    f.FiltreEstatDesde = f.FiltreEstatContrariDesde = "Emes";
    f.FiltreEstatFins = f.FiltreEstatContrariFins = "Liquidat";
    if (state.range(0)) f.FiltreDataBorder = DataBorder.toString("dd/MM/yyyy");
    qint64 files = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const LiquidacioRecollida l = o.nouApunt();
        state.ResumeTiming();
        const Result<RecollidaFeta> feta = RecullLiniesLiquidacio(o.sessio(), l, f);
        if (!feta) {
            state.SkipWithError(qPrintable(feta.failure().message()));
            return;
        }
        files = feta.value().desades;
    }
    if (files != Candidats) state.SkipWithError("not every candidate was gathered");
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_RecullLiniesLiquidacio)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
