/*
 * Draws the contracts of a synthetic office risk by risk. When no (year, layer) pair is pending,
 * the next risk's shared terms are drawn into r_ and its pairs are queued; each pair then becomes
 * one contract, to which its placement lines and details are added. The queue and r_ outlive a
 * call, so a risk cut off by the end of one batch goes on in the next. All the draws come from one
 * generator, so adding, dropping or reordering a draw changes everything drawn after it.
 */
#include "Contractes.h"

#include "Atzar.h"
#include "Escala.h"
#include "Valors.h"

#include <QStringList>
#include <algorithm>

namespace {

const QStringList Tipus = {"FQS", "FAY", "FXL", "CQS", "CSP", "CXL", "CSL"};
const QStringList FormesPagament = {"Anual", "Semestral", "Trimestral", "Mensual", "Único"};
// Read with the same index as FormesPagament, so both lists must keep one order: index 2 is
// "Trimestral" and 3 months.
const int MesosForma[] = {12, 6, 3, 1, 12};
const int PrimerAny = 2017, DarrerAny = 2028;
// imports() draws an index from 0 to 6, which has to follow the length of this list.
const qint64 Sumes[] = {100'000, 250'000, 500'000, 1'000'000, 2'500'000, 5'000'000, 10'000'000};

// Shares are drawn in quarters of a per cent, which doubles hold exactly, so
// that the lines of a contract add up to its placed share to the last digit.
constexpr int Quarts = 4;

bool esTractat(const QString& tipus)
{
    return tipus.startsWith('C');
}

} // namespace

FabricaContractes::FabricaContractes(const Escala& e, const Mestres& m, Atzar& atzar)
    : m_(m)
    , atzar_(atzar)
    , total_(e.contractes)
{
}

void FabricaContractes::fabrica(Lot& lot, int quants)
{
    // The total can be reached in the middle of a risk, whose remaining years and layers are then
    // not made.
    for (int i = 0; i < quants && !acabat(); ++i) {
        if (pendents_.empty()) nouRisc();
        const auto [any, tram] = pendents_.front();
        pendents_.erase(pendents_.begin());
        lot.contractes.push_back(contracte(any, tram));
        ++fets_;
    }
}

void FabricaContractes::nouRisc()
{
    ++risc_;
    // Contracts already made are scaled to a cedent's index: with 2,000 contracts and 40 cedents,
    // a risk begun after 50 contracts gets 50 × 40 / 2000 = 1. The index stays in range because
    // fabrica() comes here only while fets_ is below total_. The product is taken in 64 bits so
    // that large offices do not overflow it.
    parts(int(qint64(fets_) * qint64(m_.cedents.size()) / total_));
    // parts() has to come first: the terms and the amounts both depend on the type it draws.
    condicions();
    imports();
    pendents_.clear();
    for (int a = 0; a < r_.anys; ++a)
        for (int t = 1; t <= r_.trams; ++t)
            pendents_.emplace_back(r_.primerAny + a, t);
}

// Each cedent works three types and a few branches, so that its bordereaux
// and settlements gather many contracts.
void FabricaContractes::parts(int cedent)
{
    r_.cedent = m_.cedents[std::size_t(cedent)];
    // The steps of two give cedent 5 the indexes 5, 7 and 9, which wrap round to 5, 0 and 2: CXL,
    // FQS and FXL.
    r_.tipus = Tipus[(cedent + 2 * atzar_.pondera({50, 30, 20})) % Tipus.size()];
    r_.ram = (3 * cedent + atzar_.pondera({60, 30, 10})) % int(m_.rams.size());
    r_.origen = atzar_.pondera({60, 10, 10, 8, 8, 4});
    r_.productor = atzar_.cert(0.25) ? atzar_.tria(m_.productors) : Cap;
    r_.gestor = int(atzar_.enter(0, qint64(m_.gestors.size()) - 1));
    r_.moneda = atzar_.pondera({90, 7, 3});
}

void FabricaContractes::condicions()
{
    r_.anys = atzar_.pondera({40, 35, 25}) + 1;
    r_.trams = esXL(r_.tipus) ? atzar_.pondera({50, 30, 20}) + 1 : 1;
    // The last renewal may not pass DarrerAny: a risk of three years starts in 2026 at the latest,
    // and ends with 2028.
    r_.primerAny = int(atzar_.enter(PrimerAny, DarrerAny - r_.anys + 1));
    // Treaties start on 1 January; the other types start up to 330 days later, by the same number
    // of days in each of their years.
    r_.diaAny = esTractat(r_.tipus) ? 0 : int(atzar_.enter(0, 330));
    if (atzar_.cert(0.02))
        r_.clausulaPagament.reset();
    else
        r_.clausulaPagament = 30 * (atzar_.pondera({20, 40, 30, 10}) + 1);
    const int forma = atzar_.pondera({40, 20, 25, 5, 10});
    r_.formaPagament = FormesPagament[forma];
    r_.mesosPeriode = MesosForma[forma];
}

void FabricaContractes::imports()
{
    // Multiplying before dividing keeps the whole euros exact: 250,000 × 137 / 100 = 342,500.
    r_.sumaAssegurada = euros(Sumes[atzar_.enter(0, 6)] * atzar_.enter(100, 199) / 100);
    r_.limit = euros(1'000'000 * atzar_.enter(1, 10));
    r_.prioritat = r_.limit.entre(double(atzar_.enter(2, 10)), AlCentim);
    // An excess of loss costs 1% to 5% of its limit, any other type 0.05% to 0.5% of its sum
    // insured.
    r_.primaAnual = esXL(r_.tipus)
                        ? r_.limit.per(double(atzar_.enter(10, 50)) / 1000, AlCentim)
                        : r_.sumaAssegurada.per(double(atzar_.enter(5, 50)) / 10000, AlCentim);
}

Contracte FabricaContractes::contracte(int any, int tram)
{
    const Risc& r = r_;
    Contracte c;
    c.tipus = r.tipus;
    c.risc = risc_;
    c.any = any;
    c.tram = tram;
    // Risk 12, year 2024, layer 1 and type CXL end the code as "0000012/24/01-CXL". Year and layer
    // are part of it, so the contracts of one risk differ in their codes.
    c.codi = QString("%1-%2/%3/%4/%5-%6")
                 .arg(m_.origens[r.origen].codi, m_.rams[r.ram].codi)
                 .arg(risc_, 7, 10, QChar('0'))
                 .arg(any % 100, 2, 10, QChar('0'))
                 .arg(tram, 2, 10, QChar('0'))
                 .arg(r.tipus);
    c.origen = r.origen;
    c.ram = r.ram;
    c.cedent = r.cedent;
    c.productor = r.productor;
    c.gestor = r.gestor;
    c.moneda = r.moneda;
    c.efecte = diaDe(any, 1, 1) + r.diaAny;
    c.venciment = sumaMesos(c.efecte, 12) - 1;
    c.clausulaPagament = r.clausulaPagament;
    c.formaPagament = r.formaPagament;
    c.mesosPeriode = r.mesosPeriode;
    c.tipusLiquidacio = atzar_.pondera({90, 5, 5});
    // Later years and higher layers cost more and less.
    c.primaAnual = r.primaAnual.per(double(100 + 3 * (any - r.primerAny)) / (100 * tram), AlCentim);
    c.sumaAssegurada = r.sumaAssegurada;
    c.limit = r.limit;
    // Each layer starts where the one below ends: with a limit of 4,000,000 and a first priority
    // of 1,000,000, layers 1 to 3 start at 1, 5 and 9 million.
    c.prioritat = r.prioritat + r.limit.per(tram - 1, AlCentim);
    // Both steps read fields set above: the lines need the type and the producer, the details the
    // type and the sum insured.
    colocacio(c);
    detalls(c);
    return c;
}

void FabricaContractes::colocacio(Contracte& c)
{
    static const int Ordres[] = {25, 30, 40, 50, 60, 75};
    c.ordre = atzar_.cert(0.7) ? 100 : Ordres[atzar_.enter(0, 5)];
    // Counted in quarters of a per cent, nine tenths of a 25% order is 25 × 4 × 9 / 10 = 90, or
    // 22.5%.
    const int quarts = int(c.ordre) * Quarts * (atzar_.cert(0.8) ? 10 : 9) / 10;
    const int linies = atzar_.pondera({30, 40, 30}) + 1;
    std::vector<int> pesos;
    int suma = 0;
    for (int i = 0; i < linies; ++i)
        suma += pesos.emplace_back(int(atzar_.enter(1, 4)));
    int restants = quarts;
    for (int i = 0; i < linies; ++i) {
        // The last line takes what the rounding down left: 400 quarters with weights 1, 2 and 4
        // give 57, 114 and 229, that is 14.25%, 28.5% and 57.25%.
        const int q = i + 1 == linies ? restants : quarts * pesos[std::size_t(i)] / suma;
        restants -= q;
        c.linies.push_back(linia(c, double(q) / Quarts, i == 0 && atzar_.cert(0.03)));
    }
}

Linia FabricaContractes::linia(const Contracte& c, double percentatge, bool senseReasseguradora)
{
    static const double Cedent[] = {10, 12.5, 15, 20, 25, 30};
    static const double CedentXL[] = {0, 0, 2.5, 5};
    static const double Marge[] = {2.5, 5, 7.5, 10};
    Linia l;
    l.percentatge = percentatge;
    if (!senseReasseguradora) {
        bool repetida = true;
        // Draws again until the reinsurer is on none of the contract's earlier lines. It ends only
        // if there are at least as many reinsurers as lines, of which there can be three.
        while (repetida) {
            l.reasseguradora = atzar_.tria(m_.reasseguradores);
            repetida = false;
            for (const Linia& altra : c.linies)
                repetida = repetida || altra.reasseguradora == l.reasseguradora;
        }
    }
    // A line without a reinsurer always has an intermediary, so that it names somebody; the others
    // have one in about 15 cases of 100.
    if (senseReasseguradora || atzar_.cert(0.15)) {
        l.intermediari = atzar_.tria(m_.intermediaris);
        l.comisioDovrel = 2.0;
    }
    l.comisioCedent = esXL(c.tipus) ? CedentXL[atzar_.enter(0, 3)] : Cedent[atzar_.enter(0, 5)];
    l.comisioReasseguradora = l.comisioCedent + Marge[atzar_.enter(0, 3)];
    if (c.productor != Cap) l.comisioDovrelCedent = 2.5;
    return l;
}

void FabricaContractes::detalls(Contracte& c)
{
    for (int n = int(atzar_.enter(0, 2)), i = 0; i < n; ++i) {
        const int clausula = int(atzar_.enter(1, m_.clausules));
        // A clause drawn twice is kept once, so a contract may end with fewer than n.
        if (std::find(c.clausules.begin(), c.clausules.end(), clausula) == c.clausules.end())
            c.clausules.push_back(clausula);
    }
    if (atzar_.cert(0.1)) {
        // The first index stops one short of the last, because a second sub-agent is taken from
        // the next place.
        const int primer = int(atzar_.enter(0, qint64(m_.subAgents.size()) - 2));
        for (int i = 0, n = int(atzar_.enter(1, 2)); i < n; ++i) {
            const int tipus = int(atzar_.enter(0, 1));
            c.subAgents.push_back({primer + i, tipus, tipus == 0 ? 5.0 * atzar_.enter(1, 3) : 1.0});
        }
    }
    // The capitals are the whole sum, its half and its third: 300,000 gives 300,000, 150,000 and
    // 100,000, the first one flagged.
    if (c.tipus == "FQS" || c.tipus == "FAY")
        for (int i = 0, n = int(atzar_.enter(1, 3)); i < n; ++i)
            c.capitals.push_back({c.sumaAssegurada.entre(i + 1, AlCentim),
                                  0.5 * double(atzar_.enter(1, 4)), i == 0});
}
