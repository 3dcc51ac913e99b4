#include "settlements/FinalitzacioLiquidacio.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "platform/Regional.h"
#include "settlements/CapcaLiquidacio.h"

#include <QSqlQuery>
#include <array>
#include <vector>
#include <tuple>

namespace {

// The messages of each figure: its ratio out of bounds, its real amount zero
// with lines that are not.
struct MissatgesFigura {
    const char* marge;
    const char* zero;
};
constexpr MissatgesFigura Missatges[3] = {
    {"La diferencia entre los importes totales es mayor del 0.2%",
     "El importe total real es cero y la suma de registros no"},
    {"La diferencia entre las retenciones es mayor del 0.2%",
     "El importe de la retención real es cero y la suma de registros no"},
    {"La diferencia entre los corretajes es mayor del 0.2%",
     "El importe del corretaje real es cero y la suma de registros no"},
};

// The settled columns of a breakdown row, in the order of the postings.
constexpr int NombreLiquidats = 6;
constexpr const char* CampsLiquidats[NombreLiquidats] = {"ImportMovCobrat",    "ImportMovPagat",
                                                         "RetencioCedCobrada", "RetencioCedPagada",
                                                         "RetencioReaCobrada", "RetencioReaPagada"};
using Aportacio = std::array<Import, NombreLiquidats>;

// The amount as the window prints it and reads it back: to the cent.
Import comEsMostra(Import i)
{
    return Import::llegeix(i.formata(FormatEuros)).value_or(i);
}

// G / R within [0.998, 1.002], both included, without a division: for R > 0,
// 998 R <= 1000 G <= 1002 R; for R < 0 the bounds change places. Figures of
// opposite signs never pass.
bool dinsDelMarge(Import real, Import sumes)
{
    using Enter = __int128;
    const Enter r = real.deumilesimes();
    const Enter g = Enter(sumes.deumilesimes()) * 1000;
    const Enter baix = r * 998;
    const Enter alt = r * 1002;
    return r > 0 ? baix <= g && g <= alt : alt <= g && g <= baix;
}

struct LiniaTancament {
    QVariant idMED;
    bool verificada = false;
    bool cobrament = false;    // "C": collected from the company
    bool costatCedent = false; // the company settled is the cedent or its producer
    Import import, retencio, corretatge;
};

Result<std::vector<LiniaTancament>> llegeixLiniesTancament(Connexio& c,
                                                           const TancamentLiquidacio& t)
{
    std::vector<LiniaTancament> out;
    const Result<> llegides = c.recorreEnFlux(
        "SELECT idMED, Verificat, PagamentCobrament, TipusCia, Import, Retencio, Corretatge "
        "FROM MovimentsFinancersDetall WHERE CodiBanc = ? AND NumApunt = ? ORDER BY idMED",
        {t.CodiBanc, t.NumApunt}, [&out](const QSqlQuery& q) -> Result<> {
            LiniaTancament l;
            l.idMED = q.value(0);
            l.verificada = ValorLogic(q.value(1));
            l.cobrament = q.value(2).toString().trimmed().compare("C", Qt::CaseInsensitive) == 0;
            l.costatCedent = CostatCedent(q.value(3).toString().trimmed().toUpper());
            const auto imports = LlegeixImports({q.value(4), q.value(5), q.value(6)});
            if (!imports) return imports.failure();
            std::tie(l.import, l.retencio, l.corretatge) = std::tuple_cat(*imports);
            out.push_back(l);
            return {};
        });
    if (!llegides) return llegides.failure();
    return out;
}

// What a line adds to each settled column of its breakdown row.
Aportacio aportacio(const LiniaTancament& l, int tipusLiquidacio)
{
    const Import imp = l.import;
    const Import ret = l.retencio;
    const Import cor = l.corretatge;
    switch (tipusLiquidacio) {
    case CompteCorrentCedent:
        return {imp, imp, ret, ret, ret + cor, ret + cor};
    case CompteCorrentReasseguradora:
        return {imp, imp, ret - cor, ret - cor, ret, ret};
    default:
        break;
    }
    // Standard: collected or paid, on the side of the company settled.
    Aportacio a{};
    const int sentit = l.cobrament ? 0 : 1;
    a[sentit] = imp;
    a[(l.costatCedent ? 2 : 4) + sentit] = ret;
    return a;
}

Result<> postaLinia(Sessio& s, const LiniaTancament& l, int tipusLiquidacio)
{
    Connexio& c = s.connexio();
    RowSet desglos(c, "SELECT * FROM MovimentsEconomicsDesglos WHERE idMED = ?", {l.idMED});
    if (!desglos.obre()) return desglos.failure();
    // A line whose breakdown row has gone stops the run.
    if (!desglos.teFila()) return Failure(RowSet::errorConflicte());
    const Aportacio a = aportacio(l, tipusLiquidacio);
    for (int i = 0; i < NombreLiquidats; ++i) {
        if (a[i].esZero()) continue;
        const Result<Import> abans = LlegeixImport(desglos.valor(CampsLiquidats[i]));
        if (!abans) return abans.failure();
        if (!desglos.setValor(CampsLiquidats[i], (*abans + a[i]).variant()))
            return desglos.failure();
    }
    if (Result<> r = GravaAmbHistoric(s, desglos, "MovimentsEconomicsDesglos", true); !r) return r;
    const QString flags = l.cobrament ? QStringLiteral("Cobrat = 1") : QStringLiteral("Pagat = 1");
    return c.escriu("UPDATE MovimentsEconomics SET Modificable = 0, Liquidat = 1, " + flags +
                        " WHERE Codi = ? AND NumMoviment = ?",
                    {desglos.valor("Codi"), desglos.valor("NumMoviment")});
}

// Whether the lines as stored may be posted with the typed totals.
Result<> comprovaLiniesTancament(const std::vector<LiniaTancament>& linies,
                                 const TancamentLiquidacio& t)
{
    Import import, retencio, corretatge;
    for (const LiniaTancament& l : linies) {
        if (!l.verificada) return Failure::refusos({MissatgeLiniesNoVerificades});
        import += l.import;
        retencio += l.retencio;
        corretatge += l.corretatge;
    }
    return ComprovaTolerancia(t.reals,
                              RegistresDeSumes(import, retencio, corretatge, t.TipusLiquidacio));
}

// The header read again inside the transaction: refused when closed
// already; then the lines checked, the header closed with its values, and
// the lines posted.
Result<FinalitzacioLiquidacio> tanca(Sessio& s, const TancamentApunt& t)
{
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    // Held from here, so that no line is gathered, changed or deleted
    // between the check of the lines and the closing.
    const Result<bool> oberta = BloquejaApunt(c, t.CodiBanc, t.NumApunt);
    if (!oberta) return oberta.failure();
    if (!*oberta)
        return FinalitzacioLiquidacio{FinalitzacioLiquidacio::JaFinalitzada,
                                      MissatgeLiquidacioNoModificable};
    RowSet capcalera(c, "SELECT * FROM MovimentsFinancers WHERE CodiBanc = ? AND NumApunt = ?",
                     {t.CodiBanc, t.NumApunt});
    if (!capcalera.obre()) return capcalera.failure();
    if (!capcalera.teFila()) return Failure(RowSet::errorConflicte());
    if (Result<> llegides = t.llegeix(); !llegides) return llegides.failure();
    if (Result<> comprovades = t.comprova(); !comprovades)
        return FinalitzacioLiquidacio{FinalitzacioLiquidacio::Refusada,
                                      comprovades.failure().text()};
    // The header first: its save finds it still open or fails, so a second
    // user's finalising stops here before posting anything.
    for (const auto& [camp, valor] : t.valors)
        if (!capcalera.setValor(camp, valor)) return Failure(capcalera.error());
    if (!capcalera.setValor("Finalitzat", 1)) return Failure(capcalera.error());
    if (Result<> r = GravaAmbHistoric(s, capcalera, "MovimentsFinancers", true); !r)
        return r.failure();
    if (t.posta)
        if (Result<> r = t.posta(); !r) return r.failure();
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return FinalitzacioLiquidacio{};
}

// Unreadable, the entry is not taken for closed: the failure is told.
bool tancadaPerUnAltre(Connexio& c, const TancamentApunt& t)
{
    const Result<std::optional<QVariant>> finalitzat = c.cerca(
        "SELECT Finalitzat FROM MovimentsFinancers WHERE CodiBanc = ? AND NumApunt = ?",
        {t.CodiBanc, t.NumApunt});
    return finalitzat && *finalitzat && ValorLogic(**finalitzat);
}

// A sub-agent settlement's lines as stored: whether every one is verified,
// and their net sum (commission less withholding) while they are.
struct LiniesSubAgentTancament {
    bool verificades = true;
    Import net;
};

Result<LiniesSubAgentTancament>
llegeixLiniesSubAgentTancament(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt)
{
    LiniesSubAgentTancament l;
    const Result<> llegides = c.recorreEnFlux(
        "SELECT Verificat, Comissio, ImportIRPF FROM MovimentsFinancersDetallSubAgent "
        "WHERE CodiBanc = ? AND NumApunt = ?",
        {codiBanc, numApunt}, [&](const QSqlQuery& q) -> Result<bool> {
            l.verificades = ValorLogic(q.value(0));
            if (!l.verificades) return false;
            const auto imports = LlegeixImports({q.value(1), q.value(2)});
            if (!imports) return imports.failure();
            const auto [comissio, irpf] = *imports;
            l.net += comissio - irpf;
            return true;
        });
    if (!llegides) return llegides.failure();
    return l;
}

// Every line verified, and the net sum of the lines the typed total.
Result<> comprovaLiniesSubAgentTancament(const LiniesSubAgentTancament& l, Import total)
{
    if (!l.verificades) return Failure::refusos({MissatgeLiniesSubAgentNoVerificades});
    return ComprovaTotalSubAgent(total, l.net);
}

} // namespace

