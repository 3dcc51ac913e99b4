/*
 * Generates the movements of a batch of contracts and splits each over the contract's placement
 * lines. The constructor draws a weight for each contract, quants() turns the weights into numbers
 * of movements, and fabrica() calls moviment() that many times. moviment() picks a type, sets
 * dates and amounts, writes the breakdown, updates the contract's totals and finally appends the
 * movement. Records refer to each other by position in the batch's lists, so the order of these
 * steps matters.
 */
#include "Moviments.h"

#include "Atzar.h"
#include "Escala.h"
#include "Valors.h"

namespace {

// Indices into Mestres::tipusMoviments, in the order they are made there.
int triaTipus(Atzar& atzar, bool xl)
{
    return xl ? atzar.pondera({30, 3, 22, 5, 15, 5, 15, 5})
              : atzar.pondera({55, 5, 15, 5, 10, 5, 5, 0});
}

} // namespace

FabricaMoviments::FabricaMoviments(const Escala& e, const Mestres& m, Atzar& atzar)
    : m_(m)
    , atzar_(atzar)
    , moviments_(e.moviments)
{
    // Drawn for the whole office first, so that each contract's number of
    // movements is known batch by batch and all of them add up to the scale.
    pesos_.reserve(std::size_t(e.contractes) + 1);
    pesos_.push_back(0);
    for (int i = 0; i < e.contractes; ++i)
        pesos_.push_back(pesos_.back() + atzar_.enter(1, 9));
}

// Subtracting two truncated running shares makes the counts add up exactly. Weights 2, 3 and 5
// with 7 movements give limits 0, 1, 3 and 7, hence 1, 2 and 4 movements.
int FabricaMoviments::quants(int contracte) const
{
    const qint64 total = pesos_.back();
    const auto fins = [&](int i) { return pesos_[std::size_t(i)] * moviments_ / total; };
    return int(fins(contracte + 1) - fins(contracte));
}

// primer + i must stay below the number of contracts the weights were drawn for. primes starts
// again at 0 for each contract, as it places that contract's instalments.
void FabricaMoviments::fabrica(Lot& lot, int primer)
{
    for (int i = 0; i < int(lot.contractes.size()); ++i) {
        int primes = 0;
        for (int n = quants(primer + i), num = 1; num <= n; ++num)
            moviment(lot, i, num, primes);
    }
}

void FabricaMoviments::moviment(Lot& lot, int contracte, int num, int& primes)
{
    Contracte& c = lot.contractes[std::size_t(contracte)];
    Moviment mv;
    mv.contracte = contracte;
    mv.num = num;
    mv.tipus = triaTipus(atzar_, c.esXL());
    const TipusMoviment& t = m_.tipusMoviments[std::size_t(mv.tipus)];
    dates(mv, c, t.classe, primes);
    if (t.tipusComunicacio != 'N' && c.clausulaPagament)
        mv.venciment = mv.inicial + *c.clausulaPagament;
    mv.total = import(c, t);
    mv.carrec = mv.total.perPercentatge(c.ordre, AlCentim);
    // dates() has already counted this premium, so primes == 1 means the first one. Later
    // instalments leave the sum insured unset, which keeps acumula() from adding it again.
    if (t.classe == TipusMoviment::Prima && primes == 1 && !c.esXL())
        mv.sumaAssegurada = c.sumaAssegurada;
    mv.concepte = QString("%1 %2").arg(t.descripcio).arg(anyDe(mv.inicial));
    mv.anulat = atzar_.cert(0.02);
    mv.comisioSubAgent = t.corretatge && !c.subAgents.empty();
    // This has to come before the movement is appended, because desglossa() uses the current size
    // of lot.moviments as the position the movement will take.
    desglossa(lot, mv, c);
    acumula(c, mv, t);
    lot.moviments.push_back(mv);
}

void FabricaMoviments::dates(Moviment& mv, const Contracte& c, TipusMoviment::Classe classe,
                             int& primes)
{
    switch (classe) {
    case TipusMoviment::Prima:
        // Instalments are entered together, when the cover starts.
        mv.inicial = sumaMesos(c.efecte, primes++ * c.mesosPeriode);
        // An instalment ends the day before the next begins: with a period of 3 months and cover
        // from 1 January, the first runs to 31 March and the second starts on 1 April.
        mv.final = sumaMesos(mv.inicial, c.mesosPeriode) - 1;
        mv.alta = c.efecte - atzar_.enter(0, 15);
        return;
    case TipusMoviment::Sinistre:
    case TipusMoviment::Reserva:
        mv.sinistre = c.efecte + atzar_.enter(0, 364);
        mv.inicial = mv.sinistre + atzar_.enter(15, classe == TipusMoviment::Sinistre ? 720 : 900);
        break;
    case TipusMoviment::Extorn:
    case TipusMoviment::Cost:
        mv.inicial = c.efecte + atzar_.enter(30, 364);
        break;
    }
    // Premiums have already returned. A return premium runs to the end of the contract; the other
    // types cover a single day.
    mv.final = classe == TipusMoviment::Extorn ? c.venciment : mv.inicial;
    mv.alta = mv.inicial - atzar_.enter(0, 10);
}

