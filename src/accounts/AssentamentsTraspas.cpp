// The journal entries of a transfer, from the rows as the sources join them:
// a row that does not join (a share whose reinsurer or intermediary names
// no company, an entry without lines) is neither shown nor stamped. Each
// source is read in the order of its entries and its lines are composed and
// handed over as its rows arrive: a run holds one group of rows at a time
// and the keys of the rows it stamps, never the journal, whatever the number
// of rows.
#include "accounts/ConfigCompta.h"
#include "accounts/TraspasComptable.h"
#include "bordereaux/RecollidaLinies.h"
#include "db/Connexio.h"
#include "db/DataValor.h"
#include "db/Dialecte.h"
#include "platform/Regional.h"
#include "settlements/LiniesLiquidacio.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <map>
#include <optional>

namespace {

// A settlement's lines with its entry's bank, in the order of the entries.
QString consultaApunts(const QString& columnes, const QString& taules, const QString& ordre)
{
    return "Select MF.CodiBanc, MF.NumApunt, Bancs.CompteComptable As CompteBanc, "
           "MF.Descripcio, MF.ImportApunt, " +
           columnes + " From MovimentsFinancers MF Inner Join Bancs On Bancs.Codi = MF.CodiBanc " +
           taules +
           " Where MF.Finalitzat <> 0 And MF.DataApunt >= ? And MF.DataApunt <= ? "
           "And MF.Traspassat Is Null Order By MF.CodiBanc, MF.NumApunt, " +
           ordre;
}

// The companies that settle a share's money with the office, as the
// settlements gather them: the producer of its movement, else the cedent,
// on one side (joined as Ced), and the intermediary it is placed through,
// else the reinsurer, on the other (Rea). A blank code is no intermediary by
// the engine's own rule, as every settlement's selection takes it.
QString companyiesQueLiquiden(const Dialecte& d, const QString& unio)
{
    const auto liquida = [&d](const QString& intermediari, const QString& companyia) {
        return "COALESCE(" + d.CodiONull(intermediari) + ", " + companyia + ")";
    };
    return unio +
           " Companyies Ced On Ced.CodiCompanyia = " + liquida("MEC.CodiDovrel", "MEC.CodiCedent") +
           unio + " Companyies Rea On Rea.CodiCompanyia = " +
           liquida("MED.CodiDovrel", "MED.CodiReasseguradora");
}

// A finalised bordereau's lines not yet transferred, each with the share's
// breakdown row and movement, from `columnes`, the companies that settle
// the share besides.
QString consultaBorders(const Dialecte& d, const QString& columnes)
{
    return "Select " + columnes +
           " From Borders B "
           "Inner Join BordersMoviments BM On B.idBorder = BM.idBorder "
           "Inner Join MovimentsEconomicsDesglos MED On BM.idMED = MED.idMED "
           "Inner Join MovimentsEconomics MEC On MED.Codi = MEC.Codi "
           "And MED.NumMoviment = MEC.NumMoviment" +
           companyiesQueLiquiden(d, " Inner Join") +
           " Where B.Finalitzat <> 0 And B.Traspassat Is Null";
}

} // namespace

QString ConsultaLiniesBorders(const Dialecte& d)
{
    // The reinsurer side's company by its own code, which sorts its rows
    // together on either engine.
    return consultaBorders(d,
                           "B.idBorder, B.DataBorder, B.CodiCedent, B.Tipus, B.CodiRam, "
                           "Ced.CodiCompanyia As CiaCedent, Ced.CompteComptable As CompteCedent, "
                           "Rea.CodiCompanyia As CiaReasseguradora, "
                           "Rea.CompteComptable As CompteReasseguradora, "
                           "Rea.CompteComptableCorretatge As CompteCorretatge, "
                           "B.TipusBorder, BM.ImportBorder, BM.RetencioCedent, "
                           "BM.RetencioReasseguradora, MEC.TipusLiquidacio") +
           " Order By B.DataBorder, B.CodiCedent, B.Tipus, B.CodiRam, Rea.CodiCompanyia, "
           "MED.Codi, MED.NumMoviment";
}

