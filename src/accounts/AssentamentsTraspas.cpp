// The journal entries of a transfer, from the rows as the sources join them:
// a row that does not join (a reinsurer that names no company, an entry
// without lines) is neither shown nor stamped.
#include "accounts/ConfigCompta.h"
#include "accounts/TraspasComptable.h"
#include "db/Connexio.h"
#include "db/DataValor.h"
#include "platform/Regional.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <tuple>

namespace {

// A settlement's lines with its entry's bank, in the order of the entries.
QString consultaApunts(const QString& columnes, const QString& taules, const QString& ordre)
{
    return "Select MF.CodiBanc, MF.NumApunt, Bancs.CompteComptable, MF.Descripcio, "
           "MF.ImportApunt, " +
           columnes + " From MovimentsFinancers MF Inner Join Bancs On Bancs.Codi = MF.CodiBanc " +
           taules +
           " Where MF.Finalitzat <> 0 And MF.DataApunt >= ? And MF.DataApunt <= ? "
           "And MF.Traspassat Is Null Order By MF.CodiBanc, MF.NumApunt, " +
           ordre;
}

} // namespace

QString ConsultaLiniesBorders()
{
    return QStringLiteral(
        "Select B.idBorder, B.DataBorder, B.CodiCedent, B.Tipus, B.CodiRam, "
        "Ced.CompteComptable, MED.CodiReasseguradora, Rea.CompteComptable, MEC.CanviSigne, "
        "BM.ImportBorder, BM.RetencioCedent "
        "From Borders B "
        "Inner Join BordersMoviments BM On B.idBorder = BM.idBorder "
        "Inner Join MovimentsEconomicsDesglos MED On BM.idMED = MED.idMED "
        "Inner Join MovimentsEconomics MEC On MED.Codi = MEC.Codi "
        "And MED.NumMoviment = MEC.NumMoviment "
        "Inner Join Companyies Ced On MEC.CodiCedent = Ced.CodiCompanyia "
        "Inner Join Companyies Rea On MED.CodiReasseguradora = Rea.CodiCompanyia "
        "Where B.Finalitzat <> 0 And B.Traspassat Is Null");
}

QString ConsultaLiniesApunts()
{
    return consultaApunts("MFD.CodiCia, Companyies.CompteComptable, "
                          "Companyies.CompteComptableCorretatge, MFD.PagamentCobrament, "
                          "MFD.Import, MFD.Retencio, MFD.Corretatge",
                          "Inner Join MovimentsFinancersDetall MFD On MF.CodiBanc = MFD.CodiBanc "
                          "And MF.NumApunt = MFD.NumApunt "
                          "Inner Join Companyies On MFD.CodiCia = Companyies.CodiCompanyia",
                          "MFD.TipusCia, MFD.CodiCia");
}

QString ConsultaLiniesSubAgents()
{
    return consultaApunts(
        "MFS.CodiSubAgent, Sub.CompteComptable, Null, Null, MFS.Comissio, MFS.ImportIRPF, Null",
        "Inner Join MovimentsFinancersDetallSubAgent MFS On MF.CodiBanc = MFS.CodiBanc "
        "And MF.NumApunt = MFS.NumApunt "
        "Inner Join SubAgents Sub On MFS.CodiSubAgent = Sub.CodiSubAgent",
        "MFS.CodiSubAgent");
}

