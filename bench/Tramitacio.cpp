/*
 * Plays out, by random draws, what happened to a batch's movements up to a fixed cut-off day.
 * tramita takes each one not annulled through bordereau, settlement and claim, in that order,
 * because settling waits for the bordereau and claiming depends on the settlement day. Bordereaux
 * and entries are appended to the batch and found again through maps of positions; amounts reach
 * the breakdown rows only from finalised ones. The maps last for one batch, while identifiers and
 * entry numbers run on to the next.
 */
#include "Tramitacio.h"

#include "Atzar.h"

#include <algorithm>

namespace {

// Days a bordereau or an entry must be older than the cut-off to count as finalised: with 30
// September 2026, dated by 31 August for the first and by 10 September for the second.
constexpr Dia DiesFinalitzarBorder = 30;
constexpr Dia DiesFinalitzarApunt = 20;

// Decides which columns posta uses for contracts settled with each side apart: these two types go
// to the cedent's, the others to the reinsurer's.
bool costatCedent(const Companyia& c)
{
    return c.tipus == 'C' || c.tipus == 'D';
}

Import part(Import x, double fraccio)
{
    // A whole payment keeps the exact amount, with no multiplication or rounding.
    return fraccio == 1 ? x : x.per(fraccio, AlCentim);
}

// A settlement line as the gathering makes it, with the received amounts a
// fraction of what is pending when the company paid only part.
LiniaApunt liniaApunt(int desglos, char direccio, Import mov, Import comisio, Import fee,
                      double fraccio)
{
    // Side 'C' is positive and 'P' negative. With 'P', 1000, 200, a fee of 50 and a fraction of
    // 0.4, import is -400 and retencio -80, but corretatge stays -50: the fee is not reduced.
    const int u = direccio == 'C' ? 1 : -1;
    return {.desglos = desglos,
            .direccio = direccio,
            .impOriginal = signat(u, mov),
            .impPendent = signat(u, mov),
            .import = signat(u, part(mov, fraccio)),
            .retOriginal = signat(u, comisio),
            .retPendent = signat(u, comisio),
            .retencio = signat(u, part(comisio, fraccio)),
            .corOriginal = signat(u, fee),
            .corPendent = signat(u, fee),
            .corretatge = signat(u, fee)};
}

// Adds a finalised line into its breakdown row, by settlement type and side.
void posta(Desglos& d, const LiniaApunt& l, bool cedent, int tipusLiquidacio)
{
    if (tipusLiquidacio == 1 || tipusLiquidacio == 2) {
        // In types 1 and 2 one line settles both sides, so collected and paid grow together. Type
        // 1 lines carry the cedent's commission and type 2 lines the reinsurer's; the fee is the
        // difference. With 200 and 250, type 1 adds 50 to 200 and type 2 takes 50 from 250, both
        // ending at 200 and 250.
        const Import ced = tipusLiquidacio == 1 ? l.retencio : l.retencio - l.corretatge;
        const Import rea = tipusLiquidacio == 1 ? l.retencio + l.corretatge : l.retencio;
        d.movCobrat += l.import;
        d.movPagat += l.import;
        d.cedCobrada += ced;
        d.cedPagada += ced;
        d.reaCobrada += rea;
        d.reaPagada += rea;
        return;
    }
    const bool cobra = l.direccio == 'C';
    (cobra ? d.movCobrat : d.movPagat) += l.import;
    if (cedent)
        (cobra ? d.cedCobrada : d.cedPagada) += l.retencio;
    else
        (cobra ? d.reaCobrada : d.reaPagada) += l.retencio;
}

} // namespace

Dia Tramitacio::dataTall()
{
    return diaDe(2026, 9, 30);
}

// Keeps references to both arguments, which must outlive this object. The counters start at 0, so
// each office account's first entry is number 1.
Tramitacio::Tramitacio(const Mestres& m, Atzar& atzar)
    : m_(m)
    , atzar_(atzar)
    , numApunt_(m.bancs.size(), 0)
{
}

void Tramitacio::tramita(Lot& lot)
{
    // The positions kept in the maps belong to the previous batch's vectors and would point at
    // wrong rows in this one.
    borders_.clear();
    apunts_.clear();
    for (Moviment& mv : lot.moviments) {
        if (mv.anulat) continue;
        Dia border = SenseData;
        Dia liquidat = SenseData;
        if (passaBorder(lot, mv, border)) {
            const Dia degut = mv.venciment != SenseData ? mv.venciment : mv.inicial;
            // Settling starts at the due day, or the initial day when there is none, but not
            // before the bordereau's date. Without a bordereau, border is still SenseData, which
            // must order before any real day.
            liquidat = liquida(lot, mv, std::max(degut, border));
        }
        reclama(mv, liquidat);
    }
}