QString ConsultaLiniesApunts(const Dialecte& d)
{
    // The share's companies on both sides, for what a current-account
    // settlement says they settled between themselves.
    return consultaApunts("MFD.CodiCia, Companyies.CompteComptable As CompteCia, MFD.TipusCia, "
                          "MF.TipusLiquidacio, MFD.Import, MFD.Retencio, MFD.Corretatge, "
                          "Ced.CompteComptable As CompteCedent, "
                          "Rea.CompteComptable As CompteReasseguradora",
                          "Inner Join MovimentsFinancersDetall MFD On MF.CodiBanc = MFD.CodiBanc "
                          "And MF.NumApunt = MFD.NumApunt "
                          "Inner Join Companyies On MFD.CodiCia = Companyies.CodiCompanyia "
                          "Left Join MovimentsEconomicsDesglos MED On MFD.idMED = MED.idMED "
                          "Left Join MovimentsEconomics MEC On MED.Codi = MEC.Codi "
                          "And MED.NumMoviment = MEC.NumMoviment" +
                              companyiesQueLiquiden(d, " Left Join"),
                          "MFD.TipusCia, MFD.CodiCia");
}

QString ConsultaLiniesSubAgents()
{
    return consultaApunts(
        "MFS.CodiSubAgent, Sub.CompteComptable As CompteSubAgent, MFS.Comissio, MFS.ImportIRPF",
        "Inner Join MovimentsFinancersDetallSubAgent MFS On MF.CodiBanc = MFS.CodiBanc "
        "And MF.NumApunt = MFS.NumApunt "
        "Inner Join SubAgents Sub On MFS.CodiSubAgent = Sub.CodiSubAgent",
        "MFS.CodiSubAgent");
}

