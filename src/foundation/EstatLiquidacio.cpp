#include "EstatLiquidacio.h"

#include "db/Dialecte.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "platform/Rellotge.h"

#include <algorithm>
#include <functional>

namespace {

const char* const Noms[NombreEstats] = {
    "Anulat",          "Emes",     "Reclamat", "VencutNoReclamat", "VencutReclamat",
    "LiquidatParcial", "Liquidat",
};

int posicioDe(const QString& nom)
{
    for (int i = 0; i < NombreEstats; ++i)
        if (nom == QLatin1String(Noms[i])) return i;
    return -1;
}

// --- SQL ---------------------------------------------------------------------

// A Null direction counts as 0, as it does for the flow of the money in the
// movement lists, so that a row's settled columns are the same in both.
// Written as plain comparisons of the column, not of an expression of it, so
// that the engines can tell how many rows pass and join the tables well.
const QString Directe = QStringLiteral("(MEC.CanviSigne=0 Or MEC.CanviSigne Is Null)");
const QString Invers = QStringLiteral("(MEC.CanviSigne<>0 And MEC.CanviSigne Is Not Null)");

// Each condition is written so that the cheap tests come first: an engine
// stops at the first that fails.
struct PecesSQL {
    QString S;         // settled amount
    QString SC;        // settled commission
    QString S0;        // nothing of the amount settled
    QString SC0;       // nothing of the commission settled
    QStringList fila;  // what S0 and SC0 ask of the breakdown row alone, on SQLite
    QString C;         // commission
    QString C0;        // no commission
    QString venciment; // the days from today to the start date plus the payment-clause days
};

PecesSQL pecesSQL(const Dialecte& d, const Rellotge& r, bool costatCedent)
{
    // The settled column of each direction, and whether it is zero.
    const auto columna = [&](const char* directe, const char* invers) {
        return "Abs(" + d.CondicioSQL(Directe, directe, invers) + ")";
    };
    const auto zero = [](const char* directe, const char* invers) {
        return QString("(%1 And %2=0 Or %3 And %4=0)").arg(Directe, directe, Invers, invers);
    };
    // What `zero` implies whatever the direction: one of the two columns is
    // zero. It reads the breakdown row alone, so SQLite, which joins row by
    // row through the indexes, tests it before it looks up the movement and
    // the contract, and a row settled both ways costs no look-up. On
    // PostgreSQL it was measured to cost more than it saves. Added beside
    // `zero`, never in its place, it takes no row away.
    const auto unZero = [](const char* directe, const char* invers) {
        return QString("(%1=0 Or %2=0)").arg(directe, invers);
    };
    const char* cobrat = costatCedent ? "MED.ImportMovCobrat" : "MED.ImportMovPagat";
    const char* pagat = costatCedent ? "MED.ImportMovPagat" : "MED.ImportMovCobrat";
    const char* comCobrada = costatCedent ? "MED.RetencioCedCobrada" : "MED.RetencioReaPagada";
    const char* comPagada = costatCedent ? "MED.RetencioCedPagada" : "MED.RetencioReaCobrada";
    const QString comissio = costatCedent ? "MED.RetencioCed" : "MED.RetencioRea";
    PecesSQL p;
    p.S = columna(cobrat, pagat);
    p.SC = columna(comCobrada, comPagada);
    p.S0 = zero(cobrat, pagat);
    p.SC0 = zero(comCobrada, comPagada);
    if (d.motor() == Motor::SQLite) p.fila = {unZero(cobrat, pagat), unZero(comCobrada, comPagada)};
    p.C = "Abs(" + comissio + ")";
    p.C0 = comissio + "=0";
    p.venciment = d.DiesDes(r.avui(), "MEC.DataInicial", "Cap.ClausulaPagament");
    return p;
}

// The terms that must all hold for a row to be in the status. A row with
// nothing to settle is Liquidat and in no status of a row that waits for its
// money: the conditions below exclude one another.
QStringList termesSQL(const PecesSQL& p, Estat e)
{
    const QStringList res = QStringList{"MEC.Anulat=0"} + p.fila + QStringList{p.S0, p.SC0};
    const QString teImport = "(MED.ImportMov<>0 Or Not " + p.C0 + ")";
    const QString vencera = p.venciment + ">=0", vencut = p.venciment + "<0";
    const QString reclamat = "Not MEC.DataReclamacio Is Null",
                  noReclamat = "MEC.DataReclamacio Is Null";
    switch (e) {
    case Estat::Anulat:
        return {"MEC.Anulat<>0"};
    case Estat::Emes:
        return QStringList{"MED.ImportMov<>0", noReclamat} + res +
               QStringList{"(MEC.TipusComunicacio='N' Or " + vencera + ")"};
    case Estat::Reclamat:
        return QStringList{reclamat} + res + QStringList{teImport, vencera};
    case Estat::VencutNoReclamat:
        return QStringList{noReclamat, "MEC.TipusComunicacio<>'N'"} + res +
               QStringList{teImport, vencut};
    case Estat::VencutReclamat:
        return QStringList{reclamat} + res + QStringList{teImport, vencut};
    case Estat::LiquidatParcial:
        return {"MEC.Anulat=0", "(Not " + p.S0 + " Or Not " + p.SC0 + ")", teImport,
                "(Abs(MED.ImportMov)<>" + p.S + " Or " + p.C + "<>" + p.SC + ")"};
    case Estat::Liquidat:
        return {"MEC.Anulat=0", "(Abs(MED.ImportMov)=" + p.S + " And " + p.C + "=" + p.SC +
                                    " Or (MED.ImportMov=0 And " + p.C0 + "))"};
    }
    return {};
}

QString condicioSQL(const PecesSQL& p, Estat e)
{
    const QStringList termes = termesSQL(p, e);
    return e == Estat::Anulat ? termes.first() : " (" + termes.join(" And ") + ")";
}

qsizetype branquesAmb(const QList<QStringList>& branques, const QString& terme)
{
    return std::count_if(branques.begin(), branques.end(),
                         [&](const QStringList& b) { return b.contains(terme); });
}

// The term that most branches share, when two or more share one.
QString termeMesComu(const QList<QStringList>& branques)
{
    QString mesComu;
    qsizetype vegades = 1;
    for (const QStringList& b : branques)
        for (const QString& terme : b)
            if (const qsizetype n = branquesAmb(branques, terme); n > vegades)
                mesComu = terme, vegades = n;
    return mesComu;
}

// The disjunction of the statuses' terms with the terms they share written
// once, which is exact in SQL's logic as in Boole's (a And b Or a And c is
// a And (b Or c)). The shared terms stand alone in the WHERE clause, where an
// engine tests them as soon as their table is read, and each row meets the
// rest of the statuses' tests once.
QString factoritza(QList<QStringList> branques)
{
    QStringList comuns;
    for (const QString& terme : branques.first())
        if (branquesAmb(branques, terme) == branques.size()) comuns << terme;
    for (QStringList& b : branques)
        for (const QString& terme : comuns)
            b.removeOne(terme);
    // A branch left empty holds whenever the shared terms do.
    if (std::any_of(branques.begin(), branques.end(), std::mem_fn(&QStringList::isEmpty)))
        return comuns.join(" And ");
    // The branches that share the commonest term are factored apart from the rest.
    const QString mesComu = termeMesComu(branques);
    QStringList alternatives;
    if (mesComu.isEmpty()) {
        for (const QStringList& b : branques)
            alternatives << "(" + b.join(" And ") + ")";
    } else {
        QList<QStringList> amb, sense;
        for (const QStringList& b : branques)
            (b.contains(mesComu) ? amb : sense) << b;
        alternatives << "(" + factoritza(amb) + ")"
                     << "(" + factoritza(sense) + ")";
    }
    return (comuns << "(" + alternatives.join(" Or ") + ")").join(" And ");
}

// --- The same rules over values ------------------------------------------------

// SQL's three-valued logic: a comparison with Null is neither true nor false.
enum class Tri : signed char { Fals = -1, Nul = 0, Cert = 1 };
Tri operator&&(Tri a, Tri b)
{
    return std::min(a, b);
}
Tri operator||(Tri a, Tri b)
{
    return std::max(a, b);
}
Tri operator!(Tri a)
{
    return Tri(-int(a));
}
Tri tri(bool b)
{
    return b ? Tri::Cert : Tri::Fals;
}

// Amounts and flags alike, compared exactly as the engines compare them.
using Nombre = std::optional<Import>;

bool esNul(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

Nombre nombre(const QVariant& v)
{
    return Import::deValor(v);
}

Nombre abs(Nombre n)
{
    return n ? Nombre(n->abs()) : n;
}

template <typename Op> Tri compara(Nombre a, Nombre b, Op op)
{
    return a && b ? tri(op(*a, *b)) : Tri::Nul;
}

Tri zero(Nombre a)
{
    return compara(a, Import(), std::equal_to<>());
}
Tri iguals(Nombre a, Nombre b)
{
    return compara(a, b, std::equal_to<>());
}

std::optional<QDate> data(const QVariant& v)
{
    if (esNul(v)) return {};
    QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    if (v.typeId() == QMetaType::QString) d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// What the row is, on one side, in the terms of the conditions.
struct Fets {
    Tri anulat, vigent, resLiquidat, reclamat, maiVenc, potVencer, vencera, vencut;
    Tri importNoZero, teImport, difereix, algunaLiquidada, quadra, buit;
};

Fets fets(bool costatCedent, const FilaEstat& f, const QDate& avui)
{
    const bool directe = esNul(f.CanviSigne) || nombre(f.CanviSigne) == Import();
    const bool cobrat = costatCedent == directe;
    const Nombre S = abs(nombre(cobrat ? f.ImportMovCobrat : f.ImportMovPagat));
    const QVariant& liquidada = costatCedent
                                    ? (cobrat ? f.RetencioCedCobrada : f.RetencioCedPagada)
                                    : (cobrat ? f.RetencioReaCobrada : f.RetencioReaPagada);
    const Nombre SC = abs(nombre(liquidada));
    const Nombre C = abs(nombre(costatCedent ? f.RetencioCed : f.RetencioRea));
    const Nombre IM = nombre(f.ImportMov);
    const Nombre anulat = nombre(f.Anulat);

    std::optional<QDate> venciment = data(f.DataInicial);
    if (venciment && !esNul(f.ClausulaPagament))
        venciment = venciment->addDays(f.ClausulaPagament.toInt());
    else
        venciment.reset();
    const Tri N = esNul(f.TipusComunicacio)
                      ? Tri::Nul
                      : tri(f.TipusComunicacio.toString().compare("N", Qt::CaseInsensitive) == 0);

    Fets r;
    r.anulat = !zero(anulat);
    r.vigent = zero(anulat);
    r.resLiquidat = zero(S) && zero(SC);
    r.reclamat = tri(!esNul(f.DataReclamacio));
    r.maiVenc = N;
    r.potVencer = !N;
    r.vencera = venciment ? tri(*venciment >= avui) : Tri::Nul;
    r.vencut = venciment ? tri(*venciment < avui) : Tri::Nul;
    r.importNoZero = !zero(IM);
    r.teImport = !zero(IM) || !zero(C);
    r.difereix = !iguals(abs(IM), S) || !iguals(C, SC);
    r.algunaLiquidada = !zero(S) || !zero(SC);
    r.quadra = iguals(abs(IM), S) && iguals(C, SC);
    r.buit = zero(IM) && zero(C);
    return r;
}

// Each line reads as the SQL condition of the same status.
Tri compleix(const Fets& f, Estat e)
{
    switch (e) {
    case Estat::Anulat:
        return f.anulat;
    case Estat::Emes:
        return f.vigent && f.resLiquidat && !f.reclamat && (f.maiVenc || f.vencera) &&
               f.importNoZero;
    case Estat::Reclamat:
        return f.vigent && f.resLiquidat && f.reclamat && f.vencera && f.teImport;
    case Estat::VencutNoReclamat:
        return f.vigent && f.resLiquidat && !f.reclamat && f.potVencer && f.vencut && f.teImport;
    case Estat::VencutReclamat:
        return f.vigent && f.resLiquidat && f.reclamat && f.vencut && f.teImport;
    case Estat::LiquidatParcial:
        return f.vigent && f.difereix && f.algunaLiquidada && f.teImport;
    case Estat::Liquidat:
        return f.vigent && (f.quadra || f.buit);
    }
    return Tri::Fals;
}

// --- Reading the columns ---------------------------------------------------------

struct Camp {
    const char* nom;
    QVariant FilaEstat::*membre;
};

const std::array<Camp, 15> Camps = {{
    {"Anulat", &FilaEstat::Anulat},
    {"CanviSigne", &FilaEstat::CanviSigne},
    {"DataReclamacio", &FilaEstat::DataReclamacio},
    {"TipusComunicacio", &FilaEstat::TipusComunicacio},
    {"DataInicial", &FilaEstat::DataInicial},
    {"ClausulaPagament", &FilaEstat::ClausulaPagament},
    {"ImportMov", &FilaEstat::ImportMov},
    {"RetencioCed", &FilaEstat::RetencioCed},
    {"RetencioRea", &FilaEstat::RetencioRea},
    {"ImportMovCobrat", &FilaEstat::ImportMovCobrat},
    {"ImportMovPagat", &FilaEstat::ImportMovPagat},
    {"RetencioCedCobrada", &FilaEstat::RetencioCedCobrada},
    {"RetencioCedPagada", &FilaEstat::RetencioCedPagada},
    {"RetencioReaCobrada", &FilaEstat::RetencioReaCobrada},
    {"RetencioReaPagada", &FilaEstat::RetencioReaPagada},
}};

} // namespace

QString NomEstat(int posicio)
{
    return posicio >= 0 && posicio < NombreEstats ? QString(Noms[posicio]) : QString();
}

QStringList EtiquetesEstats()
{
    return {"Anulados",
            "Emitidos",
            "Reclamados",
            "Vencidos no reclamados",
            "Vencidos reclamados",
            "Liquidados parcialmente",
            "Liquidados"};
}

Result<RangEstats> ComprovaRangEstats(int desde, int fins)
{
    if (fins < desde) return Failure(MissatgeRangEstats);
    return RangEstats{NomEstat(desde), NomEstat(fins)};
}

QString CondicioEstat(const Dialecte& d, const Rellotge& r, bool costatCedent, const QString& estat)
{
    const int i = posicioDe(estat);
    return i < 0 ? QString() : condicioSQL(pecesSQL(d, r, costatCedent), Estat(i));
}

QString CondicioEstats(const Dialecte& d, const Rellotge& r, bool costatCedent,
                       const QString& desde, const QString& fins)
{
    const int de = posicioDe(desde);
    const int a = posicioDe(fins);
    if (de < 0 || a < 0 || de > a || (de == 0 && a == NombreEstats - 1)) return {};
    if (de == int(Estat::Emes) && a == NombreEstats - 1) return " And MEC.Anulat=0";
    const PecesSQL p = pecesSQL(d, r, costatCedent);
    if (de == a) return " And " + condicioSQL(p, Estat(de));
    QList<QStringList> estats;
    for (int i = de; i <= a; ++i)
        estats << termesSQL(p, Estat(i));
    return " And " + factoritza(estats);
}

CampsEstat::CampsEstat(const RowSet& rs)
    : rs_(rs)
{
    for (size_t i = 0; i < Camps.size(); ++i)
        index_[i] = rs.indexCamp(Camps[i].nom);
}

bool CampsEstat::complets() const
{
    return std::none_of(index_.begin(), index_.end(), [](int i) { return i < 0; });
}

template <typename Valor> FilaEstat CampsEstat::llegeix(Valor valor) const
{
    FilaEstat f;
    for (size_t i = 0; i < Camps.size(); ++i)
        if (index_[i] >= 0) f.*Camps[i].membre = valor(index_[i]);
    return f;
}

FilaEstat CampsEstat::fila(int posicio) const
{
    return llegeix([&](int camp) { return rs_.valorA(posicio, camp); });
}

FilaEstat CampsEstat::actual() const
{
    return llegeix([&](int camp) { return rs_.valor(camp); });
}

std::optional<Estat> EstatDe(bool costatCedent, const FilaEstat& fila, const QDate& avui)
{
    const Fets f = fets(costatCedent, fila, avui);
    for (int i = 0; i < NombreEstats; ++i)
        if (compleix(f, Estat(i)) == Tri::Cert) return Estat(i);
    return std::nullopt;
}

QString TexteEstat(std::optional<Estat> estat)
{
    switch (estat.value_or(Estat::Emes)) {
    case Estat::Anulat:
        return "Anulado";
    case Estat::Emes:
        return "Emitido";
    case Estat::Reclamat:
        return "Reclamado";
    case Estat::VencutNoReclamat:
        return "Vencido pendiente de reclamar";
    case Estat::VencutReclamat:
        return "Vencido reclamado";
    case Estat::LiquidatParcial:
        return "Liquidado parcialmente";
    case Estat::Liquidat:
        return "Liquidado";
    }
    return {};
}

QString TexteEstatMoviment(bool costatCedent, const FilaEstat& fila, const QDate& avui)
{
    return TexteEstat(EstatDe(costatCedent, fila, avui));
}
