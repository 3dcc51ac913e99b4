// The cedent's account statement of a bordereau date whose cedent has 10,000
// finalised settlement lines that no statement has counted: its bordereau
// lines read, every settlement line read, stamped and counted, the balance
// record written and the statement merged, in one transaction; beside the
// floor of the same two selections read forward-only and a plain update of
// each of the same lines. And the reinsurers' and intermediaries' statements
// of a date of a hundred balance accounts (x:1) and of a thousand (x:10),
// beside the same reads done once, the same lines updated and the same
// records merged alone.
#include "OficinaBench.h"
#include "Terra.h"
#include "db/InsercioMassiva.h"
#include "documents/CompteFinancerCedent.h"
#include "documents/CompteFinancerReas.h"
#include "documents/LiniesDocumentsBorder.h"
#include "foundation/Documents.h"
#include "platform/office/DocxMerge.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <optional>

namespace {

constexpr int LiniesCobrades = 10000;
constexpr int LiniesBordereau = 100;
const QDate DataSaldos(2024, 3, 31);
const QString ContracteSaldos = QStringLiteral("MAD-01/0000001/24/01-FQS");

// Both offices: the cedent 00001, the bank 1, the branch 01, the finalised
// premiums bordereau 1 of the date and the contract they settle.
struct OficinaCedent : OficinaBench {
protected:
    bool ompleCedent()
    {
        for (const char* sql :
             {"INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00001', 'C', 'Cedente', 'CEDENTE')",
              "INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')",
              "INSERT INTO Rams (CodiRam, NomRam, NomRamAngles) VALUES ('01', 'Incendios', 'Fire')",
              "INSERT INTO Borders (idBorder, CodiCedent, CodiDovrel, CodiBordero, DataBorder, "
              "TipusBorder, Tipus, CodiRam, Finalitzat) "
              "VALUES (1, '00001', '', '2024/1', '2024-03-31', 'P', 'FQS', '01', 1)"})
            if (!executa(sql)) return false;
        return executa("INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent) "
                       "VALUES (?, 'FQS', '01', '00001')",
                       {ContracteSaldos});
    }
};

// The cedent 00001 with one contract of 10,000 movements, each with one
// share settled in the finalised entry 1 of the account 1, and a finalised
// premiums bordereau of the date listing the first hundred.
struct OficinaSaldos : OficinaCedent {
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
        if (!ompleCedent() ||
            !executa("INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, TipusCia, "
                     "CodiCia, Finalitzat) VALUES (1, 1, '2024-03-15', 'C', '00001', 1)"))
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
    b.CodiBordero = "2024/1";
    b.DataBorder = DataSaldos;
    b.TipusBorder = "P";
    b.Tipus = "FQS";
    b.CodiRam = "01";
    b.Finalitzat = true;
    return b;
}

// A line of account 1 stamped by its key.
Result<> segellaLinia(Connexio& c, int apunt, int idMED)
{
    return c.escriu("UPDATE MovimentsFinancersDetall SET DataCartaSaldoFinancer = ?"
                    " WHERE CodiBanc = ? AND NumApunt = ? AND idMED = ?",
                    {DataSaldos, 1, apunt, idMED});
}

// No line stamped.
Result<> desfaSegells(Connexio& c)
{
    return c.escriu("UPDATE MovimentsFinancersDetall SET DataCartaSaldoFinancer = NULL");
}

// No line stamped and no statement made in `carpeta`.
Result<> desfaExtractes(Connexio& c, const QString& carpeta)
{
    const Result<> fet = desfaSegells(c);
    if (!fet) return fet;
    if (!QDir(carpeta).removeRecursively()) return Failure(carpeta + " could not be emptied");
    return {};
}

// The floor's writes: each line stamped by its key, in one transaction.
bool segellaLinies(Connexio& c, QString& error)
{
    return Fet(EnTransaccio(c,
                            [&]() -> Result<> {
                                for (int i = 1; i <= LiniesCobrades; ++i)
                                    if (Result<> fet = segellaLinia(c, 1, i); !fet) return fet;
                                return {};
                            }),
               error);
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
        if (const Result<> desfets = desfaExtractes(c, o.documents.filePath("Saldos")); !desfets) {
            state.SkipWithError(qPrintable(desfets.failure().message()));
            break;
        }
        const bool ok = terra.obra([&](QString& e) {
            const QList<DocumentFet> fet = GeneraCuentasFinancierasCedente(s, b).documents;
            if (fet.size() == 1 && fet[0].estat == DocumentFet::Estat::Escrit) return true;
            e = fet.isEmpty() ? "no statement" : fet[0].motiu;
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


// --- the reinsurer side -------------------------------------------------------

// At the standard size (x:1); x:10 has ten times the accounts, each with as
// many lines, so that the rate shows whether the run grows with them alone.
constexpr int Reasseguradores = 50;
constexpr int Dovrels = 10;
constexpr int ReasseguradoresDovrel = 5;
constexpr int Apunts = 20; // settlement lines of each account, one per entry

int comptesReas(int vegades)
{
    return (Reasseguradores + Dovrels * ReasseguradoresDovrel) * vegades;
}

QString codiReas(int r)
{
    return QString("R%1").arg(r, 4, 10, QChar('0'));
}

QString codiDovrelReas(int i)
{
    return QString("B%1").arg(i, 4, 10, QChar('0'));
}

// Account n: the reinsurer n placed directly, or one of an intermediary's.
struct CompteReas {
    bool directa;
    QString reas, dovrel;
};

CompteReas compteReas(int n, int vegades)
{
    const int directes = Reasseguradores * vegades;
    if (n <= directes) return {true, codiReas(n), " "};
    const int k = n - directes - 1;
    return {false, codiReas(k % ReasseguradoresDovrel + 1),
            codiDovrelReas(k / ReasseguradoresDovrel + 1)};
}

// The cedent 00001 with one contract placed with 50 reinsurers directly and,
// through each of 10 intermediaries, with 5 of them (times `vegades`): a
// breakdown row, a bordereau line of the date and a settlement line in each
// of 20 finalised entries for each balance account.
struct OficinaReas : OficinaCedent {
    QTemporaryDir documents;
    int vegades;

    explicit OficinaReas(int vegades)
        : vegades(vegades)
    {
        entorn.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        entorn.sessio.config.DocBase = documents.path() + "/";
        entorn.sessio.config.DocCompteFinancer = "Comptes/";
        prepara([this] { return omple(); });
    }

    bool omple()
    {
        if (!ompleCedent()) return false;
        Connexio& c = base.connexio();
        InsercioMassiva companyies(c, "Companyies", {"CodiCompanyia", "TipusCia", "Nom", "NomBreu"});
        for (int r = 1; r <= Reasseguradores * vegades; ++r)
            if (!afegeix(companyies, {codiReas(r), "R", "Reaseguros " + codiReas(r), codiReas(r)}))
                return false;
        for (int i = 1; i <= Dovrels * vegades; ++i)
            if (!afegeix(companyies,
                         {codiDovrelReas(i), "B", "Corredor " + codiDovrelReas(i),
                          codiDovrelReas(i)}))
                return false;
        InsercioMassiva apunts(c, "MovimentsFinancers", {"CodiBanc", "NumApunt", "DataApunt",
                                                          "TipusCia", "CodiCia", "Finalitzat"});
        for (int a = 1; a <= Apunts; ++a)
            if (!afegeix(apunts, {1, a, QDate(2024, 3, 15), "R", codiReas(1), 1})) return false;
        return acaba({&companyies, &apunts}) && ompleComptes(c);
    }

    bool ompleComptes(Connexio& c)
    {
        InsercioMassiva colocacio(c, "ColocacioComu",
                                  {"Codi", "CodiReasseguradora", "CodiDovrel", "Percentatge"});
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "CodiCedent", "CodiDovrel",
                                   "TipusBorder"});
        InsercioMassiva desglos(c, "MovimentsEconomicsDesglos",
                                {"idMED", "Codi", "NumMoviment", "CodiReasseguradora",
                                 "CodiDovrel", "ImportMov"});
        InsercioMassiva border(c, "BordersMoviments",
                               {"idBorder", "idMED", "ImportBorder", "RetencioReasseguradora"});
        InsercioMassiva cobrades(c, "MovimentsFinancersDetall",
                                 {"CodiBanc", "NumApunt", "idMED", "TipusCia", "CodiCia",
                                  "PagamentCobrament", "Import", "Retencio"});
        const int comptes = comptesReas(vegades);
        for (int n = 1; n <= comptes; ++n) {
            const auto [directa, reas, dovrel] = compteReas(n, vegades);
            const double import = 100.0 + n;
            if (!afegeix(colocacio, {ContracteSaldos, reas, dovrel, 1}) ||
                !afegeix(moviments, {ContracteSaldos, n, n, "00001", " ", "P"}) ||
                !afegeix(desglos, {n, ContracteSaldos, n, reas, dovrel, import}) ||
                !afegeix(border, {1, n, import, 12.5}))
                return false;
        }
        // The settlement lines fill their blocks twenty times as fast: written
        // after the breakdown rows they name are all in.
        if (!acaba({&colocacio, &moviments, &desglos, &border})) return false;
        for (int n = 1; n <= comptes; ++n) {
            const auto [directa, reas, dovrel] = compteReas(n, vegades);
            for (int a = 1; a <= Apunts; ++a)
                if (!afegeix(cobrades, {1, a, n, directa ? "R" : "B", directa ? reas : dovrel,
                                        "C", (100.0 + n) / 10, 1.25}))
                    return false;
        }
        if (!acaba({&cobrades})) return false;
        return c.motor() != Motor::PostgreSQL || executa("ANALYZE");
    }
};

// The floor's work: the bordereau lines read, the run's settlement lines
// read once, every line stamped by its key and each statement's records
// merged alone.
bool terraReas(OficinaReas& o, const BorderActual& b, const QList<ExtracteReas>& extractes,
               const QList<MergeData>& registres, QString& e)
{
    Connexio& c = o.sessio().connexio();
    qint64 files = 0;
    if (!LlegeixEndavant(c,
                         ConsultaLiniesBorder(c.dialecte(), b, QString(), b.Tipus, b.CodiRam),
                         files, e) ||
        !LlegeixEndavant(c,
                         ConsultaLiniesCobramentReas(c.dialecte(), CompteCedent(b), DataSaldos),
                         files, e))
        return false;
    const Result<> segellades = EnTransaccio(c, [&]() -> Result<> {
        for (int n = 1; n <= comptesReas(o.vegades); ++n)
            for (int a = 1; a <= Apunts; ++a)
                if (Result<> fet = segellaLinia(c, a, n); !fet) return fet;
        return {};
    });
    if (!Fet(segellades, e)) return false;
    const QString terra = o.documents.filePath(o.carpetaTerra());
    QDir().mkpath(terra);
    for (qsizetype i = 0; i < registres.size(); ++i) {
        const DocxMerge merge(QDir(CarpetaPlantilles(o.sessio())).filePath(extractes[i].plantilla() + ".docx"));
        const MergeResult r =
            merge.merge(registres[i], QString("%1/%2.docx").arg(terra).arg(i));
        if (r.status != MergeStatus::Merged) {
            e = r.reason;
            return false;
        }
    }
    return true;
}

// The office's statements made again, into a folder of the run's own: no
// line stamped, as the run is asked for, then the run; the records are
// rewritten in place.
Terra::Feina extractes(OficinaReas& o, const BorderActual& b)
{
    o.entorn.sessio.config.DocCompteFinancer = o.carpetaTanda("Comptes");
    return Preparada(desfaSegells(o.sessio().connexio()), [&o, b](QString& e) {
        const QList<DocumentFet> fets = GeneraCuentasFinancierasReas(o.sessio(), b).documents;
        for (const DocumentFet& d : fets)
            if (d.estat != DocumentFet::Estat::Escrit) {
                e = d.motiu.isEmpty() ? "a statement was not written" : d.motiu;
                return false;
            }
        if (fets.size() == (Reasseguradores + Dovrels) * o.vegades) return true;
        e = "statements missing";
        return false;
    });
}

// What the floor merges on an office: its statements as they are read and
// their records.
struct DadesReas {
    QList<ExtracteReas> extractes;
    QList<MergeData> registres;
};

std::optional<DadesReas> dadesReas(OficinaReas& o, const BorderActual& b)
{
    Connexio& c = o.sessio().connexio();
    const Result<QList<ExtracteReas>> llegits = LlegeixExtractesReas(c, b);
    if (!llegits) return std::nullopt;
    DadesReas d{*llegits, {}};
    NomsCompanyies noms(c);
    Destinataris destinataris(c);
    for (const ExtracteReas& x : d.extractes)
        if (const Result<MergeData> r = RegistresExtracteReas(
                noms, destinataris, b, x, QList<ImportsSaldo>(x.registres.size()), DataSaldos);
            r)
            d.registres << *r;
    if (d.registres.size() != (Reasseguradores + Dovrels) * o.vegades) return std::nullopt;
    return d;
}

Terra::Feina terraDe(OficinaReas& o, const BorderActual& b, const DadesReas& d)
{
    return [&o, b, &d](QString& e) { return terraReas(o, b, d.extractes, d.registres, e); };
}

void BM_ExtractesReas(benchmark::State& state)
{
    OficinaReas& o = OficinaCompartida<OficinaReas>(int(state.range(0)));
    DOVREL_BENCH_REQUIRE(o, state);
    OficinaReas* estandard = OficinaEstandard<OficinaReas>(state, 1);
    if (estandard) DOVREL_BENCH_REQUIRE(*estandard, state);
    const BorderActual b = borderSaldos();
    const std::optional<DadesReas> dades = dadesReas(o, b);
    const std::optional<DadesReas> dadesEstandard =
        estandard ? dadesReas(*estandard, b) : std::nullopt;
    if (!dades || (estandard && !dadesEstandard)) {
        state.SkipWithError("the statements could not be read");
        return;
    }
    Terra terra(state);
    for (auto _ : state) {
        const bool ok = terra.obra(extractes(o, b)) &&
                        (!estandard || (terra.referencia(extractes(*estandard, b)) &&
                                        terra.corre(terraDe(*estandard, b, *dadesEstandard)))) &&
                        terra.terra(terraDe(o, b, *dades));
        if (!ok) break;
    }
    terra.informa(comptesReas(o.vegades), 2.0);
    ObjectiuCreixement(state);
}

} // namespace

BENCHMARK(BM_ExtracteCedent)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ExtractesReas)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    // Three times each, not for a minimum time: the large office takes over
    // three seconds, and one iteration would leave its ratio and growth to a
    // single pair of runs.
    ->Iterations(3);