namespace {

bool mateixApunt(const ClauApunt& a, const ClauApunt& b)
{
    return a.CodiBanc == b.CodiBanc && a.NumApunt == b.NumApunt;
}

// The journal as it is written: each line handed over as it is composed,
// and the keys of the rows it stamps, each once.
class Diari {
public:
    Diari(Traspas& t, MostraLinia mostra)
        : t_(t)
        , mostra_(std::move(mostra))
    {
    }
    void nouAssentament() { primera_ = true; }
    // `import` is signed for the side `deure` names: a negative one is shown
    // positive on the other side, so that a sign is taken once.
    void linia(const QString& compte, Import import, bool deure, const QString& concepte)
    {
        if (import < Import()) {
            import = -import;
            deure = !deure;
        }
        if (mostra_) mostra_({primera_, compte, import, deure, concepte});
        primera_ = false;
    }
    // Each bordereau once: its section tells them apart.
    void segella(qint64 idBorder) { t_.borders.append(idBorder); }
    // Each source comes in the order of the entries' keys, an entry's rows
    // together: an entry already stamped is the last one, or one of an
    // earlier source, found by halves.
    void segella(const ClauApunt& a)
    {
        const auto abans = [](const ClauApunt& x, const ClauApunt& y) {
            return std::pair(x.CodiBanc, x.NumApunt) < std::pair(y.CodiBanc, y.NumApunt);
        };
        const auto anteriors = t_.apunts.cbegin() + fontsAnteriors_;
        if ((!t_.apunts.isEmpty() && mateixApunt(t_.apunts.last(), a)) ||
            std::binary_search(t_.apunts.cbegin(), anteriors, a, abans))
            return;
        t_.apunts.append(a);
    }
    // The entries stamped so far stand in order, as one source.
    void novaFont() { fontsAnteriors_ = t_.apunts.size(); }

private:
    Traspas& t_;
    const MostraLinia mostra_;
    bool primera_ = true;
    qsizetype fontsAnteriors_ = 0;
};

// Where a statement's rows hold the columns a section reads, found by their
// names in the first row for every row after it: no reader counts on the
// order a statement lists its columns in, and a name the statement lacks
// stops the walk rather than be read as none.
class ColumnesTraspas {
public:
    explicit ColumnesTraspas(QSqlRecord r)
        : r_(std::move(r))
    {
    }
    int operator[](const char* nom)
    {
        const int i = r_.indexOf(QString::fromLatin1(nom));
        if (i < 0 && falta_.isEmpty()) falta_ = QString::fromLatin1(nom);
        return i;
    }
    Result<> totes() const
    {
        if (falta_.isEmpty()) return {};
        return Failure("El campo " + falta_ + " no existe");
    }

private:
    const QSqlRecord r_;
    QString falta_;
};

// Rows taken one by one in the order of their entries and, within each, of
// their groups. A group is summed as its rows come and closed when the next
// group or entry begins, so that only its first row and its sum are held.
// The section `S` says which rows share an entry and a group, and what opens
// an entry and closes a group or an entry.
template <class S> class Trams {
public:
    using Fila = typename S::Fila;

    explicit Trams(S& seccio)
        : s_(seccio)
    {
    }

    Result<> afegeix(Fila f)
    {
        const bool entrada = !grup_ || !S::mateixaEntrada(*grup_, f);
        if (grup_ && (entrada || !S::mateixGrup(*grup_, f)))
            if (Result<> r = tancaGrup(entrada); !r) return r;
        if (entrada)
            if (Result<> r = s_.obreEntrada(f); !r) return r;
        if (grup_) {
            s_.suma(suma_, f);
            return {};
        }
        grup_ = std::move(f);
        suma_ = {};
        s_.suma(suma_, *grup_);
        return {};
    }

    Result<> acaba() { return grup_ ? tancaGrup(true) : Result<>(); }

private:
    Result<> tancaGrup(bool entrada)
    {
        const Result<> r = s_.tancaGrup(*grup_, suma_);
        if (r && entrada) s_.tancaEntrada();
        grup_.reset();
        return r;
    }

    S& s_;
    std::optional<Fila> grup_;
    typename S::Suma suma_{};
};

// Walks the rows of `sql` through the section, each row read by
// `S::llegeix` from the columns `S::Columnes` finds. A sum beyond what an
// amount holds stops the walk as any failure does.
template <class S>
Result<> recorreSeccio(Connexio& c, const QString& sql, const QVariantList& valors, S& seccio)
{
    Trams<S> trams(seccio);
    std::optional<typename S::Columnes> columnes;
    const auto protegit = [](auto fer) -> Result<> {
        try {
            return fer();
        } catch (const ErrorImport& e) {
            return Failure(QString::fromUtf8(e.what()));
        }
    };
    const Result<> llegides = c.recorreEnFlux(sql, valors, [&](const QSqlQuery& q) {
        return protegit([&]() -> Result<> {
            if (!columnes) {
                ColumnesTraspas noms(q.record());
                columnes.emplace(noms);
                if (Result<> totes = noms.totes(); !totes) return totes;
            }
            Result<typename S::Fila> f = S::llegeix(q, *columnes);
            if (!f) return f.failure();
            return trams.afegeix(std::move(*f));
        });
    });
    if (!llegides) return llegides;
    return protegit([&] { return trams.acaba(); });
}

// One line of a finalised bordereau with the companies that settle its
// share: the cedent or the movement's producer, the reinsurer or the
// intermediary the share is placed through. Its amounts carry the sign
// their gathering gave them, from the bordereau's kind and the movement's
// direction: turned back by the kind alone, they are what the cedent's side
// owes, negative where it is owed. The cedent's side's part is the share
// less the cedent's commission, the reinsurer side's the share less the
// reinsurer's (which holds the intermediary's), and the office earns the
// difference. A share that passes nothing through the office
// (NoPassaPerOficina: by current account, without brokerage) is not
// posted: the cedent and the reinsurer settle it between themselves, and
// no settlement of the office's would ever clear it.
struct FilaBorder {
    qint64 idBorder;
    struct Entrada {
        QDate data;
        QString cedent, tipus, ram;
        bool operator==(const Entrada&) const = default;
    } entrada;
    QString cedent, compteCedent, reasseguradora, compteReasseguradora, compteCorretatge;
    Import cedentNet, reasseguradoraNet, corretatge;
    bool posada = true;
};

struct ColumnesBorder {
    explicit ColumnesBorder(ColumnesTraspas& c)
        : idBorder(c["idBorder"])
        , data(c["DataBorder"])
        , cedent(c["CodiCedent"])
        , tipus(c["Tipus"])
        , ram(c["CodiRam"])
        , ciaCedent(c["CiaCedent"])
        , compteCedent(c["CompteCedent"])
        , reasseguradora(c["CiaReasseguradora"])
        , compteReasseguradora(c["CompteReasseguradora"])
        , compteCorretatge(c["CompteCorretatge"])
        , tipusBorder(c["TipusBorder"])
        , import(c["ImportBorder"])
        , retencioCedent(c["RetencioCedent"])
        , retencioReasseguradora(c["RetencioReasseguradora"])
        , tipusLiquidacio(c["TipusLiquidacio"])
    {
    }
    int idBorder, data, cedent, tipus, ram, ciaCedent, compteCedent, reasseguradora,
        compteReasseguradora, compteCorretatge, tipusBorder, import, retencioCedent,
        retencioReasseguradora, tipusLiquidacio;
};

QString MissatgeSenseCompteCorretatge(const QString& companyia)
{
    return "Es necesario asignar una cuenta contable de corretaje a la compañía " + companyia +
           " antes de traspasar a contabilidad general";
}

// One entry per date, cedent, contract type and branch: a Haber line per
// company of the reinsurer side with what it is owed and, beside it, the
// office's brokerage on its shares in its brokerage account; a Debe line per
// company of the cedent's side with what it owes, in the order of their
// codes, together their total. A company whose shares of the entry are
// none of them posted has no line; a bordereau is stamped with its entry
// all the same.
class SeccioBorders {
public:
    using Fila = FilaBorder;
    using Columnes = ColumnesBorder;
    struct Suma {
        Import reasseguradora, corretatge;
        bool posada = false;
    };