Result<> ComprovaTolerancia(const Registres& reals, const Registres& sumes)
{
    const Import real[3] = {reals.total, reals.retencio, reals.corretatge};
    const Import suma[3] = {sumes.total, sumes.retencio, sumes.corretatge};
    for (int i = 0; i < 3; ++i) {
        const Import g = comEsMostra(suma[i]);
        if (real[i].esZero() && !g.esZero())
            return Failure::refusos({QString::fromUtf8(Missatges[i].zero)}, CampsReals[i]);
        if (!real[i].esZero() && !dinsDelMarge(real[i], g))
            return Failure::refusos({QString::fromUtf8(Missatges[i].marge)}, CampsReals[i]);
    }
    return {};
}

Result<> ComprovaTotalSubAgent(Import total, Import net)
{
    if (IgualsAlCentim(total, net)) return {};
    return Failure::refusos({MissatgeImportApuntDiferent}, CampsReals[0]);
}

bool IgualsAlCentim(Import a, Import b)
{
    return comEsMostra(a) == comEsMostra(b);
}

Result<FinalitzacioLiquidacio> TancaApunt(Sessio& s, const TancamentApunt& t)
{
    const Result<FinalitzacioLiquidacio> feta = [&]() -> Result<FinalitzacioLiquidacio> {
        try {
            return tanca(s, t);
        } catch (const ErrorImport& e) {
            // Sums beyond the largest amount: rolled back, and said.
            return Failure(QString::fromUtf8(e.what()));
        }
    }();
    // Rolled back because another user closed it between our read and our save.
    if (!feta && tancadaPerUnAltre(s.connexio(), t))
        return FinalitzacioLiquidacio{FinalitzacioLiquidacio::JaFinalitzada,
                                      MissatgeLiquidacioNoModificable};
    return feta;
}

