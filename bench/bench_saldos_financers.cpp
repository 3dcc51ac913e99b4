// The cedent's account statement of a bordereau date whose cedent has 10,000
// finalised settlement lines that no statement has counted: its bordereau
// lines read, every settlement line read, stamped and counted, the balance
// record written and the statement merged, in one transaction; beside the
// floor of the same two selections read forward-only and a plain update of
// each of the same lines.
#include "OficinaBench.h"
#include "Terra.h"
#include "db/InsercioMassiva.h"
#include "documents/CompteFinancerCedent.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int LiniesCobrades = 10000;
constexpr int LiniesBordereau = 100;
const QDate DataSaldos(2024, 3, 31);
const QString ContracteSaldos = QStringLiteral("MAD-01/0000001/24/01-FQS");

// The cedent 00001 with one contract of 10,000 movements, each with one
// share settled in the finalised entry 1 of the account 1, and a finalised
// premiums bordereau of the date listing the first hundred.
struct OficinaSaldos : OficinaBench {
    QTemporaryDir documents;

    OficinaSaldos()
    {
        entorn.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        entorn.sessio.config.DocBase = documents.path() + "/";
        entorn.sessio.config.DocSaldosCedent = "Saldos/";
        prepara([this] { return omple(); });
    }

    bool omple()
    {
        for (const char* sql :
             {"INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00001', 'C', 'Cedente', 'CEDENTE')",
              "INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')",
              "INSERT INTO Rams (CodiRam, NomRam, NomRamAngles) VALUES ('01', 'Incendios', 'Fire')",
              "INSERT INTO Borders (idBorder, CodiCedent, CodiDovrel, CodiBordero, DataBorder, "
              "TipusBorder, Tipus, CodiRam, Finalitzat) "
              "VALUES (1, '00001', '', '2024/1', '2024-03-31', 'P', 'FQS', '01', 1)",
              "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, TipusCia, CodiCia, "
              "Finalitzat) VALUES (1, 1, '2024-03-15', 'C', '00001', 1)"})
            if (!executa(sql)) return false;
        if (!executa("INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent) "
                     "VALUES (?, 'FQS', '01', '00001')",
                     {ContracteSaldos}))
            return false;
        return ompleLinies(base.connexio());
    }

    bool ompleLinies(Connexio& c)
    {
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "CodiCedent", "CodiDovrel"});
        InsercioMassiva desglos(
            c, "MovimentsEconomicsDesglos",
            {"idMED", "Codi", "NumMoviment", "CodiReasseguradora", "CodiDovrel", "ImportMov"});
        InsercioMassiva cobrades(c, "MovimentsFinancersDetall",
                                 {"CodiBanc", "NumApunt", "idMED", "TipusCia", "CodiCia",
                                  "PagamentCobrament", "Import", "Retencio"});
        InsercioMassiva border(c, "BordersMoviments",
                               {"idBorder", "idMED", "ImportBorder", "RetencioCedent"});
        for (int i = 1; i <= LiniesCobrades; ++i) {
            const double import = 100.0 + i % 900;
            if (!afegeix(moviments, {ContracteSaldos, i, i, "00001", " "}) ||
                !afegeix(desglos, {i, ContracteSaldos, i, "00003", " ", import}) ||
                !afegeix(cobrades, {1, 1, i, "C", "00001", "C", import, 10.25}) ||
                (i <= LiniesBordereau && !afegeix(border, {1, i, import, 15.5})))
                return false;
        }
        if (!acaba({&moviments, &desglos, &cobrades, &border})) return false;
        return c.motor() != Motor::PostgreSQL || executa("ANALYZE");
    }
};

BorderActual borderSaldos()
{
    BorderActual b;
    b.idBorder = 1;
    b.CodiCedent = "00001";
    b.CodiBordero = b.TextCodiBordero = "2024/1";
    b.DataBorder = DataSaldos;
    b.TipusBorder = b.TextTipusBorder = "P";
    b.Tipus = "FQS";
    b.CodiRam = "01";
    b.Finalitzat = true;
    return b;
}

// The floor's writes: each line stamped by its key, in one transaction.
bool segellaLinies(Connexio& c, QString& error)
{
    Transaccio tx(c);
    for (int i = 1; tx.ok() && i <= LiniesCobrades; ++i)
        if (!c.executaOk("UPDATE MovimentsFinancersDetall SET DataCartaSaldoFinancer = ?"
                         " WHERE CodiBanc = ? AND NumApunt = ? AND idMED = ?",
                         {DataSaldos, 1, 1, i}))
            break;
    if (tx.confirma()) return true;
    error = c.lastError();
    return false;
}

// Each iteration starts with no line stamped and no statement made.
void BM_ExtracteCedent(benchmark::State& state)
{
    OficinaSaldos& o = OficinaCompartida<OficinaSaldos>();
    DOVREL_BENCH_REQUIRE(o, state);
    Sessio& s = o.sessio();
    Connexio& c = s.connexio();
    const BorderActual b = borderSaldos();
    Terra terra(state);
    for (auto _ : state) {
        if (!c.executaOk("UPDATE MovimentsFinancersDetall SET DataCartaSaldoFinancer = NULL") ||
            !QDir(o.documents.filePath("Saldos")).removeRecursively()) {
            state.SkipWithError(qPrintable(c.lastError()));
            break;
        }
        const bool ok = terra.obra([&](QString& e) {
            Notices avisos;
            const DocumentsGenerats fets = GeneraCuentasFinancierasCedente(s, b, avisos);
            if (fets.size() == 1 && fets[0].estat == DocumentGenerat::Estat::Escrit) return true;
            e = fets.isEmpty() ? "no statement" : fets[0].motiu;
            return false;
        }) && terra.terra([&](QString& e) {
            qint64 linies = 0, cobrades = 0;
            return LlegeixEndavant(c, ConsultaLiniesExtracteCedent(c.dialecte(), b), linies, e) &&
                   LlegeixEndavant(
                       c, ConsultaLiniesCobrament(c.dialecte(), CompteCedent(b), DataSaldos),
                       cobrades, e) &&
                   segellaLinies(c, e);
        });
        if (!ok) break;
    }
    terra.informa(LiniesCobrades, 2.0);
}

} // namespace

BENCHMARK(BM_ExtracteCedent)->Unit(benchmark::kMillisecond)->UseManualTime();