    explicit SeccioBorders(Diari& diari)
        : diari_(diari)
    {
    }

    static Result<Fila> llegeix(const QSqlQuery& q, const Columnes& col)
    {
        const auto imports = LlegeixImports({q.value(col.import), q.value(col.retencioCedent),
                                             q.value(col.retencioReasseguradora)});
        if (!imports) return imports.failure();
        const auto [import, retencioCedent, retencioReasseguradora] = *imports;
        const int signe = SigneLinia(q.value(col.tipusBorder).toString(), QVariant());
        const auto girat = [signe](Import i) { return signe < 0 ? -i : i; };
        return Fila{q.value(col.idBorder).toLongLong(),
                    {DataDeValor(q.value(col.data)), q.value(col.cedent).toString(),
                     q.value(col.tipus).toString(), q.value(col.ram).toString()},
                    q.value(col.ciaCedent).toString(),
                    q.value(col.compteCedent).toString(),
                    q.value(col.reasseguradora).toString(),
                    q.value(col.compteReasseguradora).toString(),
                    q.value(col.compteCorretatge).toString(),
                    girat(import - retencioCedent),
                    girat(import - retencioReasseguradora),
                    girat(retencioReasseguradora - retencioCedent),
                    !NoPassaPerOficina(q.value(col.tipusLiquidacio).toInt(),
                                       retencioReasseguradora - retencioCedent)};
    }
    static bool mateixaEntrada(const Fila& a, const Fila& b) { return a.entrada == b.entrada; }
    static bool mateixGrup(const Fila& a, const Fila& b)
    {
        return a.reasseguradora == b.reasseguradora;
    }

