/*
 * Builds the rows for movements, their breakdown, bordereaux and bank entries. The records of a
 * batch refer to one another by position in its vectors, so each method follows those positions to
 * reach the codes and ids the tables need. Headers of bordereaux and bank entries get totals
 * summed here from their own lines. As with the contracts, rows pass through fila, and escriu sets
 * the order in which the methods run.
 */
#include "Escriptura.h"

#include "Valors.h"

namespace {

// Only premiums come in instalments.
const QString& formaPagament(const Contracte& c, const TipusMoviment& t)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const QString unic = QStringLiteral("Único");
    return t.classe == TipusMoviment::Prima ? c.formaPagament : unic;
}

} // namespace

void EscripturaLot::moviment(const Lot& lot, const Moviment& mv)
{
    // The contract is looked up in this batch and the movement type in the masters; neither
    // position is checked, so a movement must travel in the same batch as its contract.
    const Contracte& c = lot.contractes[std::size_t(mv.contracte)];
    const TipusMoviment& t = m_.tipusMoviments[std::size_t(mv.tipus)];
    // SenseData marks a movement without a claim, whose claim reference is then null. For risk 42
    // and movement 3 the references are POL-0000042 and SIN-42-3.
    const bool sinistre = mv.sinistre != SenseData;
    // The registration date fills both DataAlta and DataValidacio. Movements of class Cost are
    // flagged as not counting in the total, and an insured sum counts only when it is not zero.
    fila(moviments_,
         {c.codi,
          mv.num,
          mv.idMEC,
          t.codi,
          codi(c.cedent),
          codi(c.productor),
          mv.concepte,
          QString("POL-%1").arg(c.risc, 7, 10, QChar('0')),
          sinistre ? QVariant(QString("SIN-%1-%2").arg(c.risc).arg(mv.num)) : QVariant(),
          valorData(mv.sinistre),
          valorData(mv.alta),
          valorData(mv.alta),
          valorData(mv.inicial),
          valorData(mv.final),
          valorData(mv.venciment),
          valorData(mv.reclamacio),
          import(mv.total),
          flag(t.classe != TipusMoviment::Cost),
          lletra(t.tipusAcumulacio),
          import(mv.sumaAssegurada),
          flag(!mv.sumaAssegurada.esZero()),
          import(mv.carrec),
          formaPagament(c, t),
          flag(t.canviSigne),
          flag(t.corretatge),
          flag(mv.comisioSubAgent),
          flag(false),
          flag(t.esLiquida),
          flag(mv.anulat),
          lletra(t.tipusBorder),
          lletra(t.tipusComunicacio),
          c.tipusLiquidacio,
          flagEstat(mv.modificable),
          flagEstat(mv.liquidat),
          flagEstat(mv.cobrat),
          flagEstat(mv.pagat),
          0,
          flag(false)});
}

void EscripturaLot::desglos(const Lot& lot, const Desglos& d)
{
    // The order matters: the movement gives the contract, and d.linia is a position among that
    // contract's lines, not in the batch.
    const Moviment& mv = lot.moviments[std::size_t(d.moviment)];
    const Contracte& c = lot.contractes[std::size_t(mv.contracte)];
    const Linia& l = c.linies[std::size_t(d.linia)];
    // A null or empty sub-agent name is written as buit(), so the two cases do not differ in the
    // table.
    fila(desglossos_, {d.idMED,
                       c.codi,
                       mv.num,
                       codi(l.reasseguradora),
                       codi(l.intermediari),
                       nom(l.reasseguradora),
                       nom(l.intermediari),
                       import(d.mov),
                       import(d.ced),
                       import(d.rea),
                       import(d.subAgent),
                       d.nomSubAgent.isEmpty() ? buit() : d.nomSubAgent,
                       import(d.movBorder),
                       import(d.cedBorder),
                       import(d.reaBorder),
                       valorData(d.dataBorder),
                       import(d.movCobrat),
                       import(d.cedCobrada),
                       import(d.reaCobrada),
                       import(d.movPagat),
                       import(d.cedPagada),
                       import(d.reaPagada)});
}

