/*
 * Prepares what the gathering of settlement lines is tried on: an open entry for a kind of
 * company, movements that such an entry can settle, and the filter to gather with. The kind's
 * letter ties them together, as entrada and movimentDe must agree on the company code each letter
 * stands for.
 */
#include "ProvaRecollida.h"

#include <QHash>
#include <QTest>

void creaMov(Connexio& c, const MovLiq& m)
{
    // The id is used for movement, idMEC and breakdown row alike, so each needs its own. The total
    // is 5000 whatever the breakdown amount.
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel, "
               "TipusBorder, CanviSigne, Anulat, EsLiquida, TipusLiquidacio, DataInicial, "
               "ImportTotal, Concepte) VALUES (?, ?, ?, '00001', ?, 'P', ?, ?, ?, ?, ?, 5000, "
               "'Prima')",
               {m.codi, m.id, m.id, m.productor, m.canviSigne, m.anulat, m.esLiquida,
                m.tipusLiquidacio, m.inici});
    // Only the collected columns can be preset: with 100 due and 40 in cobrat, the row is partly
    // collected. The paid columns start at zero.
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
               "CodiReasseguradora, CodiDovrel, ImportMov, RetencioCed, RetencioRea, "
               "ImportMovCobrat, ImportMovPagat, RetencioCedCobrada, RetencioCedPagada, "
               "RetencioReaCobrada, RetencioReaPagada) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, "
               "0, 0)",
               {m.id, m.codi, m.id, m.reasseguradora, m.proveidor, m.importMov, m.retencioCed,
                m.retencioRea, m.cobrat, m.cedCobrada});
}

LiquidacioRecollida entrada(Connexio& c, const QString& tipusCia, int tipusLiquidacio)
{
    creaContractes(c);
    const QHash<QString, QString> codis = {
        {"C", "00001"}, {"D", "00002"}, {"R", "00003"}, {"B", "00004"}, {"A", "00005"}};
    // A kind missing from the table yields an empty company code, without an error.
    Apunt a{1, 1, tipusCia, codis.value(tipusCia)};
    a.tipusLiquidacio = tipusLiquidacio;
    creaApunt(c, a);
    return {1, 1, tipusCia, a.codiCia, tipusLiquidacio};
}

MovLiq movimentDe(int id, const QString& tipusCia, int tipusLiquidacio)
{
    MovLiq m{id, tipusLiquidacio};
    // The default movement already has cedent 00001 and reinsurer 00003, so only the kinds D and B
    // need an intermediary named.
    if (tipusCia == "D") m.productor = "00002";
    if (tipusCia == "B") m.proveidor = "00004";
    return m;
}

FiltreSeleccio filtreInicial()
{
    FiltreSeleccio f;
    f.FiltreTipusContracte = TotsElsTipus;
    // Both sides get the same range of states, from Emes to Liquidat.
    f.FiltreEstatDesde = f.FiltreEstatContrariDesde = "Emes";
    f.FiltreEstatFins = f.FiltreEstatContrariFins = "Liquidat";
    return f;
}
