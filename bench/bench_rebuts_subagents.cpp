// The sub-agents' commission receipts: 200 sub-agents of 50 commission
// lines each in finalised settlements, every line read, stamped and merged
// into its sub-agent's receipt, beside the floor of the same records merged
// alone through the merge layer on the same template.
#include "OficinaBench.h"
#include "Terra.h"
#include "db/InsercioMassiva.h"
#include "foundation/Documents.h"
#include "platform/office/DocxMerge.h"
#include "settlements/RebutsSubAgents.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace {

// With the 50 lines below this makes 10,000 lines in all. The count is also the number of receipts
// both the work and its floor have to produce to pass.
constexpr int SubAgents = 200;
constexpr int LiniesSubAgent = 50;

QString contracteRebut(int linia)
{
    return QString("MAD-01/%1/24/01-FQS").arg(linia, 7, 10, QChar('0'));
}

// The sub-agents, each with its lines in a finalised entry of its own on
// the account 1, each line on a share of a contract of its own.
struct OficinaRebuts : OficinaBench {
    // Receives the generated documents and goes, with its contents, when the office is destroyed.
    QTemporaryDir documents;

    OficinaRebuts()
    {
        entorn.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        entorn.sessio.config.DocBase = documents.path() + "/";
        entorn.sessio.config.DocRebutComis = "Recibos/";
        prepara([this] { return omple(); });
    }

    bool omple()
    {
        Connexio& c = base.connexio();
        if (!executa("INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')")) return false;
        InsercioMassiva subAgents(
            c, "SubAgents",
            {"CodiSubAgent", "NomSubAgent", "NomBreu", "Adreca", "Poblacio", "NIF"});
        InsercioMassiva apunts(
            c, "MovimentsFinancers",
            {"CodiBanc", "NumApunt", "DataApunt", "TipusCia", "CodiCia", "Finalitzat"});
        // Entry number and sub-agent code are the same number s, which lets ompleLinies address
        // both with one value.
        for (int s = 1; s <= SubAgents; ++s)
            if (!afegeix(subAgents, {s, QString("Agente %1").arg(s), QString("AG%1").arg(s),
                                     "Calle Mayor 1", "Madrid", "12345678Z"}) ||
                !afegeix(apunts, {1, s, QDate(2024, 6, 1), "S", QString::number(s), 1}))
                return false;
        // Sub-agents and entries are finished before the lines that name them are added.
        if (!acaba({&subAgents, &apunts})) return false;
        return ompleLinies(c);
    }

    bool ompleLinies(Connexio& c)
    {
        InsercioMassiva contractes(c, "CapcaComu",
                                   {"Codi", "Tipus", "NomRam", "NomCedent", "DataEfecte"});
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "Referencia"});
        InsercioMassiva desglos(c, "MovimentsEconomicsDesglos", {"idMED", "Codi", "NumMoviment"});
        InsercioMassiva linies(
            c, "MovimentsFinancersDetallSubAgent",
            {"CodiBanc", "NumApunt", "idMED", "CodiSubAgent", "Comissio", "ImportIRPF"});
        // One counter numbers the contract, the movement and its breakdown row, so the three match
        // without a lookup.
        for (int i = 1; i <= SubAgents * LiniesSubAgent; ++i) {
            const int s = (i - 1) / LiniesSubAgent + 1;
            // Commissions run from 10 to 99 and repeat every 90 lines; the tax withheld is 15% of
            // each, 1.50 on a commission of 10.
            const double comissio = 10.0 + i % 90;
            if (!afegeix(contractes, {contracteRebut(i), "FQS", "Incendios", "Cedente, S.A.",
                                      QDate(2024, 1, 1)}) ||
                !afegeix(moviments, {contracteRebut(i), 1, i, QString("POL-%1").arg(i)}) ||
                !afegeix(desglos, {i, contracteRebut(i), 1}) ||
                !afegeix(linies, {1, s, i, s, comissio, comissio * 0.15}))
                return false;
        }
        if (!acaba({&contractes, &moviments, &desglos, &linies})) return false;
        return c.motor() != Motor::PostgreSQL || executa("ANALYZE");
    }
};

// Each iteration starts with no line receipted; the receipts are replaced.
void BM_RebutsSubAgents(benchmark::State& state)
{
    OficinaRebuts& o = OficinaCompartida<OficinaRebuts>();
    DOVREL_BENCH_REQUIRE(o, state);
    Sessio& s = o.sessio();
    const DocxMerge merge(QDir(CarpetaPlantilles(s)).filePath(PlantillaRebut + ".docx"));
    // Clears the stamp on every line. On failure it has already marked the run as skipped, so
    // callers only have to leave.
    const auto desmarca = [&] {
        const Result<> fet = s.connexio().escriu(
            "UPDATE MovimentsFinancersDetallSubAgent SET DataCartaSaldo = NULL");
        if (!fet) state.SkipWithError(qPrintable(fet.failure().message()));
        return fet.ok();
    };
    // An earlier repetition on the shared office left every line receipted.
    if (!desmarca()) return;
    // The floor's records are built once, ahead of the loop, so that it merges without reading.
    // Cutting the list every 50 lines relies on LiniesRebuts returning each sub-agent's lines
    // together and complete. A failed read or record is passed over here and shows up as a short
    // count in the floor's check.
    QList<MergeData> registres;
    if (const Result<QList<LiniaRebut>> linies = LiniesRebuts(s.connexio()); linies)
        for (qsizetype i = 0; i < linies->size(); i += LiniesSubAgent)
            if (const Result<MergeData> r = RegistresRebut(linies->mid(i, LiniesSubAgent)); r)
                registres << *r;
    QDir().mkpath(o.documents.filePath("terra"));
    Terra terra(state);
    for (auto _ : state) {
        // Done outside both lambdas, so neither the work nor the floor includes the reset.
        if (!desmarca()) break;
        const bool ok = terra.obra([&](QString& e) {
            // Read again in each iteration, since reading the lines is part of the work measured.
            const Result<QList<LiniaRebut>> linies = LiniesRebuts(s.connexio());
            if (!linies) {
                e = linies.failure().message();
                return false;
            }
            const DocumentsFets fets = GeneraRebuts(s, *linies, false);
            // Success takes one written receipt per sub-agent; otherwise the first warning, if
            // there is one, becomes the error.
            if (fets.escrits().size() == SubAgents) return true;
            e = fets.avisos.isEmpty() ? "receipts missing" : fets.avisos.first().text;
            return false;
        }) && terra.terra([&](QString& e) {
            // Runs only once the work has succeeded, and fails unless there was a record for each
            // of the 200 sub-agents.
            return CombinaSols(merge, registres, o.documents.path(), e) &&
                   registres.size() == SubAgents;
        });
        if (!ok) break;
    }
    terra.informa(SubAgents * LiniesSubAgent, 2.0);
}

} // namespace

// Three iterations are fixed instead of a minimum running time, and the time reported is the one
// set by hand, not the loop's own.
BENCHMARK(BM_RebutsSubAgents)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