    Result<> obreEntrada(const Fila& f)
    {
        // A bordereau's rows all fall in one entry, except where the engine,
        // which compares codes regardless of case, interleaves the rows of
        // entries whose codes differ only in case: the bordereaux stamped
        // are told apart across such a run of entries.
        if (!anterior_ || !mateixaEntradaSenseCas(*anterior_, f.entrada)) segellats_.clear();
        anterior_ = f.entrada;
        diari_.nouAssentament();
        concepte_ = "Saldo Tecnico a " + FormataData(f.entrada.data);
        deutors_.clear();
        return {};
    }
    void suma(Suma& s, const Fila& f)
    {
        if (!segellats_.contains(f.idBorder)) {
            segellats_.insert(f.idBorder);
            diari_.segella(f.idBorder);
        }
        if (!f.posada) return;
        auto& [compte, deute] = deutors_[f.cedent];
        compte = f.compteCedent;
        deute += f.cedentNet;
        s.reasseguradora += f.reasseguradoraNet;
        s.corretatge += f.corretatge;
        s.posada = true;
    }
    Result<> tancaGrup(const Fila& g, const Suma& s)
    {
        if (!s.posada) return {};
        if (!s.corretatge.esZero() && g.compteCorretatge.trimmed().isEmpty())
            return Failure(MissatgeSenseCompteCorretatge(g.reasseguradora));
        diari_.linia(g.compteReasseguradora, s.reasseguradora, false, concepte_);
        if (!s.corretatge.esZero())
            diari_.linia(g.compteCorretatge, s.corretatge, false, concepte_);
        return {};
    }
    void tancaEntrada()
    {
        for (const auto& [codi, deutor] : deutors_)
            diari_.linia(deutor.first, deutor.second, true, concepte_);
    }

private:
    static bool mateixaEntradaSenseCas(const FilaBorder::Entrada& a, const FilaBorder::Entrada& b)
    {
        const auto igual = [](const QString& x, const QString& y) {
            return x.compare(y, Qt::CaseInsensitive) == 0;
        };
        return a.data == b.data && igual(a.cedent, b.cedent) && igual(a.tipus, b.tipus) &&
               igual(a.ram, b.ram);
    }

    Diari& diari_;
    QString concepte_;
    // The entry's companies of the cedent's side, by code: each one's
    // account and what it owes.
    std::map<QString, std::pair<QString, Import>> deutors_;
    std::optional<FilaBorder::Entrada> anterior_;
    QSet<qint64> segellats_;
};

// A line of a finalised settlement in the period, with its entry's bank and
// the company or sub-agent it settles with. Company lines: Import,
// Retencio, Corretatge, each signed as the office collects it (a payment
// negative), and the share's cedent and reinsurer accounts; sub-agent
// lines: Comissio, ImportIRPF.
struct FilaApunt {
    ClauApunt apunt;
    QString compteBanc, descripcio;
    Import importApunt;
    QString grup, compte, tipusCia;
    int tipusLiquidacio = Standard;
    Import a, b, c;
    QString compteCedent, compteReasseguradora;
};

// Where a settlement's rows hold their entry, and the company or sub-agent
// of each line (`grup`) with its ledger account.
struct ColumnesApunt {
    ColumnesApunt(ColumnesTraspas& c, const char* grup, const char* compte)
        : banc(c["CodiBanc"])
        , numero(c["NumApunt"])
        , compteBanc(c["CompteBanc"])
        , descripcio(c["Descripcio"])
        , importApunt(c["ImportApunt"])
        , grup(c[grup])
        , compte(c[compte])
    {
    }
    int banc, numero, compteBanc, descripcio, importApunt, grup, compte;
};

// The row's entry, and the company or sub-agent of its line; the line's
// amounts are read by its section, from columns of its own.
Result<FilaApunt> llegeixApunt(const QSqlQuery& q, const ColumnesApunt& col)
{
    const Result<Import> apunt = LlegeixImport(q.value(col.importApunt));
    if (!apunt) return apunt.failure();
    FilaApunt f;
    f.apunt = {q.value(col.banc).toLongLong(), q.value(col.numero).toLongLong()};
    f.compteBanc = q.value(col.compteBanc).toString();
    f.descripcio = q.value(col.descripcio).toString();
    f.importApunt = *apunt;
    f.grup = q.value(col.grup).toString();
    f.compte = q.value(col.compte).toString();
    return f;
}

// The rows of settlements: an entry per financial entry, a group per company
// or sub-agent in it.
struct SeccioApunts {
    using Fila = FilaApunt;

