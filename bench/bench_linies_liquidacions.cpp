// A settlement entry of five thousand lines loaded into the settlement
// window's line grid, as each move to the entry and each reload does.
#include "BenchWidgets.h"
#include "OficinaBench.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"
#include "settlements/frmCobraments.h"

#include <QDate>
#include <memory>

namespace {

constexpr int Linies = 5000;
const QString Contracte = "MAD-01/0000001/24/01-FQS";

struct Oficina : OficinaBench {
    Oficina()
    {
        prepara([this] { return afegeixApunt(); });
    }

    // The entry 1 of the account 1, with the cedent's shares of one contract.
    bool afegeixApunt()
    {
        for (const char* sql :
             {"INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00001', 'C', 'Cedente', 'CEDENTE')",
              "INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')",
              "INSERT INTO CapcaComu (Codi, Tipus, CodiCedent, NomCedent) "
              "VALUES ('MAD-01/0000001/24/01-FQS', 'FQS', '00001', 'CEDENTE')",
              "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, TipusCia, CodiCia, "
              "Finalitzat) VALUES (1, 1, '2024-06-01', 'C', '00001', 0)"})
            if (!executa(sql)) return false;
        Connexio& c = base.connexio();
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "CodiCedent", "CodiDovrel",
                                   "DataInicial", "ImportTotal", "Concepte", "Referencia"});
        InsercioMassiva desglos(c, "MovimentsEconomicsDesglos",
                                {"idMED", "Codi", "NumMoviment", "CodiReasseguradora",
                                 "NomReasseguradora", "CodiDovrel", "ImportMov"});
        InsercioMassiva linies(c, "MovimentsFinancersDetall",
                               {"CodiBanc", "NumApunt", "idMED", "PagamentCobrament", "TipusCia",
                                "CodiCia", "Verificat", "ImpOriginal", "ImpPendent", "Import",
                                "ImpDiferencia", "RetOriginal", "RetPendent", "Retencio",
                                "RetDiferencia", "CorOriginal", "CorPendent", "Corretatge",
                                "CorDiferencia"});
        for (int i = 1; i <= Linies; ++i) {
            const double import = 100.0 + i % 900;
            const double pendent = i % 5 == 0 ? import - 1 : import;
            if (!afegeix(moviments, {Contracte, i, i, "00001", " ", QDate(2024, 1 + i % 12, 1),
                                     1000 + i, "Prima", QString("POL-%1").arg(i)}) ||
                !afegeix(desglos, {i, Contracte, i, "00003", "REASEG", " ", import}) ||
                !afegeix(linies, {1, 1, i, "C", "C", "00001", i % 2, import, pendent, import,
                                  import - pendent, 10.25, 10.25, 10.25, 0, 5.5, 5.5, 5.5, 0}))
                return false;
        }
        return acaba({&moviments, &desglos, &linies});
    }
};

std::unique_ptr<Oficina> oficina_;

Oficina& oficina()
{
    if (!oficina_) oficina_ = std::make_unique<Oficina>();
    return *oficina_;
}

// The lines read in the grid's order with their net amounts, their totals
// summed, the grid shown on them and the "Registros" sums written.
void BM_CarregaLiniesLiquidacio(benchmark::State& state)
{
    Oficina& o = oficina();
    DOVREL_BENCH_REQUIRE(o, state);
    frmCobraments finestra(o.sessio());
    qint64 files = 0;
    for (auto _ : state) {
        finestra.CarregaLinies(1, 1, "C");
        files = finestra.datDetallRS()->recordCount();
    }
    if (files != Linies) state.SkipWithError("the grid did not show every line");
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_CarregaLiniesLiquidacio)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv, [] { oficina_.reset(); });
}
