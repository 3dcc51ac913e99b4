#include "settlements/DocumentsLiquidacio.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/Import.h"
#include "db/Sentencia.h"
#include "foundation/Companyies.h"
#include "foundation/Documents.h"
#include "foundation/Numeros.h"
#include "foundation/Sessio.h"
#include "platform/office/XlsxWorkbook.h"
#include "db/DataValor.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// The two layouts: the standard one up to column P, the cross-account one
// ("2- C.C.Ced.", "3- C.C.Reaseg.") up to column N.
struct Plantilla {
    QString nom;
    int darreraColumna;
    bool corretatge; // the standard one totals the office's commission in P
};

Plantilla plantillaDe(const ApuntLiquidacio& a)
{
    if (a.TipusLiquidacio == 1 || a.TipusLiquidacio == 2)
        return {"LiquidacioCompanyies2-3.xlsx", 14, false};
    return {"LiquidacioCompanyies.xlsx", 16, true};
}

QString tipusLiquidacio(int tipus)
{
    if (tipus == 1) return "2- C.C.Ced.";
    if (tipus == 2) return "3- C.C.Reaseg.";
    return "1.- Standard";
}

constexpr int PrimeraFila = 13;

Sentencia consultaLinies(const Dialecte& d, const ApuntLiquidacio& a)
{
    const QString tipus = d.Dreta("MEC.Codi", 3);
    Sentencia s;
    s.afegeix("SELECT CC.Codi, MEC.Referencia, MEC.DataInicial, MEC.DataFinal, " +
              d.CondicioSQL(d.Esquerra(tipus, 1) + " = 'F' AND " + tipus + " <> 'FAY'",
                            "CC.Assegurat", "MEC.Observacions") +
              " AS TexteVariable, MEC.CodiCedent, MEC.CodiDovrel AS CDCed, "
              "MEC.ReferenciaSinistre, MEC.DataSinistre, MED.idMED, MED.CodiReasseguradora, "
              "MED.CodiDovrel AS CDRea, ");
    if (a.subAgent())
        s.afegeix("MED.ImportMov, MED.RetencioRea, MFD.Comissio, MEC.CanviSigne"
                  " FROM MovimentsFinancersDetallSubAgent MFD,");
    else
        s.afegeix("MFD.Import, MFD.Retencio, MFD.Corretatge FROM MovimentsFinancersDetall MFD,");
    s.afegeix(" MovimentsEconomicsDesglos MED, MovimentsEconomics MEC, CapcaComu CC"
              " WHERE MFD.idMED = MED.idMED AND MED.Codi = MEC.Codi"
              " AND MED.NumMoviment = MEC.NumMoviment AND MEC.Codi = CC.Codi"
              " AND MFD.CodiBanc = ? AND MFD.NumApunt = ? ORDER BY MED.idMED",
              {a.CodiBanc, a.NumApunt});
    return s;
}



// A part of an amount as a percentage of it, unrounded; 0 of nothing.
double percentatge(Import part, Import total)
{
    return total.esZero() ? 0.0 : part.aDouble() * 100 / total.aDouble();
}

QVariant data(const QVariant& v)
{
    return TeValor(v) ? QVariant(DataDeValor(v)) : QVariant();
}

// Writes the lines of one entry, one row each, as the query gives them.
class EscripturaLinies {
public:
    EscripturaLinies(Connexio& c, const ApuntLiquidacio& a, const Plantilla& p, XlsxSheet& full)
        : c_(c)
        , noms_(c)
        , apunt_(a)
        , plantilla_(p)
        , full_(full)
    {
    }

    // The row of the last line, or of the first line's row when there are none.
    Result<int> escriu();
    bool columnaC() const { return columnaC_; }

private:
    Result<> escriuLinia(const QSqlQuery& q, int fila);
    Result<> escriuNoms(const QSqlQuery& q, int fila);
    Result<> escriuImports(const QSqlQuery& q, int fila);
    // The codes' short names for a file, joined by " / ".
    Result<QString> noms(const QVariantList& codis);

    Connexio& c_;
    NomsCompanyies noms_;
    const ApuntLiquidacio& apunt_;
    const Plantilla& plantilla_;
    XlsxSheet& full_;
    bool columnaC_ = false;
};