    static bool mateixaEntrada(const Fila& a, const Fila& b)
    {
        return mateixApunt(a.apunt, b.apunt);
    }
    static bool mateixGrup(const Fila& a, const Fila& b) { return a.grup == b.grup; }
    void tancaEntrada() {}
};

// The lines of an entry's companies or sub-agents against its bank line,
// which shows the total the user typed: each is held until the next comes,
// so that the last takes the difference between that total and the money
// of the lines, and the entry balances with the company showing what it
// paid or was paid.
class CostatsBanc {
public:
    explicit CostatsBanc(Diari& diari)
        : diari_(diari)
    {
    }
    void obre(Import total)
    {
        resta_ = total;
        pendent_.reset();
    }
    // `import` on the side `deure` names, of which `diners` passed through
    // the bank.
    void afegeix(const QString& compte, Import diners, Import import, bool deure,
                 const QString& concepte)
    {
        mostra();
        resta_ -= diners;
        pendent_ = LiniaAssentament{false, compte, import, deure, concepte};
    }
    void tanca()
    {
        if (pendent_) pendent_->import += resta_;
        mostra();
    }

private:
    void mostra()
    {
        if (pendent_)
            diari_.linia(pendent_->compte, pendent_->import, pendent_->deure, pendent_->concepte);
        pendent_.reset();
    }

    Diari& diari_;
    Import resta_;
    std::optional<LiniaAssentament> pendent_;
};

// One entry per company settlement: the bank at Debe with the total typed,
// each company at Haber with the money it settled, a payment being the
// negative of a collection. A standard settlement moves the shares less
// their commission; a current-account one only the office's brokerage,
// since the cedent and the reinsurer settled the shares between
// themselves: the company also settles its share less its commission,
// and the share's other party takes the rest of it on the other side.
class SeccioCompanyies : public SeccioApunts {
public:
    struct Columnes : ColumnesApunt {
        explicit Columnes(ColumnesTraspas& c)
            : ColumnesApunt(c, "CodiCia", "CompteCia")
            , tipusCia(c["TipusCia"])
            , tipusLiquidacio(c["TipusLiquidacio"])
            , import(c["Import"])
            , retencio(c["Retencio"])
            , corretatge(c["Corretatge"])
            , compteCedent(c["CompteCedent"])
            , compteReasseguradora(c["CompteReasseguradora"])
        {
        }
        int tipusCia, tipusLiquidacio, import, retencio, corretatge, compteCedent,
            compteReasseguradora;
    };
    struct Suma {
        Import diners, companyia;
    };

    // Import, Retencio and Corretatge into a, b and c.
    static Result<Fila> llegeix(const QSqlQuery& q, const Columnes& col)
    {
        Result<Fila> f = llegeixApunt(q, col);
        if (!f) return f;
        const auto linia =
            LlegeixImports({q.value(col.import), q.value(col.retencio), q.value(col.corretatge)});
        if (!linia) return linia.failure();
        Fila& fila = f.value();
        fila.a = (*linia)[0];
        fila.b = (*linia)[1];
        fila.c = (*linia)[2];
        fila.tipusCia = q.value(col.tipusCia).toString().trimmed().toUpper();
        fila.tipusLiquidacio = q.value(col.tipusLiquidacio).toInt();
        fila.compteCedent = q.value(col.compteCedent).toString();
        fila.compteReasseguradora = q.value(col.compteReasseguradora).toString();
        return f;
    }

    explicit SeccioCompanyies(Diari& diari)
        : diari_(diari)
        , costats_(diari)
    {
    }