Import FabricaMoviments::import(const Contracte& c, const TipusMoviment& t)
{
    const Import base = c.esXL() ? c.limit : c.sumaAssegurada;
    const Import cents = Import::deCentims(atzar_.enter(0, 99));
    switch (t.classe) {
    case TipusMoviment::Prima:
        if (t.codi == "07") return c.primaAnual.per(0.8, AlCentim) + cents;
        if (t.codi == "08") return c.primaAnual.per(0.2, AlCentim) + cents;
        // The annual premium is shared out by months: a period of 3 gives 3 / 12 = 0.25 of it,
        // plus the random cents.
        return c.primaAnual.per(double(c.mesosPeriode) / 12, AlCentim) + cents;
    case TipusMoviment::Extorn:
        return c.primaAnual.perPercentatge(double(atzar_.enter(2, 20)), AlCentim) + cents;
    case TipusMoviment::Sinistre:
        // A draw of 1 to 300 over 10000 makes a claim 0.01% to 3% of the base; reserves reach
        // 4.5%.
        return base.per(double(atzar_.enter(1, 300)) / 10000, AlCentim) + cents;
    case TipusMoviment::Reserva:
        return base.per(double(atzar_.enter(1, 450)) / 10000, AlCentim) + cents;
    case TipusMoviment::Cost:
        return euros(atzar_.enter(100, 5000)) + cents;
    }
    return {};
}

void FabricaMoviments::desglossa(Lot& lot, Moviment& mv, const Contracte& c)
{
    const TipusMoviment& t = m_.tipusMoviments[std::size_t(mv.tipus)];
    const double colocat = c.colocat();
    mv.primerDesglos = int(lot.desglossos.size());
    for (int i = 0; i < int(c.linies.size()); ++i) {
        const Linia& l = c.linies[std::size_t(i)];
        Desglos d;
        d.moviment = int(lot.moviments.size());
        d.linia = i;
        // The line's share is taken relative to what is placed: with colocat at 50, a line of 20
        // gets 20 / 50 = 0.4 of the charge. colocat must not be zero.
        d.mov = mv.carrec.per(l.percentatge / colocat, AlCentim);
        if (t.corretatge) {
            const double cedent = l.comisioCedent + l.comisioDovrelCedent.value_or(0);
            const double rea = l.comisioReasseguradora + l.comisioDovrel.value_or(0);
            d.ced = d.mov.perPercentatge(cedent, AlCentim);
            d.rea = d.mov.perPercentatge(rea, AlCentim);
        }
        if (mv.comisioSubAgent) subAgents(d, c);
        lot.desglossos.push_back(d);
    }
    mv.desglossos = int(c.linies.size());
}

void FabricaMoviments::subAgents(Desglos& d, const Contracte& c)
{
    for (const SubAgentContracte& s : c.subAgents) {
        const QString& nom = m_.subAgents[std::size_t(s.subAgent)].nom;
        d.nomSubAgent = d.nomSubAgent.isEmpty() ? nom : QStringLiteral("VARIOS");
        // d.ced and d.rea must be set before this. With mov 1000, ced 200 and rea 250, a 10
        // percent commission is 5 for type 0 and 100 for the others.
        const Import base = s.tipusComisio == 0 ? d.rea - d.ced : d.mov;
        d.subAgent += base.perPercentatge(s.percent, AlCentim);
    }
}

void FabricaMoviments::acumula(Contracte& c, const Moviment& mv, const TipusMoviment& t)
{
    ++c.moviments;
    // An annulled movement still counts in c.moviments, but adds nothing to the sums.
    if (mv.anulat) return;
    const int signe = t.canviSigne ? -1 : 1;
    const Import total = signat(signe, mv.total);
    c.sumaAcumulada += signat(signe, mv.sumaAssegurada);
    if (t.classe == TipusMoviment::Cost) return; // costs do not count in the totals
    switch (t.tipusAcumulacio) {
    case 'P':
        c.primes += total;
        break;
    case 'S':
        c.sinistres += total;
        break;
    default:
        c.reserves += total;
        break;
    }
}