Result<int> EscripturaLinies::escriu()
{
    const Sentencia s = consultaLinies(c_.dialecte(), apunt_);
    int fila = PrimeraFila - 1;
    // The names are read as the lines come: the rows are fetched whole.
    const Result<> escrites = c_.recorre(s, [&](const QSqlQuery& q) {
        ++fila;
        // Each further line takes a new row, so the totals row moves down.
        if (fila > PrimeraFila) {
            full_.insertRowsAfter(fila - 1);
            full_.setBorders({fila, 1}, {fila, 16}, XlsxSheet::InsideVertical);
            full_.setBorders({fila, 1}, {fila, plantilla_.darreraColumna}, XlsxSheet::AllBorders);
        }
        return escriuLinia(q, fila);
    });
    if (!escrites) return escrites.failure();
    return std::max(fila, PrimeraFila);
}

Result<> EscripturaLinies::escriuLinia(const QSqlQuery& q, int fila)
{
    const auto valor = [&q](const char* camp) { return q.value(camp); };
    full_.setValue({fila, 1}, valor("Codi").toString());
    if (Result<> noms = escriuNoms(q, fila); !noms) return noms;
    full_.setValue({fila, 4}, valor("Referencia").toString());
    full_.setValue({fila, 5}, data(valor("DataInicial")));
    full_.setValue({fila, 6}, data(valor("DataFinal")));
    full_.setValue({fila, 7}, valor("idMED").toLongLong());
    full_.setValue({fila, 8}, PrimeraLinia(valor("TexteVariable").toString()));
    full_.setValue({fila, 9}, valor("ReferenciaSinistre").toString());
    full_.setValue({fila, 10}, data(valor("DataSinistre")));
    return escriuImports(q, fila);
}

// The counterparts of the line, seen from the entry's own company: a
// cedent-side entry shows the reinsurer side, any other the cedent side.
Result<> EscripturaLinies::escriuNoms(const QSqlQuery& q, int fila)
{
    const QVariant reasseguradora = q.value("CodiReasseguradora");
    const QString& tipus = apunt_.TipusCia;
    const bool costatCedent = tipus == QLatin1String("C") || tipus == QLatin1String("D");
    QVariantList contrapart;
    if (costatCedent) {
        if (TeValor(q.value("CDRea"))) contrapart << q.value("CDRea");
    } else {
        const QVariant dovrel = q.value("CDCed"), cedent = q.value("CodiCedent");
        contrapart << (TeValor(dovrel) ? dovrel : cedent);
        if (TeValor(dovrel) && TeValor(cedent)) contrapart << cedent;
    }
    if (!contrapart.isEmpty()) {
        const Result<QString> text = noms(contrapart);
        if (!text) return text.failure();
        full_.setValue({fila, 2}, *text);
    }
    const bool ambReasseguradora = costatCedent || tipus == QLatin1String("B");
    if (ambReasseguradora && TeValor(reasseguradora)) {
        const Result<QString> text = noms({reasseguradora});
        if (!text) return text.failure();
        full_.setValue({fila, 3}, *text);
        columnaC_ = true;
    }
    return {};
}

Result<> EscripturaLinies::escriuImports(const QSqlQuery& q, int fila)
{
    const auto posa = [&](int columna, Import i) { full_.setValue({fila, columna}, i.variant()); };
    if (apunt_.subAgent()) {
        const auto llegits =
            LlegeixImports({q.value("ImportMov"), q.value("RetencioRea"), q.value("Comissio")});
        if (!llegits) return llegits.failure();
        const auto [prima, retencio, comissio] = *llegits;
        // The share and its commission are kept as the movement states them,
        // whichever way its money goes; the commission earned on them carries
        // that way already. A return premium takes its sign, so that the
        // columns add up to what the sub-agent is paid on.
        const bool retorn = ValorLogic(q.value("CanviSigne"));
        posa(11, retorn ? -prima : prima);
        full_.setValue({fila, 12}, percentatge(retencio, prima));
        posa(13, retorn ? -retencio : retencio);
        posa(14, comissio);
        return {};
    }
    const auto llegits =
        LlegeixImports({q.value("Import"), q.value("Retencio"), q.value("Corretatge")});
    if (!llegits) return llegits.failure();
    const auto [imp, retencio, corretatge] = *llegits;
    posa(11, imp);
    if (apunt_.TipusLiquidacio != 0) {
        full_.setValue({fila, 12}, percentatge(corretatge, imp));
        posa(13, corretatge);
        return {};
    }
    full_.setValue({fila, 12}, percentatge(retencio, imp));
    posa(13, retencio);
    posa(14, imp - retencio);
    full_.setValue({fila, 15}, percentatge(corretatge, imp));
    posa(16, corretatge);
    return {};
}