void EscripturaLot::border(const Border& b)
{
    const Companyia& cedent = m_.companyies[std::size_t(b.cedent)];
    // The sums take each line's sign, as liniesBorder does, so the header's totals agree with the
    // amounts on its rows.
    Import mov, ced, rea;
    for (const LiniaBorder& l : b.linies) {
        mov += signat(l.signe, l.mov);
        ced += signat(l.signe, l.ced);
        rea += signat(l.signe, l.rea);
    }
    // A bordereau has received totals only once it is finalised.
    const auto total = [&](Import x) { return b.finalitzat ? import(x) : QVariant(); };
    // The code joins year and month without padding, so March 2024 gives 2024/3. Bordereaux of the
    // same month share it, while the reference is built from the id. Modificable and Finalitzat
    // are always opposites.
    fila(borders_, {b.id, cedent.codi, cedent.nomBreu, codi(b.productor), nom(b.productor),
                    QString("%1/%2").arg(anyDe(b.data)).arg(mesDe(b.data)), valorData(b.data),
                    lletra(b.tipusBorder), b.tipus, m_.rams[std::size_t(b.ram)].codi,
                    QString("BRD-%1").arg(b.id), 0, flagEstat(!b.finalitzat),
                    flagEstat(b.finalitzat), total(mov), total(ced), total(rea)});
}

void EscripturaLot::liniesBorder(const Lot& lot, const Border& b)
{
    for (const LiniaBorder& l : b.linies) {
        const Desglos& d = lot.desglossos[std::size_t(l.desglos)];
        const Moviment& mv = lot.moviments[std::size_t(d.moviment)];
        // One sign governs every amount on the row, differences included. Original and pending
        // both take the breakdown's amount: with 100 there, 80 on the line and a positive sign,
        // the row reads 100, 100, 80 and -20.
        const int m = l.signe;
        fila(liniesBorder_,
             {b.id, d.idMED, flagEstat(b.finalitzat), import(signat(m, mv.total)),
              import(signat(m, d.mov)), import(signat(m, d.mov)), import(signat(m, l.mov)),
              import(signat(m, l.mov - d.mov)), import(signat(m, d.ced)), import(signat(m, d.ced)),
              import(signat(m, l.ced)), import(signat(m, l.ced - d.ced)), import(signat(m, d.rea)),
              import(signat(m, d.rea)), import(signat(m, l.rea)),
              import(signat(m, l.rea - d.rea))});
    }
}

void EscripturaLot::apunt(const Apunt& a)
{
    const Companyia& cia = m_.companyies[std::size_t(a.companyia)];
    const Numerat& banc = m_.bancs[std::size_t(a.banc)];
    // The three sums are kept apart because the row stores retention and brokerage beside the
    // total, whichever of them the total is made from.
    Import imports, retencions, corretatges;
    for (const LiniaApunt& l : a.linies) {
        imports += l.import;
        retencions += l.retencio;
        corretatges += l.corretatge;
    }
    // The real total of a standard settlement is net of commission; the
    // current-account settlements settle the office's commission alone.
    const Import total = a.tipusLiquidacio == 0 ? imports - retencions : corretatges;
    // With amounts of 1000, retentions of 150 and brokerage of 50, the total is 850 for settlement
    // type 0 and 50 for any other.
    fila(apunts_, {banc.codi, a.num, valorData(a.data), banc.nom, lletra(cia.tipus), cia.codi,
                   cia.nomBreu, a.tipusLiquidacio, import(total), import(retencions),
                   import(corretatges), flagEstat(a.finalitzat)});
}

void EscripturaLot::liniesApunt(const Lot& lot, const Apunt& a)
{
    const Companyia& cia = m_.companyies[std::size_t(a.companyia)];
    // The bank's code and the entry's number tie each line to the row apunt wrote, so both methods
    // must take them from the same places.
    const int banc = m_.bancs[std::size_t(a.banc)].codi;
    // Each difference is measured against the pending amount, not the original: paying 300 of a
    // pending 400 gives -100, whatever the original was. Unlike on a bordereau line, original and
    // pending come separately from the line itself.
    for (const LiniaApunt& l : a.linies)
        fila(liniesApunt_,
             {banc, a.num, lot.desglossos[std::size_t(l.desglos)].idMED, lletra(l.direccio),
              lletra(cia.tipus), cia.codi, flagEstat(a.finalitzat), import(l.impOriginal),
              import(l.impPendent), import(l.import), import(l.import - l.impPendent),
              import(l.retOriginal), import(l.retPendent), import(l.retencio),
              import(l.retencio - l.retPendent), import(l.corOriginal), import(l.corPendent),
              import(l.corretatge), import(l.corretatge - l.corPendent)});
}
