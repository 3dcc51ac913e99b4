// A settlement entry filled on an office whose cedent has ten thousand
// movement shares to settle (and on one ten times as large): every share
// gathered into a new entry, without and with a bordereau date (all of them
// on one finalised bordereau), beside its floor, one INSERT … SELECT writing
// the same lines from the candidates' query.
#include "BenchWidgets.h"
#include "OficinaBench.h"
#include "Terra.h"
#include "db/InsercioMassiva.h"
#include "foundation/FiltreSeleccio.h"
#include "settlements/RecollidaLiquidacio.h"

#include <QDate>

namespace {

constexpr int Candidats = 10000;
const QString Cedent = "99999";
const QString Contracte = "MAD-01/0000001/24/01-FQS";
const QDate DataBorder(2024, 12, 31);

struct Oficina : OficinaBench {
    int darrerApunt = 0;
    int candidats;

    explicit Oficina(int vegades)
        : candidats(Candidats * vegades)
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
        for (int i = 1; i <= candidats; ++i) {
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

// The amounts of a standard entry of a cedent, as gathering computes them:
// collected (u = 1) unless the movement turns, what was settled taken off,
// and with a bordereau date its line's received amounts.
QStringList importsLinia(bool ambBorder)
{
    const QString cobra = "COALESCE(K.CanviSigne, 0) = 0";
    const QString u = "(CASE WHEN " + cobra + " THEN 1 ELSE -1 END)";
    const auto segons = [&](const QString& cobrat, const QString& pagat) {
        return "(CASE WHEN " + cobra + " THEN " + cobrat + " ELSE " + pagat + " END)";
    };
    const QString r = "(CASE WHEN K.TipusBorder = 'P' THEN 1 ELSE -1 END)";
    QStringList out;
    const auto quatre = [&](const QString& original, const QString& pendent, const QString& rebut) {
        const QString rebutLinia = ambBorder ? r + " * " + rebut : pendent;
        out << original << pendent << rebutLinia << rebutLinia + " - " + pendent;
    };
    const QString imp = u + " * K.ImportMov", ret = u + " * K.RetencioCed";
    quatre(imp, imp + " - " + segons("K.ImportMovCobrat", "K.ImportMovPagat"), "K.ImportBorder");
    quatre(ret, ret + " - " + segons("K.RetencioCedCobrada", "K.RetencioCedPagada"),
           "K.RetencioCedent");
    const QString cor = u + " * (K.RetencioRea - K.RetencioCed)";
    quatre(cor,
           segons("CASE WHEN K.RetencioCedCobrada = 0 THEN " + cor +
                      " ELSE K.RetencioCedCobrada - K.RetencioCed END",
                  "CASE WHEN K.RetencioCedPagada = 0 THEN " + cor +
                      " ELSE K.RetencioCedPagada + K.RetencioCed END"),
           "(K.RetencioReasseguradora - K.RetencioCedent)");
    return out;
}

// Every candidate of the entry written as its line by one statement.
bool insercioSeleccio(Sessio& s, const LiquidacioRecollida& l, const FiltreSeleccio& f,
                      QString& error)
{
    Connexio& c = s.connexio();
    const Sentencia candidats = ConsultaCandidatsLiquidacio(c.dialecte(), s.rellotge, l, f);
    const QStringList valors = QStringList{"?",
                                           "?",
                                           "K.idMED",
                                           "CASE WHEN COALESCE(K.CanviSigne, 0) = 0 THEN 'C' "
                                           "ELSE 'P' END",
                                           "?",
                                           "?"} +
                               importsLinia(!f.FiltreDataBorder.isEmpty()) + QStringList{"0"};
    return EscriuEnTransaccio(
        c,
        "INSERT INTO MovimentsFinancersDetall (CodiBanc, NumApunt, idMED, "
        "PagamentCobrament, TipusCia, CodiCia, ImpOriginal, ImpPendent, Import, "
        "ImpDiferencia, RetOriginal, RetPendent, Retencio, RetDiferencia, "
        "CorOriginal, CorPendent, Corretatge, CorDiferencia, Verificat) SELECT " +
            valors.join(", ") + " FROM (" + candidats.sql + ") K",
        QVariantList{l.CodiBanc, l.NumApunt, l.TipusCia, l.CodiCia} + candidats.valors, error);
}

// Every share of the cedent gathered into a new entry, in one transaction;
// with a bordereau through the bordereau date. The floor fills another entry.
void BM_RecullLiniesLiquidacio(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(int(state.range(0)));
    DOVREL_BENCH_REQUIRE(o, state);
    FiltreSeleccio f;
    f.FiltreTipusContracte = "Todos";
    f.FiltreEstatDesde = f.FiltreEstatContrariDesde = "Emes";
    f.FiltreEstatFins = f.FiltreEstatContrariFins = "Liquidat";
    if (state.range(1)) f.FiltreDataBorder = DataBorder.toString("dd/MM/yyyy");
    Terra terra(state);
    qint64 files = 0;
    for (auto _ : state) {
        const LiquidacioRecollida l = o.nouApunt(), t = o.nouApunt();
        const bool ok = terra.obra([&](QString& e) {
            const Result<RecollidaFeta> feta = RecullLiniesLiquidacio(o.sessio(), l, f);
            if (!feta) e = feta.failure().message();
            files = feta ? feta.value().desades : 0;
            return bool(feta);
        }) && terra.terra([&](QString& e) { return insercioSeleccio(o.sessio(), t, f, e); });
        if (!ok) return;
    }
    if (files != o.candidats) state.SkipWithError("not every candidate was gathered");
    terra.informa(files, 2.0);
}

} // namespace

BENCHMARK(BM_RecullLiniesLiquidacio)
    ->ArgNames({"x", "border"})
    ->ArgsProduct({{1, 10}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
