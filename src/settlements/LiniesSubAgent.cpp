#include "settlements/LiniesSubAgent.h"

#include "db/Dialecte.h"
#include "settlements/CapcaLiquidacio.h"

const QList<CampGraella>& ColumnesDetallSubAgent()
{
    static const QList<CampGraella> columnes = {
        {"CodiBanc", "CodiBanc", {}},
        {"NumApunt", "NumApunt", {}},
        {"idMED", "idMED", {}},
        {"Verificat", "V", {}},
        {"Codi", "Código", {}},
        {"Referencia", "Nº Poliza", {}},
        {"TexteVariable", "Asegurado", {}},
        {"NumMoviment", "Nº", {}},
        {"idMED", "Nº Gral.", {}},
        {"DataInicial", "Fecha", {}},
        {"Concepte", "Concepto", {}},
        {"NomReasseguradora", "Reaseguradora", {}},
        {"NomDovrel", "R.I.Dovrel (Proveedor)", {}},
        {"CodiSubAgent", "CodiSubAgent", {}},
        {"ImportTotal", "Imp.Total", QStringLiteral("#,##0.00 €;-#,##0.00 €; ")},
    };
    return columnes;
}

const QList<ColumnaImport>& ColumnesImportSubAgent()
{
    using enum FonsColumna;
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

QList<int> AmplesDetallSubAgent(bool ampliada)
{
    // The identifying columns, the same in both views; the keys hidden.
    QList<int> out = {0, 0, 0, 200, 2200, 1300, 2200, 300, 600, 1000, 2200, 1500, 1500, 0, 1200};
    for (const ColumnaImport& c : ColumnesImportSubAgent())
        out << (ampliada ? c.ampleAmpliada : c.ampleResum);
    return out;
}

Sentencia ConsultaDetallSubAgent(const Dialecte& d, qint64 codiBanc, qint64 numApunt)
{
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
    static const TaulaLinies t{
        "MovimentsFinancersDetallSubAgent",
        {"CodiBanc", "NumApunt", "CodiSubAgent"},
        {{19, "Nueva comisión", "Comissio", "ComissioPendent", "ComissioDiferencia"}},
        {{21, "Nuevo porcentaje IRPF", "PercentIRPF", "Comissio", "ImportIRPF"}},
        ApuntDeLiniesObert};
    return t;
}