    Result<> obreEntrada(const Fila& f)
    {
        diari_.nouAssentament();
        diari_.linia(f.compteBanc, f.importApunt, true, f.descripcio);
        costats_.obre(f.importApunt);
        descripcio_ = f.descripcio;
        contraparts_.clear();
        return {};
    }
    void suma(Suma& s, const Fila& f)
    {
        const Import net = f.a - f.b;
        if (f.tipusLiquidacio == Standard) {
            s.diners += net;
            s.companyia += net;
            return;
        }
        const bool cedent = CostatCedent(f.tipusCia);
        const Import propi = cedent ? net : -net;
        s.diners += f.c;
        s.companyia += propi;
        contraparts_[cedent ? f.compteReasseguradora : f.compteCedent] += propi - f.c;
    }
    Result<> tancaGrup(const Fila& g, const Suma& s)
    {
        diari_.segella(g.apunt);
        costats_.afegeix(g.compte, s.diners, s.companyia, false, g.descripcio);
        return {};
    }
    void tancaEntrada()
    {
        costats_.tanca();
        for (const auto& [compte, import] : contraparts_)
            diari_.linia(compte, import, true, descripcio_);
    }

private:
    Diari& diari_;
    CostatsBanc costats_;
    QString descripcio_;
    std::map<QString, Import> contraparts_;
};

// The rows of sub-agent settlements, Comissio and ImportIRPF into a and b,
// each sub-agent's part summed as its net and the withholding.
struct SeccioSubAgents : SeccioApunts {
    struct Columnes : ColumnesApunt {
        explicit Columnes(ColumnesTraspas& c)
            : ColumnesApunt(c, "CodiSubAgent", "CompteSubAgent")
            , comissio(c["Comissio"])
            , irpf(c["ImportIRPF"])
        {
        }
        int comissio, irpf;
    };
    struct Suma {
        Import net, irpf;
    };

    static Result<Fila> llegeix(const QSqlQuery& q, const Columnes& col)
    {
        Result<Fila> f = llegeixApunt(q, col);
        if (!f) return f;
        const auto imports = LlegeixImports({q.value(col.comissio), q.value(col.irpf)});
        if (!imports) return imports.failure();
        f.value().a = (*imports)[0];
        f.value().b = (*imports)[1];
        return f;
    }
    static void suma(Suma& s, const Fila& f)
    {
        s.net += f.a - f.b;
        s.irpf += f.b;
    }
};

// Each sub-agent settlement's commission entry: the commission at Debe, the
// sub-agent's net and the withholding (the tax office's due) at Haber. The
// entries are kept, by their keys, for the payments read after them.
class SeccioComissions : public SeccioSubAgents {
public:
    SeccioComissions(Diari& diari, const ConfigCompta& cfg)
        : diari_(diari)
        , cfg_(cfg)
    {
    }

    Result<> obreEntrada(const Fila& f)
    {
        diari_.nouAssentament();
        entrades_.push_back(f.apunt);
        return {};
    }
    Result<> tancaGrup(const Fila& g, const Suma& s)
    {
        diari_.linia(cfg_.CComis, s.net + s.irpf, true, g.descripcio);
        diari_.linia(g.compte, s.net, false, g.descripcio);
        diari_.linia(cfg_.CIRPF, s.irpf, false, g.descripcio);
        return {};
    }
    const std::vector<ClauApunt>& entrades() const { return entrades_; }

private:
    Diari& diari_;
    const ConfigCompta& cfg_;
    std::vector<ClauApunt> entrades_;
};

// Then each one's payment: the bank at Haber with the total typed, each
// sub-agent's net at Debe, so that the sub-agent's account is left at
// nothing. The rows are read again: a settlement that another user's run
// stamped or finalised in between would leave a payment without its
// commission entry, and refuses the run.
class SeccioPagaments : public SeccioSubAgents {
public:
    SeccioPagaments(Diari& diari, const std::vector<ClauApunt>& comissions)
        : diari_(diari)
        , costats_(diari)
        , comissions_(comissions)
    {
    }

