#include "ExportacioMoviments.h"

#include "db/Connexio.h"
#include "foundation/EstatLiquidacio.h"
#include "moviments/ExportaMoviments.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

namespace {

// The column "Compañía" tests, by the kind chosen.
const char* const ColumnaCompanyia[4] = {"MEC.CodiCedent", "MEC.CodiDovrel",
                                         "MED.CodiReasseguradora", "MED.CodiDovrel"};
// The columns of the date frames.
const char* const ColumnaData[FiltresExportacio::NombreDates] = {
    "MEC.DataInicial", "MEC.DataSinistre", "MEC.DataValidacio", "MEC.DataVencimentPagament"};

// Whether a statement finds a row for the code; its second column through `segona`.
bool existeix(Connexio& c, const QString& sql, const QString& codi, QVariant* segona = nullptr)
{
    QSqlQuery q = c.executa(sql, {codi});
    if (!q.next()) return false;
    if (segona) *segona = q.value(1);
    return true;
}

bool falla(Dialegs& d, const QString& missatge)
{
    d.error(missatge);
    return false;
}

struct Comprovacio {
    const std::optional<QString>& valor;
    const char* sql;
    const char* missatge;
};

// Steps 1 to 8 of the checks; the counterpart's kind through `tipusContraria`.
bool comprova(Connexio& c, Dialegs& d, const FiltresExportacio& f, QString& tipusContraria)
{
    for (const QString& data : f.dates)
        if (!LlegeixData(data).isValid()) return falla(d, "Fecha incorrecta");
    const Comprovacio existencies[] = {
        {f.ram, "Select CodiRam From Rams Where CodiRam = ?", "Ramo inexistente"},
        {f.contracte, "Select Codi From CapcaComu Where Codi = ?", "Contrato inexistente"},
        {f.companyia, "Select CodiCompanyia From Companyies Where CodiCompanyia = ?",
         "Compañía inexistente"},
    };
    for (const Comprovacio& e : existencies)
        if (e.valor && !existeix(c, e.sql, *e.valor)) return falla(d, e.missatge);
    QVariant tipus;
    if (f.contraria && !existeix(c,
                                 "Select CodiCompanyia, TipusCia From Companyies "
                                 "Where CodiCompanyia = ?",
                                 *f.contraria, &tipus))
        return falla(d, "Compañía contraria inexistente");
    tipusContraria = tipus.toString();
    if (f.tipusMoviment &&
        !existeix(c, "Select CodiTipus From TipusMovimentsEconomics Where CodiTipus = ?",
                  *f.tipusMoviment))
        return falla(d, "Tipo de movimiento inexistente");
    return ComprovaRangEstats(f.estats[0], f.estats[1], d) &&
           ComprovaRangEstats(f.estats[2], f.estats[3], d);
}

// Checked after the steps that the office has always had.
std::optional<qint64> numeroGeneral(const std::optional<QString>& text, Dialegs& d)
{
    if (!text) return 0;
    bool ok = false;
    const qint64 n = text->trimmed().toLongLong(&ok);
    if (ok) return n;
    d.error("Valor incorrecto");
    return std::nullopt;
}

void afegeixDates(Sentencia& s, const FiltresExportacio& f)
{
    for (int i = 0; i < FiltresExportacio::NombreDates; ++i) {
        if (i != FiltresExportacio::Inici && !f.filtra[i]) continue;
        const QString columna = ColumnaData[i];
        s.afegeix(" And " + columna + ">=? And " + columna + "<=?",
                  {LlegeixData(f.dates[2 * i]), LlegeixData(f.dates[2 * i + 1])});
    }
}

// The counterpart's column by its own kind; none for a kind of neither side.
QString columnaContraria(const QString& tipusCia)
{
    static const QHash<QString, QString> columnes{{"C", "MEC.CodiCedent"},
                                                  {"D", "MEC.CodiDovrel"},
                                                  {"R", "MED.CodiReasseguradora"},
                                                  {"B", "MED.CodiDovrel"}};
    return columnes.value(tipusCia);
}

void afegeixCompanyies(Sentencia& s, const Dialecte& c, const FiltresExportacio& f,
                       const QString& tipusContraria)
{
    const QString columna = ColumnaCompanyia[f.tipusCia];
    if (f.companyia)
        s.afegeix(" And " + columna + "=?", {*f.companyia});
    else
        s.afegeix(" And " + c.AmbCodi(columna));
    const QString contraria = columnaContraria(tipusContraria);
    if (f.contraria && !contraria.isEmpty()) s.afegeix(" And " + contraria + "=?", {*f.contraria});
}

void afegeixContracte(Sentencia& s, const Dialecte& d, const FiltresExportacio& f)
{
    if (f.contracte)
        s.afegeix(" And MEC.Codi=?", {*f.contracte});
    else if (f.tipusContracte != "Todos")
        s.afegeix(" And " + d.Dreta("MEC.Codi", 3) + "=?", {f.tipusContracte});
    if (f.ram) s.afegeix(" And Cap.CodiRam=?", {*f.ram});
    if (f.referencia) s.afegeix(" And MEC.Referencia=?", {*f.referencia});
}

} // namespace

FiltresExportacio::FiltresExportacio()
{
    for (int i = 0; i < NombreDates; ++i) {
        dates[2 * i] = QStringLiteral("01/01/1980");
        dates[2 * i + 1] = QStringLiteral("31/12/2051");
    }
}

bool CostatCedent(FiltresExportacio::TipusCia tipus)
{
    return tipus == FiltresExportacio::Cedent || tipus == FiltresExportacio::Productor;
}

std::optional<ConsultaExportacio> PreparaExportacio(Connexio& c, Dialegs& d, const Rellotge& r,
                                                    const FiltresExportacio& f)
{
    QString tipusContraria;
    if (!comprova(c, d, f, tipusContraria)) return std::nullopt;
    const std::optional<qint64> idMED = numeroGeneral(f.numGeneral, d);
    if (!idMED) return std::nullopt;
    const Dialecte& dia = c.dialecte();
    ConsultaExportacio e{{ConsultaExportacioMoviments(dia), {}}, CostatCedent(f.tipusCia)};
    Sentencia& s = e.sentencia;
    afegeixDates(s, f);
    afegeixCompanyies(s, dia, f, tipusContraria);
    afegeixContracte(s, dia, f);
    if (f.tipusMoviment) s.afegeix(" And MEC.Tipus=?", {*f.tipusMoviment});
    if (f.numGeneral) s.afegeix(" And MED.idMED=?", {*idMED});
    if (f.Tipus == 0) {
        s.afegeix(
            CondicioEstats(dia, r, e.costatCedent, NomEstat(f.estats[0]), NomEstat(f.estats[1])));
        s.afegeix(
            CondicioEstats(dia, r, !e.costatCedent, NomEstat(f.estats[2]), NomEstat(f.estats[3])));
    }
    if (f.tipusLiquidacio >= 0) s.afegeix(" And MEC.TipusLiquidacio=?", {f.tipusLiquidacio});
    if (f.Tipus == 1)
        s.afegeix(
            " And (MED.ImportMov<>MED.ImportMovBorder Or MED.RetencioCed<>MED.RetencioCedBorder"
            " Or MED.RetencioRea<>MED.RetencioReaBorder)");
    return e;
}