// True when the movement may be settled: it needs no bordereau, or one took
// it and was finalised.
bool Tramitacio::passaBorder(Lot& lot, Moviment& mv, Dia& data)
{
    const TipusMoviment& t = m_.tipusMoviments[std::size_t(mv.tipus)];
    if (t.tipusBorder == 'N') return true;
    data = fiDeTrimestre(mv.inicial);
    if (data > dataTall() || !atzar_.cert(0.9)) return false;
    // This reference points into lot.borders, so nothing may be appended there while the loop uses
    // it.
    Border& b = border(lot, mv, data);
    const double fraccio = atzar_.cert(0.97) ? 1.0 : 0.9;
    // Positive for type 'P' without canviSigne or another type with it; negative in the other two
    // cases.
    const int signe = (t.tipusBorder == 'P') != t.canviSigne ? 1 : -1;
    for (int i = mv.primerDesglos; i < mv.primerDesglos + mv.desglossos; ++i) {
        Desglos& d = lot.desglossos[std::size_t(i)];
        if (d.mov.esZero() && d.ced.esZero() && d.rea.esZero()) continue;
        const LiniaBorder l{i, signe, part(d.mov, fraccio), part(d.ced, fraccio),
                            part(d.rea, fraccio)};
        b.linies.push_back(l);
        // An open bordereau lists the line, but the breakdown row's totals and the movement's
        // modificable flag stay as they were.
        if (b.finalitzat) {
            d.movBorder += l.mov;
            d.cedBorder += l.ced;
            d.reaBorder += l.rea;
            d.dataBorder = data;
            mv.modificable = false;
        }
    }
    return b.finalitzat;
}

Border& Tramitacio::border(Lot& lot, const Moviment& mv, Dia data)
{
    const Contracte& c = lot.contractes[std::size_t(mv.contracte)];
    const char tipusBorder = m_.tipusMoviments[std::size_t(mv.tipus)].tipusBorder;
    const ClauBorder clau{c.cedent, c.productor, c.tipus, c.ram, tipusBorder, data};
    // The size before appending is the position the new bordereau will take. Positions are kept
    // rather than pointers, since the vector may move its elements as it grows.
    const auto [it, nou] = borders_.try_emplace(clau, int(lot.borders.size()));
    if (nou) {
        Border b;
        b.id = ++idBorder_;
        b.cedent = c.cedent;
        b.productor = c.productor;
        b.tipus = c.tipus;
        b.ram = c.ram;
        b.tipusBorder = tipusBorder;
        b.data = data;
        // A quarter ending on 30 June 2026 is finalised; the one ending on 30 September is still
        // open.
        b.finalitzat = data <= dataTall() - DiesFinalitzarBorder;
        lot.borders.push_back(b);
    }
    return lot.borders[std::size_t(it->second)];
}

// The day it was first settled, or SenseData.
Dia Tramitacio::liquida(Lot& lot, Moviment& mv, Dia des)
{
    const TipusMoviment& t = m_.tipusMoviments[std::size_t(mv.tipus)];
    if (!t.esLiquida) return SenseData;
    // Both sides are run before looking at either result, because each posts its own lines.
    const Dia cedent = liquidaCedent(lot, mv, des);
    const Dia rea = liquidaReasseguradores(lot, mv, des);
    // When one side did not settle, the larger value is the other side's day; when neither did, it
    // is SenseData.
    if (cedent == SenseData || rea == SenseData) return std::max(cedent, rea);
    return std::min(cedent, rea);
}

Dia Tramitacio::liquidaCedent(Lot& lot, Moviment& mv, Dia des)
{
    const Contracte& c = lot.contractes[std::size_t(mv.contracte)];
    const TipusMoviment& t = m_.tipusMoviments[std::size_t(mv.tipus)];
    // Outcome 0 pays whole, 1 pays 20 to 80 per cent and 2 does not pay. One outcome and one day
    // serve all the movement's breakdown rows.
    const int com = atzar_.pondera({80, 7, 13});
    const Dia data = des + atzar_.enter(0, 45);
    if (c.tipusLiquidacio == 2 || com == 2 || data > dataTall()) return SenseData;
    const double fraccio = com == 0 ? 1.0 : double(atzar_.enter(20, 80)) / 100;
    const int companyia = c.productor != Cap ? c.productor : c.cedent;
    const char direccio = t.canviSigne ? 'P' : 'C';
    for (int i = mv.primerDesglos; i < mv.primerDesglos + mv.desglossos; ++i) {
        const Desglos& d = lot.desglossos[std::size_t(i)];
        const LiniaApunt l = liniaApunt(i, direccio, d.mov, d.ced, d.rea - d.ced, fraccio);
        posa(lot, mv, companyia, data, l);
    }
    return data;
}