Result<QString> EscripturaLinies::noms(const QVariantList& codis)
{
    QStringList noms;
    for (const QVariant& codi : codis) {
        const Result<QString> nom = noms_.nomBreuFitxer(codi.toString());
        if (!nom) return nom;
        noms << *nom;
    }
    return noms.join(" / ");
}

Result<> escriuCapcalera(Connexio& c, const ApuntLiquidacio& a, XlsxSheet& full)
{
    // A sub-agent's code is no company's: its entry names it itself.
    const Result<QString> nom =
        a.subAgent() ? Result<QString>(a.NomCia) : NomCompanyia(c, a.CodiCia);
    if (!nom) return nom.failure();
    full.setValue("B7", *nom);
    full.setValue("B8", a.DataApunt.toString("dd/MM/yyyy"));
    full.setValue("B9", QString::number(a.NumApunt));
    full.setValue("B10", tipusLiquidacio(a.TipusLiquidacio));
    return {};
}

void escriuTotals(XlsxSheet& full, int darrera, const Plantilla& p)
{
    QList<int> columnes{11, 13, 14};
    if (p.corretatge) columnes << 16;
    for (int columna : columnes) {
        const QString lletra = XlsxCellRef::columnName(columna);
        full.setFormula({darrera + 1, columna},
                        QString("=Sum(%1%2:%1%3)").arg(lletra).arg(PrimeraFila).arg(darrera));
    }
}

// Where the workbook goes: the account documents' folder, of the entry's
// year when the folders go by year; the company's name kept inside it.
Result<QString> destiFull(Sessio& s, const ApuntLiquidacio& a)
{
    const Result<QString> codi = CodiDocumentsApunt(s.connexio(), a);
    if (!codi) return codi;
    return CamiDocument(s, *codi, "Liquidacio_" + QString::number(a.NumApunt),
                        s.config.DocCompteFinancer, a.DataApunt.year());
}

DocumentsFets generaFullLiquidacio(Sessio& s, qint64 codiBanc, qint64 numApunt,
                                   const Asks& reemplaca)
{
    Connexio& c = s.connexio();
    Result<ApuntLiquidacio> apunt = LlegeixApunt(c, codiBanc, numApunt);
    if (!apunt) return DocumentsFets::Fallida(apunt.failure());
    const Plantilla plantilla = plantillaDe(*apunt);
    const Result<QString> origen = PlantillaDocument(s, plantilla.nom);
    if (!origen) return DocumentsFets::Fallida(origen.failure());
    XlsxWorkbook llibre;
    if (Result<> obert = llibre.open(*origen); !obert)
        return DocumentsFets::Fallida(obert.failure());
    const Result<XlsxSheet*> actiu = llibre.sheet(llibre.activeSheet());
    if (!actiu) return DocumentsFets::Fallida(actiu.failure());
    XlsxSheet* full = *actiu;

    if (const Result<> capcalera = escriuCapcalera(c, *apunt, *full); !capcalera)
        return DocumentsFets::Fallida(capcalera.failure());
    EscripturaLinies linies(c, *apunt, plantilla, *full);
    const Result<int> darrera = linies.escriu();
    if (!darrera) return DocumentsFets::Fallida(darrera.failure());
    escriuTotals(*full, *darrera, plantilla);
    if (!linies.columnaC()) full->setColumnHidden(3);

    const Result<QString> desti = destiFull(s, *apunt);
    if (!desti) return DocumentsFets::Fallida(desti.failure());
    const QString& base = *desti;
    DocumentsFets fet;
    if (!PotReemplacarLlibre(reemplaca, base))
        fet.omes(base + ".xlsx");
    else
        fet += DesaLlibre(llibre, base + ".xlsx");
    return fet;
}

} // namespace

DocumentsFets GeneraFullLiquidacio(Sessio& s, qint64 codiBanc, qint64 numApunt,
                                   const Asks& reemplaca)
{
    return CalculaDocuments([&] { return generaFullLiquidacio(s, codiBanc, numApunt, reemplaca); });
}
