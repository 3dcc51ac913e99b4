#include "documents/LiniesDocumentsBorder.h"

#include "bordereaux/LiniesBorder.h"
#include "db/Dialecte.h"

namespace {

// A claim is paid once what was paid out is its whole amount. Finalising
// keeps a payment with the sign of money going out (3.000 paid is -3.000),
// so the two are compared without their signs, as the settlement statuses
// compare a share with what was settled of it.
QString columnaPendent(const Dialecte& d)
{
    return d.CondicioSQL("Abs(MED.ImportMovPagat) <> Abs(MED.ImportMov)", "1", "0");
}

// A code that names no company (Null, '' or ' ') sorts as ''.
QString ordreCodi(const QString& columna)
{
    return "COALESCE(TRIM(" + columna + "), '')";
}

} // namespace

Sentencia ConsultaLiniesBorder(const Dialecte& d, const BorderActual& border,
                               const QString& tipusBorder, const QString& tipus,
                               const QString& ram)
{
    const bool sinistres = tipusBorder == QLatin1String("S");
    Sentencia s;
    // The parties' codes Null where the engine takes them for none, so that
    // the documents cut their runs as AfegeixCodiBorder selects their lines.
    s.afegeix("SELECT CC.CodiCedent, CC.Tipus, CC.CodiRam, CC.DataEfecte, CC.DataVenciment, "
              "MEC.SumaAssegurada, CC.Codi, CC.CodiAny, CC.FacultatiuObligatori, " +
              d.CodiONull("Col.CodiReasseguradora") + " AS CodiReasseguradora, " +
              "Col.ContacteReasseguradora, " + d.CodiONull("Col.CodiDovrel") + " AS CodiDovrel, "
              "Col.Percentatge, Col.ComisioReasseguradora, Col.ComisioDovrel, "
              "Col.ContacteDovrel, Rams.NomRam, Rams.NomRamAngles, MEC.ConcepteCostos, "
              "MEC.Concepte, MEC.DataInicial, MEC.DataFinal, MEC.Referencia, MEC.TipusBorder, "
              "MEC.CanviSigne, MEC.Observacions, MEC.ReferenciaSinistre, MEC.DataSinistre, "
              "BM.ImportBorder, BM.RetencioCedent, BM.RetencioReasseguradora, BM.ImportTotal, "
              "MEC.TipusLiquidacio, " +
              ColumnaTexteVariable(d));
    if (sinistres) s.afegeix(", " + columnaPendent(d) + " AS lPendents");
    s.afegeix(" FROM Borders B, BordersMoviments BM, MovimentsEconomics MEC, CapcaComu CC, Rams, "
              "ColocacioComu Col, MovimentsEconomicsDesglos MED"
              " WHERE B.idBorder = BM.idBorder AND BM.idMED = MED.idMED AND MED.Codi = MEC.Codi"
              " AND MED.NumMoviment = MEC.NumMoviment AND MEC.Codi = CC.Codi"
              " AND CC.CodiRam = Rams.CodiRam AND MED.Codi = Col.Codi"
              " AND MED.CodiReasseguradora = Col.CodiReasseguradora"
              " AND MED.CodiDovrel = Col.CodiDovrel AND B.CodiCedent = ?",
              {border.CodiCedent});
    // A bordereau without producer may keep '' or ' ' (or an old Null):
    // its sisters are those without one, kept either way.
    AfegeixCodiBorder(s, d, "B.CodiDovrel", border.CodiDovrel);
    s.afegeix(" AND B.DataBorder = ?", {border.DataBorder});
    if (!tipus.isEmpty()) s.afegeix(" AND B.Tipus = ?", {border.Tipus});
    if (!ram.isEmpty()) s.afegeix(" AND B.CodiRam = ?", {border.CodiRam});
    if (!tipusBorder.isEmpty()) s.afegeix(" AND B.TipusBorder = ?", {tipusBorder});
    s.afegeix(" ORDER BY " + ordreCodi("MED.CodiDovrel") + ", " +
              ordreCodi("MED.CodiReasseguradora") + ", B.Tipus, B.CodiRam, ");
    if (sinistres)
        s.afegeix(columnaPendent(d) + ", CC.CodiAny, ");
    else if (tipusBorder == QLatin1String("R"))
        s.afegeix("CC.CodiAny, ");
    s.afegeix("MED.Codi, MED.NumMoviment");
    return s;
}

void AfegeixCodiBorder(Sentencia& s, const Dialecte& d, const QString& columna,
                       const QString& codi)
{
    if (EsSenseCodi(codi))
        s.afegeix(" AND " + d.SenseCodi(columna));
    else
        s.afegeix(" AND " + columna + " = ?", {codi});
}