namespace {

// Calls `fer(inici, fi)` for each run of consecutive rows with one key.
template <class It, class Clau, class Fer> void perTrams(It inici, It fi, Clau clau, Fer fer)
{
    while (inici != fi) {
        const auto& primera = clau(*inici);
        const It tram = std::find_if(inici, fi, [&](const auto& f) { return clau(f) != primera; });
        fer(inici, tram);
        inici = tram;
    }
}

// The journal being written and the rows it stamps, each once.
class Diari {
public:
    explicit Diari(Traspas& t)
        : t_(t)
    {
    }
    void nouAssentament() { primera_ = true; }
    void linia(const QString& compte, Import import, bool deure, const QString& concepte)
    {
        t_.linies.append({primera_, compte, import, deure, concepte});
        primera_ = false;
    }
    void segella(qint64 idBorder)
    {
        if (!borders_.contains(idBorder)) {
            borders_.insert(idBorder);
            t_.borders.append(idBorder);
        }
    }
    void segella(const ClauApunt& a)
    {
        if (!apunts_.contains({a.CodiBanc, a.NumApunt})) {
            apunts_.insert({a.CodiBanc, a.NumApunt});
            t_.apunts.append(a);
        }
    }

private:
    Traspas& t_;
    bool primera_ = true;
    QSet<qint64> borders_;
    QSet<std::pair<qint64, qint64>> apunts_;
};

// One line of a finalised bordereau with its reinsurer, signed as money
// flows: received amount less the cedent's commission, the other way round
// when the movement changes sign.
struct FilaBorder {
    qint64 idBorder;
    struct Entrada {
        QDate data;
        QString cedent, tipus, ram;
        bool operator==(const Entrada&) const = default;
    } entrada;
    QString compteCedent, reasseguradora, compteReasseguradora;
    Import import;
};

Result<QList<FilaBorder>> llegeixBorders(Connexio& c)
{
    QList<FilaBorder> files;
    const Result<> llegides =
        c.recorreEnFlux(ConsultaLiniesBorders(), {}, [&files](const QSqlQuery& q) -> Result<> {
            const auto imports = LlegeixImports({q.value(9), q.value(10)});
            if (!imports) return imports.failure();
            const Import import = (*imports)[0] - (*imports)[1];
            files.append({q.value(0).toLongLong(),
                          {DataDeValor(q.value(1)), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString()},
                          q.value(5).toString(),
                          q.value(6).toString(),
                          q.value(7).toString(),
                          ValorLogic(q.value(8)) ? -import : import});
            return {};
        });
    if (!llegides) return llegides.failure();
    // In the order of the entries and their reinsurers, sorted here: ordered
    // by the engine, SQLite walks the bordereaux by date and looks each of
    // their lines up one by one, at twice the cost of reading them all.
    std::sort(files.begin(), files.end(), [](const FilaBorder& a, const FilaBorder& b) {
        const FilaBorder::Entrada &x = a.entrada, &y = b.entrada;
        return std::tie(x.data, x.cedent, x.tipus, x.ram, a.reasseguradora) <
               std::tie(y.data, y.cedent, y.tipus, y.ram, b.reasseguradora);
    });
    return files;
}

// One entry per date, cedent, contract type and branch: a Haber line per
// reinsurer, and the cedent at Debe with their total.
void assentamentsBorders(Diari& diari, const QList<FilaBorder>& files)
{
    using It = QList<FilaBorder>::const_iterator;
    perTrams(
        files.begin(), files.end(),
        [](const FilaBorder& f) -> const FilaBorder::Entrada& { return f.entrada; },
        [&](It inici, It fi) {
            diari.nouAssentament();
            const QString concepte = "Saldo Tecnico a " + FormataData(inici->entrada.data);
            Import total;
            perTrams(
                inici, fi, [](const FilaBorder& f) -> const QString& { return f.reasseguradora; },
                [&](It r, It rfi) {
                    Import suma;
                    for (It f = r; f != rfi; ++f) {
                        suma += f->import;
                        diari.segella(f->idBorder);
                    }
                    diari.linia(r->compteReasseguradora, suma, false, concepte);
                    total += suma;
                });
            diari.linia(inici->compteCedent, total, true, concepte);
        });
}

// A line of a finalised settlement in the period, with its entry's bank and
// the company or sub-agent it settles with. Company lines: Import,
// Retencio, Corretatge; sub-agent lines: Comissio, ImportIRPF.
struct FilaApunt {
    ClauApunt apunt;
    QString compteBanc, descripcio;
    Import importApunt;
    QString grup, compte, compteCorretatge;
    bool cobrament;
    Import a, b, c;
};

Result<QList<FilaApunt>> llegeixApunts(Connexio& c, const QString& sql, const PeriodeTraspas& p)
{
    QList<FilaApunt> files;
    const Result<> llegides =
        c.recorreEnFlux(sql, {p.desde, p.fins}, [&files](const QSqlQuery& q) -> Result<> {
            const Result<Import> apunt = LlegeixImport(q.value(4));
            const auto linia = LlegeixImports({q.value(9), q.value(10), q.value(11)});
            if (!apunt) return apunt.failure();
            if (!linia) return linia.failure();
            files.append({{q.value(0).toLongLong(), q.value(1).toLongLong()},
                          q.value(2).toString(),
                          q.value(3).toString(),
                          *apunt,
                          q.value(5).toString(),
                          q.value(6).toString(),
                          q.value(7).toString(),
                          q.value(8).toString() == QLatin1String("C"),
                          (*linia)[0],
                          (*linia)[1],
                          (*linia)[2]});
            return {};
        });
    if (!llegides) return llegides.failure();
    return files;
}

std::pair<qint64, qint64> entradaApunt(const FilaApunt& f)
{
    return {f.apunt.CodiBanc, f.apunt.NumApunt};
}

const QString& grupApunt(const FilaApunt& f)
{
    return f.grup;
}

using ItApunt = QList<FilaApunt>::const_iterator;

// One entry per company settlement: the bank on the side money moves, each
// company on the other with what it settled and its commission back on the
// bank's side. A commission needs its company's ledger account.
Result<> assentamentsCompanyies(Diari& diari, const QList<FilaApunt>& files)
{
    std::optional<Failure> refus;
    perTrams(files.begin(), files.end(), entradaApunt, [&](ItApunt inici, ItApunt fi) {
        if (refus) return;
        diari.nouAssentament();
        const bool cobrament = inici->cobrament;
        diari.linia(inici->compteBanc, inici->importApunt, cobrament, inici->descripcio);
        perTrams(inici, fi, grupApunt, [&](ItApunt g, ItApunt gfi) {
            Import suma, corretatge;
            for (ItApunt f = g; f != gfi; ++f) {
                suma += f->a - f->b + f->c;
                corretatge += f->c;
            }
            if (!corretatge.esZero() && g->compteCorretatge.trimmed().isEmpty() && !refus)
                refus = Failure("Es necesario asignar una cuenta contable de corretaje a la "
                                "compañía " +
                                g->grup + " antes de traspasar a contabilidad general");
            diari.segella(g->apunt);
            diari.linia(g->compte, suma, !cobrament, g->descripcio);
            if (!corretatge.esZero())
                diari.linia(g->compteCorretatge, corretatge, cobrament, g->descripcio);
        });
    });
    if (refus) return *refus;
    return {};
}

// Each sub-agent settlement twice: first the commission entry (the
// commission at Debe, the sub-agent's net and the withholding at Haber, the
// tax office's due), then the payment (the bank at Haber, each sub-agent's
// net at Debe), so that the sub-agent's account is left at nothing.
void assentamentsSubAgents(Diari& diari, const QList<FilaApunt>& files, const ConfigCompta& cfg)
{
    struct Grup {
        Import net, irpf;
    };
    const auto suma = [](ItApunt g, ItApunt fi) {
        Grup s;
        for (ItApunt f = g; f != fi; ++f) {
            s.net += f->a - f->b;
            s.irpf += f->b;
        }
        return s;
    };
    perTrams(files.begin(), files.end(), entradaApunt, [&](ItApunt inici, ItApunt fi) {
        diari.nouAssentament();
        perTrams(inici, fi, grupApunt, [&](ItApunt g, ItApunt gfi) {
            const Grup s = suma(g, gfi);
            diari.linia(cfg.CComis, s.net + s.irpf, true, g->descripcio);
            diari.linia(g->compte, s.net, false, g->descripcio);
            diari.linia(cfg.CIRPF, s.irpf, false, g->descripcio);
        });
    });
    perTrams(files.begin(), files.end(), entradaApunt, [&](ItApunt inici, ItApunt fi) {
        diari.nouAssentament();
        diari.linia(inici->compteBanc, inici->importApunt, false, inici->descripcio);
        perTrams(inici, fi, grupApunt, [&](ItApunt g, ItApunt gfi) {
            diari.segella(g->apunt);
            diari.linia(g->compte, suma(g, gfi).net, true, g->descripcio);
        });
    });
}

} // namespace

namespace {

Result<Traspas> composa(Connexio& c, const ConfigCompta& cfg, const PeriodeTraspas& p)
{
    Traspas t{SegellTraspas(cfg.Empresa, p.comptabilitzacio), {}, {}, {}};
    Diari diari(t);
    const Result<QList<FilaBorder>> borders = llegeixBorders(c);
    if (!borders) return borders.failure();
    assentamentsBorders(diari, *borders);

    const Result<QList<FilaApunt>> companyies = llegeixApunts(c, ConsultaLiniesApunts(), p);
    if (!companyies) return companyies.failure();
    if (Result<> r = assentamentsCompanyies(diari, *companyies); !r) return r.failure();

    const Result<QList<FilaApunt>> subAgents = llegeixApunts(c, ConsultaLiniesSubAgents(), p);
    if (!subAgents) return subAgents.failure();
    assentamentsSubAgents(diari, *subAgents, cfg);
    return t;
}

} // namespace

// A sum beyond what an amount holds stops the run as any failure does.
Result<Traspas> ComposaTraspas(Connexio& c, const ConfigCompta& cfg, const PeriodeTraspas& p)
{
    try {
        return composa(c, cfg, p);
    } catch (const ErrorImport& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
}