Result<FinalitzacioLiquidacio> FinalitzaLiquidacio(Sessio& s, const TancamentLiquidacio& t)
{
    Connexio& c = s.connexio();
    std::vector<LiniaTancament> linies;
    const auto llegeix = [&]() -> Result<> {
        Result<std::vector<LiniaTancament>> llegides = llegeixLiniesTancament(c, t);
        if (!llegides) return llegides.failure();
        linies = std::move(llegides.value());
        return {};
    };
    const auto comprova = [&] { return comprovaLiniesTancament(linies, t); };
    const auto posta = [&]() -> Result<> {
        for (const LiniaTancament& l : linies)
            if (Result<> r = postaLinia(s, l, t.TipusLiquidacio); !r) return r;
        return {};
    };
    return TancaApunt(s, {t.CodiBanc,
                          t.NumApunt,
                          {{"ImportApunt", t.reals.total.variant()},
                           {"RetencioApunt", t.reals.retencio.variant()},
                           {"CorretatgeApunt", t.reals.corretatge.variant()},
                           {"Observacions", t.Observacions}},
                          llegeix,
                          comprova,
                          posta});
}

Result<FinalitzacioLiquidacio> FinalitzaLiquidacioSubAgent(Sessio& s, const QVariant& codiBanc,
                                                           const QVariant& numApunt, Import total)
{
    LiniesSubAgentTancament linies;
    const auto llegeix = [&]() -> Result<> {
        const Result<LiniesSubAgentTancament> llegides =
            llegeixLiniesSubAgentTancament(s.connexio(), codiBanc, numApunt);
        if (!llegides) return llegides.failure();
        linies = *llegides;
        return {};
    };
    const auto comprova = [&] { return comprovaLiniesSubAgentTancament(linies, total); };
    return TancaApunt(
        s, {codiBanc, numApunt, {{"ImportApunt", total.variant()}}, llegeix, comprova, {}});
}
