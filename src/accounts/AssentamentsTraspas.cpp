// The journal entries of a transfer, from the rows as the sources join them:
// a row that does not join (a reinsurer that names no company, an entry
// without lines) is neither shown nor stamped. Each source is read in the
// order of its entries and its lines are composed and handed over as its
// rows arrive: a run holds one group of rows at a time and the keys of the
// rows it stamps, never the journal, whatever the number of rows.
#include "accounts/ConfigCompta.h"
#include "accounts/TraspasComptable.h"
#include "db/Connexio.h"
#include "db/DataValor.h"
#include "platform/Regional.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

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
        "Where B.Finalitzat <> 0 And B.Traspassat Is Null "
        "Order By B.DataBorder, B.CodiCedent, B.Tipus, B.CodiRam, MED.CodiReasseguradora, "
        "MED.Codi, MED.NumMoviment");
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
    void linia(const QString& compte, Import import, bool deure, const QString& concepte)
    {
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
// `S::llegeix`. A sum beyond what an amount holds stops the walk as any
// failure does.
template <class S>
Result<> recorreSeccio(Connexio& c, const QString& sql, const QVariantList& valors, S& seccio)
{
    Trams<S> trams(seccio);
    const auto protegit = [](auto fer) -> Result<> {
        try {
            return fer();
        } catch (const ErrorImport& e) {
            return Failure(QString::fromUtf8(e.what()));
        }
    };
    const Result<> llegides = c.recorreEnFlux(sql, valors, [&](const QSqlQuery& q) {
        return protegit([&]() -> Result<> {
            Result<typename S::Fila> f = S::llegeix(q);
            if (!f) return f.failure();
            return trams.afegeix(std::move(*f));
        });
    });
    if (!llegides) return llegides;
    return protegit([&] { return trams.acaba(); });
}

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

// One entry per date, cedent, contract type and branch: a Haber line per
// reinsurer, and the cedent of the entry's first row at Debe with their total.
class SeccioBorders {
public:
    using Fila = FilaBorder;
    using Suma = Import;

    explicit SeccioBorders(Diari& diari)
        : diari_(diari)
    {
    }

    static Result<Fila> llegeix(const QSqlQuery& q)
    {
        const auto imports = LlegeixImports({q.value(9), q.value(10)});
        if (!imports) return imports.failure();
        const Import import = (*imports)[0] - (*imports)[1];
        return Fila{q.value(0).toLongLong(),
                    {DataDeValor(q.value(1)), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString()},
                    q.value(5).toString(),
                    q.value(6).toString(),
                    q.value(7).toString(),
                    ValorLogic(q.value(8)) ? -import : import};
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
        compteCedent_ = f.compteCedent;
        total_ = Import();
        return {};
    }
    void suma(Import& s, const Fila& f)
    {
        s += f.import;
        if (!segellats_.contains(f.idBorder)) {
            segellats_.insert(f.idBorder);
            diari_.segella(f.idBorder);
        }
    }
    Result<> tancaGrup(const Fila& g, Import s)
    {
        diari_.linia(g.compteReasseguradora, s, false, concepte_);
        total_ += s;
        return {};
    }
    void tancaEntrada() { diari_.linia(compteCedent_, total_, true, concepte_); }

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
    QString concepte_, compteCedent_;
    Import total_;
    std::optional<FilaBorder::Entrada> anterior_;
    QSet<qint64> segellats_;
};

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

Result<FilaApunt> llegeixApunt(const QSqlQuery& q)
{
    const Result<Import> apunt = LlegeixImport(q.value(4));
    const auto linia = LlegeixImports({q.value(9), q.value(10), q.value(11)});
    if (!apunt) return apunt.failure();
    if (!linia) return linia.failure();
    return FilaApunt{{q.value(0).toLongLong(), q.value(1).toLongLong()},
                     q.value(2).toString(),
                     q.value(3).toString(),
                     *apunt,
                     q.value(5).toString(),
                     q.value(6).toString(),
                     q.value(7).toString(),
                     q.value(8).toString() == QLatin1String("C"),
                     (*linia)[0],
                     (*linia)[1],
                     (*linia)[2]};
}

// The rows of settlements: an entry per financial entry, a group per company
// or sub-agent in it.
struct SeccioApunts {
    using Fila = FilaApunt;

    static Result<Fila> llegeix(const QSqlQuery& q) { return llegeixApunt(q); }
    static bool mateixaEntrada(const Fila& a, const Fila& b)
    {
        return mateixApunt(a.apunt, b.apunt);
    }
    static bool mateixGrup(const Fila& a, const Fila& b) { return a.grup == b.grup; }
    void tancaEntrada() {}
};

// One entry per company settlement: the bank on the side money moves, each
// company on the other with what it settled and its commission back on the
// bank's side. A commission needs its company's ledger account.
class SeccioCompanyies : public SeccioApunts {
public:
    struct Suma {
        Import suma, corretatge;
    };

    explicit SeccioCompanyies(Diari& diari)
        : diari_(diari)
    {
    }

    Result<> obreEntrada(const Fila& f)
    {
        diari_.nouAssentament();
        cobrament_ = f.cobrament;
        diari_.linia(f.compteBanc, f.importApunt, cobrament_, f.descripcio);
        return {};
    }
    static void suma(Suma& s, const Fila& f)
    {
        s.suma += f.a - f.b + f.c;
        s.corretatge += f.c;
    }
    Result<> tancaGrup(const Fila& g, const Suma& s)
    {
        if (!s.corretatge.esZero() && g.compteCorretatge.trimmed().isEmpty())
            return Failure("Es necesario asignar una cuenta contable de corretaje a la "
                           "compañía " +
                           g.grup + " antes de traspasar a contabilidad general");
        diari_.segella(g.apunt);
        diari_.linia(g.compte, s.suma, !cobrament_, g.descripcio);
        if (!s.corretatge.esZero())
            diari_.linia(g.compteCorretatge, s.corretatge, cobrament_, g.descripcio);
        return {};
    }

private:
    Diari& diari_;
    bool cobrament_ = false;
};

// A sub-agent's part of a settlement: its net and the withholding.
struct SumaSubAgent {
    Import net, irpf;
};

void sumaSubAgent(SumaSubAgent& s, const FilaApunt& f)
{
    s.net += f.a - f.b;
    s.irpf += f.b;
}

// Each sub-agent settlement's commission entry: the commission at Debe, the
// sub-agent's net and the withholding (the tax office's due) at Haber. The
// entries are kept, by their keys, for the payments read after them.
class SeccioComissions : public SeccioApunts {
public:
    using Suma = SumaSubAgent;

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
    static void suma(Suma& s, const Fila& f) { sumaSubAgent(s, f); }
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

// Then each one's payment: the bank at Haber, each sub-agent's net at Debe,
// so that the sub-agent's account is left at nothing. The rows are read
// again: a settlement that another user's run stamped or finalised in
// between would leave a payment without its commission entry, and refuses
// the run.
class SeccioPagaments : public SeccioApunts {
public:
    using Suma = SumaSubAgent;

    SeccioPagaments(Diari& diari, const std::vector<ClauApunt>& comissions)
        : diari_(diari)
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
        return {};
    }
    static void suma(Suma& s, const Fila& f) { sumaSubAgent(s, f); }
    Result<> tancaGrup(const Fila& g, const Suma& s)
    {
        diari_.segella(g.apunt);
        diari_.linia(g.compte, s.net, true, g.descripcio);
        return {};
    }
    Result<> acaba() const
    {
        if (llegides_ != comissions_.size()) return Failure(MissatgeTraspasConcurrent);
        return {};
    }

private:
    Diari& diari_;
    const std::vector<ClauApunt>& comissions_;
    std::size_t llegides_ = 0;
};

// A line of a company without a commission account that carries a
// commission: only then can a group need the account it lacks.
const QString ConsultaCorretatgeSenseCompte = QStringLiteral(
    "Select 1 From MovimentsFinancers MF "
    "Inner Join MovimentsFinancersDetall MFD On MF.CodiBanc = MFD.CodiBanc "
    "And MF.NumApunt = MFD.NumApunt "
    "Inner Join Companyies On MFD.CodiCia = Companyies.CodiCompanyia "
    "Where MF.Finalitzat <> 0 And MF.DataApunt >= ? And MF.DataApunt <= ? "
    "And MF.Traspassat Is Null And MFD.Corretatge <> 0 "
    "And (Companyies.CompteComptableCorretatge Is Null "
    "Or trim(Companyies.CompteComptableCorretatge) = '') Limit 1");

// The refusal of a commission without its account comes before the run
// shows its first line: when one may arise, the company entries are
// composed once unseen.
Result<> comprovaCorretatges(Connexio& c, const QVariantList& periode)
{
    const Result<std::optional<QVariant>> sense = c.cerca(ConsultaCorretatgeSenseCompte, periode);
    if (!sense) return sense.failure();
    if (!*sense) return {};
    Traspas prova;
    Diari mut(prova, {});
    SeccioCompanyies companyies(mut);
    return recorreSeccio(c, ConsultaLiniesApunts(), periode, companyies);
}

} // namespace

Result<Traspas> ComposaTraspas(Connexio& c, const ConfigCompta& cfg, const PeriodeTraspas& p,
                               const MostraLinia& mostra)
{
    const QVariantList periode{p.desde, p.fins};
    if (Result<> r = comprovaCorretatges(c, periode); !r) return r.failure();
    Traspas t{SegellTraspas(cfg.Empresa, p.comptabilitzacio), {}, {}, {}};
    Diari diari(t, mostra);
    SeccioBorders borders(diari);
    if (Result<> r = recorreSeccio(c, ConsultaLiniesBorders(), {}, borders); !r)
        return r.failure();
    SeccioCompanyies companyies(diari);
    if (Result<> r = recorreSeccio(c, ConsultaLiniesApunts(), periode, companyies); !r)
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