// Contracts of type 1 are settled through the cedent alone and those of type 2 only here; type 0
// goes through both. Each breakdown row draws its own outcome and day, so one reinsurer may settle
// whole while another has not settled; the earliest day is returned.
Dia Tramitacio::liquidaReasseguradores(Lot& lot, Moviment& mv, Dia des)
{
    const Contracte& c = lot.contractes[std::size_t(mv.contracte)];
    const TipusMoviment& t = m_.tipusMoviments[std::size_t(mv.tipus)];
    if (c.tipusLiquidacio == 1) return SenseData;
    // Reinsurers are paid premiums and pay claims; their current account runs
    // the other way.
    const char direccio = t.canviSigne != (c.tipusLiquidacio == 2) ? 'C' : 'P';
    Dia primera = SenseData;
    for (int i = mv.primerDesglos; i < mv.primerDesglos + mv.desglossos; ++i) {
        const Desglos& d = lot.desglossos[std::size_t(i)];
        const int com = atzar_.pondera({78, 7, 15});
        const Dia data = des + atzar_.enter(0, 60);
        if (com == 2 || data > dataTall()) continue;
        const Linia& linia = c.linies[std::size_t(d.linia)];
        const int companyia = linia.intermediari != Cap ? linia.intermediari : linia.reasseguradora;
        // Only type 2 lines carry the fee on this side, where posta subtracts it to find the
        // cedent's commission.
        const Import fee = c.tipusLiquidacio == 2 ? d.rea - d.ced : Import();
        const double fraccio = com == 0 ? 1.0 : double(atzar_.enter(20, 80)) / 100;
        posa(lot, mv, companyia, data, liniaApunt(i, direccio, d.mov, d.rea, fee, fraccio));
        primera = primera == SenseData ? data : std::min(primera, data);
    }
    return primera;
}

// Adds the line to the company's entry of that month, and posts it when the
// entry is finalised. Lines with nothing to settle are left out, as the
// gathering leaves them.
void Tramitacio::posa(Lot& lot, Moviment& mv, int companyia, Dia data, const LiniaApunt& l)
{
    const Contracte& c = lot.contractes[std::size_t(mv.contracte)];
    // A type 0 line is kept if any of its amounts is not zero; the other types go by corretatge
    // alone.
    const bool buida = c.tipusLiquidacio == 0
                           ? l.import.esZero() && l.retencio.esZero() && l.corretatge.esZero()
                           : l.corretatge.esZero();
    if (buida) return;
    Apunt& a = apunt(lot, companyia, c.tipusLiquidacio, data);
    a.linies.push_back(l);
    // A line in an open entry is listed there, but changes neither the breakdown row nor the
    // movement's flags.
    if (!a.finalitzat) return;
    const bool cedent = costatCedent(m_.companyies[std::size_t(companyia)]);
    posta(lot.desglossos[std::size_t(l.desglos)], l, cedent, c.tipusLiquidacio);
    mv.modificable = false;
    mv.liquidat = true;
    (l.direccio == 'C' ? mv.cobrat : mv.pagat) = true;
}

Apunt& Tramitacio::apunt(Lot& lot, int companyia, int tipusLiquidacio, Dia data)
{
    // Entries are dated at the quarter's end: a settlement of 10 May 2026 goes to 30 June, already
    // finalised, and one of 15 August to 30 September, still open.
    const Dia dia = std::min(fiDeTrimestre(data), dataTall());
    const auto [it, nou] =
        apunts_.try_emplace(ClauApunt{companyia, tipusLiquidacio, dia}, int(lot.apunts.size()));
    if (nou) {
        Apunt a;
        a.banc = m_.companyies[std::size_t(companyia)].banc;
        // Numbers run per office account, not per company, and banc must be a valid position in
        // the masters' accounts.
        a.num = ++numApunt_[std::size_t(a.banc)];
        a.companyia = companyia;
        a.tipusLiquidacio = tipusLiquidacio;
        a.data = dia;
        a.finalitzat = dia <= dataTall() - DiesFinalitzarApunt;
        lot.apunts.push_back(a);
    }
    return lot.apunts[std::size_t(it->second)];
}

// Claim letters go out for movements due and unpaid, and premium notices for
// some not yet due; a movement paid late had often been claimed first.
void Tramitacio::reclama(Moviment& mv, Dia liquidat)
{
    const TipusMoviment& t = m_.tipusMoviments[std::size_t(mv.tipus)];
    if (t.tipusComunicacio == 'N' || mv.venciment == SenseData || mv.alta > dataTall()) return;
    if (liquidat != SenseData) {
        // A movement due on day 100 and settled on day 135 may have been claimed on day 120;
        // settled by day 130, it gets no claim.
        if (liquidat > mv.venciment + 30 && atzar_.cert(0.3)) mv.reclamacio = mv.venciment + 20;
    } else if (mv.venciment < dataTall()) {
        if (atzar_.cert(0.35))
            mv.reclamacio = std::min(mv.venciment + atzar_.enter(5, 40), dataTall());
    } else if (atzar_.cert(0.12)) {
        // The notice went out within the last 20 days, but not before the movement was registered.
        // The check on alta above keeps this from passing the cut-off.
        mv.reclamacio = std::max(mv.alta, dataTall() - atzar_.enter(0, 20));
    }
    if (mv.reclamacio != SenseData) mv.modificable = false;
}
