/*
 * Describes the commission lines of a sub-agent settlement: the grid's columns, the statement that
 * reads them and the two values that can be changed by hand. The statement's field names have to
 * match those of the columns, and the grid positions in the table description count the leading
 * columns and the value columns together, so a column added or moved in either list shifts them.
 */
#include "settlements/LiniesSubAgent.h"

#include "db/Dialecte.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/LiniesLiquidacio.h"

const QList<ColumnaLinia>& ColumnesDetallSubAgent()
{
    static const QList<ColumnaLinia> columnes =
        ColumnesApunt("Nº Poliza") +
        QList<ColumnaLinia>{NomLinia("NomReasseguradora", "Reaseguradora"),
                            NomLinia("NomDovrel", "R.I.Dovrel (Proveedor)"),
                            ClauLinia("CodiSubAgent"), ImportTotalLinia()};
    return columnes;
}

const QList<ColumnaImport>& ColumnesImportSubAgent()
{
    using enum FonsColumna;
    // The two numbers of the weighted rate are positions in this list: 7 the withheld amount, 4
    // the paid commission. Lines of 100 at 10 % and 300 at 20 % withhold 70 of 400, so their rate
    // is 17.5 % and not the average 15 %.
    static const QList<ColumnaImport> columnes = {
        {"Prima", "ImportPrima", {}, Blanc, 1200, 1200},
        {"Corretaje", "Corretatge", {}, Blanc, 1200, 1200},
        {"Original Comision", "ComissioOriginal", {}, Blanc, 0, 0},
        {"Esperado Comision", "ComissioPendent", "ComissioOriginal", Groc, 1200, 1200},
        {"Pagado Comisión", "Comissio", {}, Verd, 0, 1200},
        {"Diferencia Comision", "ComissioDiferencia", "0", Blanc, 0, 1200},
        {"Retención IRPF (%)", "PercentIRPF", {}, Blanc, 0, 1200, TaxaPonderada{7, 4}},
        {"Importe IRPF", "ImportIRPF", {}, Blanc, 0, 1200},
        {"Neto", "Net", {}, Blanc, 0, 1200},
    };
    return columnes;
}

Sentencia ConsultaDetallSubAgent(const Dialecte& d, qint64 codiBanc, qint64 numApunt)
{
    // Only the net is computed here; the other value columns come with `MFDS.*`. The sort ends in
    // idMED, so shares of the same movement keep a steady order.
    return {"SELECT MEC.Codi, MEC.NumMoviment, MEC.DataInicial, MEC.Concepte, MEC.Referencia,"
            " MEC.CanviSigne, MEC.DataFinal, MEC.ImportTotal, MFDS.*, " +
                d.ArrodoneixImport("MFDS.Comissio-MFDS.ImportIRPF") +
                " AS Net, MED.NomReasseguradora, MED.NomDovrel, " + ColumnaTexteVariable(d) +
                " FROM MovimentsFinancersDetallSubAgent MFDS, MovimentsEconomics MEC,"
                " MovimentsEconomicsDesglos MED, CapcaComu CC"
                " WHERE MFDS.idMED = MED.idMED AND MED.Codi = MEC.Codi"
                " AND MED.NumMoviment = MEC.NumMoviment AND MED.Codi = CC.Codi"
                " AND MFDS.CodiBanc = ? AND MFDS.NumApunt = ?"
                " ORDER BY MEC.Codi, MEC.NumMoviment, MFDS.idMED",
            {codiBanc, numApunt}};
}

const TaulaLinies& TaulaLiquidacionsSubAgents()
{
    // Positions 19 and 21 are the 15 leading columns plus 4 and 6. The sub-agent is the third key
    // field, and LiniesSubAgent must give its values in this same order.
    static const TaulaLinies t{
        "MovimentsFinancersDetallSubAgent",
        {"CodiBanc", "NumApunt", "CodiSubAgent"},
        {{19, "Nueva comisión", "Comissio", "ComissioPendent", "ComissioDiferencia"}},
        {{21, "Nuevo porcentaje IRPF", "PercentIRPF", "Comissio", "ImportIRPF"}},
        ApuntDeLiniesObert};
    return t;
}