    Result<> obreEntrada(const Fila& f)
    {
        if (llegides_ == comissions_.size() || !mateixApunt(comissions_[llegides_], f.apunt))
            return Failure(MissatgeTraspasConcurrent);
        ++llegides_;
        diari_.nouAssentament();
        diari_.linia(f.compteBanc, f.importApunt, false, f.descripcio);
        costats_.obre(f.importApunt);
        return {};
    }
    Result<> tancaGrup(const Fila& g, const Suma& s)
    {
        diari_.segella(g.apunt);
        costats_.afegeix(g.compte, s.net, s.net, true, g.descripcio);
        return {};
    }
    void tancaEntrada() { costats_.tanca(); }
    Result<> acaba() const
    {
        if (llegides_ != comissions_.size()) return Failure(MissatgeTraspasConcurrent);
        return {};
    }

private:
    Diari& diari_;
    CostatsBanc costats_;
    const std::vector<ClauApunt>& comissions_;
    std::size_t llegides_ = 0;
};

// A bordereau line whose company of the reinsurer side has no brokerage
// account while the office earns something on it: only then can an entry
// need the account it lacks.
QString consultaCorretatgeSenseCompte(const Dialecte& d)
{
    return consultaBorders(d, "1") +
           " And COALESCE(BM.RetencioReasseguradora, 0) <> COALESCE(BM.RetencioCedent, 0) "
           "And (Rea.CompteComptableCorretatge Is Null "
           "Or trim(Rea.CompteComptableCorretatge) = '') Limit 1";
}

// The refusal of a brokerage without its account comes before the run
// shows its first line: when one may arise, the bordereau entries are
// composed once unseen.
Result<> comprovaCorretatges(Connexio& c)
{
    const Result<std::optional<QVariant>> sense =
        c.cerca(consultaCorretatgeSenseCompte(c.dialecte()));
    if (!sense) return sense.failure();
    if (!*sense) return {};
    Traspas prova;
    Diari mut(prova, {});
    SeccioBorders borders(mut);
    return recorreSeccio(c, ConsultaLiniesBorders(c.dialecte()), {}, borders);
}

} // namespace

Result<Traspas> ComposaTraspas(Connexio& c, const ConfigCompta& cfg, const PeriodeTraspas& p,
                               const MostraLinia& mostra)
{
    const QVariantList periode{p.desde, p.fins};
    if (Result<> r = comprovaCorretatges(c); !r) return r.failure();
    Traspas t{SegellTraspas(cfg.Empresa, p.comptabilitzacio), {}, {}, {}};
    Diari diari(t, mostra);
    SeccioBorders borders(diari);
    if (Result<> r = recorreSeccio(c, ConsultaLiniesBorders(c.dialecte()), {}, borders); !r)
        return r.failure();
    SeccioCompanyies companyies(diari);
    if (Result<> r = recorreSeccio(c, ConsultaLiniesApunts(c.dialecte()), periode, companyies); !r)
        return r.failure();
    SeccioComissions comissions(diari, cfg);
    if (Result<> r = recorreSeccio(c, ConsultaLiniesSubAgents(), periode, comissions); !r)
        return r.failure();
    diari.novaFont();
    SeccioPagaments pagaments(diari, comissions.entrades());
    if (Result<> r = recorreSeccio(c, ConsultaLiniesSubAgents(), periode, pagaments); !r)
        return r.failure();
    if (Result<> r = pagaments.acaba(); !r) return r.failure();
    return t;
}

Result<Traspas> ComposaTraspas(Connexio& c, const ConfigCompta& cfg, const PeriodeTraspas& p)
{
    QList<LiniaAssentament> linies;
    Result<Traspas> t =
        ComposaTraspas(c, cfg, p, [&linies](const LiniaAssentament& l) { linies.append(l); });
    if (t) t.value().linies = std::move(linies);
    return t;
}
