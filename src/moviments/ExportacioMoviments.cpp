/*
 * Checks the filters of the export window against the database and turns them into the listing's
 * query. PreparaExportacio runs all the checks first, so no condition is built from input that was
 * refused, and then the helpers append their " And ..." pieces to one shared Sentencia. Each piece
 * brings the values for its own question marks, which keeps text and values in step. The checks
 * also yield the counterpart's kind, which later picks the column it is compared with.
 */
#include "ExportacioMoviments.h"

#include "db/Connexio.h"
#include "foundation/EstatLiquidacio.h"
#include "foundation/Numeros.h"
#include "moviments/ExportaMoviments.h"
#include "platform/Regional.h"

namespace {

// The column "Compañía" tests, by the kind chosen.
const char* const ColumnaCompanyia[4] = {"MEC.CodiCedent", "MEC.CodiDovrel",
                                         "MED.CodiReasseguradora", "MED.CodiDovrel"};
// The columns of the date frames.
const char* const ColumnaData[FiltresExportacio::NombreDates] = {
    "MEC.DataInicial", "MEC.DataSinistre", "MEC.DataValidacio", "MEC.DataVencimentPagament"};

// The first column of the row a statement finds for the code; refused with
// `missatge` when it finds none, with the engine's failure when it cannot run.
Result<QVariant> exigeix(Connexio& c, const QString& sql, const QString& codi,
                         const QString& missatge)
{
    // Two levels of result: the outer one tells whether the statement ran, the inner one whether
    // it found a row.
    const Result<std::optional<QVariant>> fila = c.cerca(sql, {codi});
    if (!fila) return fila.failure();
    if (!*fila) return Failure(missatge);
    return **fila;
}

// The filter is held by reference, so an entry must not outlive the filters it was built from.
struct Comprovacio {
    const std::optional<QString>& valor;
    const char* sql;
    const char* missatge;
};

// Steps 1 to 8 of the checks; the counterpart's kind through `tipusContraria`.
Result<> comprova(Connexio& c, const FiltresExportacio& f, QString& tipusContraria)
{
    // All eight boxes are checked, including those of frames not ticked to filter, so a bad date
    // in an unused frame also refuses the export.
    for (const QString& data : f.dates)
        if (!LlegeixData(data).isValid()) return Failure("Fecha incorrecta");
    const Comprovacio existencies[] = {
        {f.ram, "Select CodiRam From Rams Where CodiRam = ?", "Ramo inexistente"},
        {f.contracte, "Select Codi From CapcaComu Where Codi = ?", "Contrato inexistente"},
        {f.companyia, "Select CodiCompanyia From Companyies Where CodiCompanyia = ?",
         "Compañía inexistente"},
    };
    for (const Comprovacio& e : existencies)
        if (e.valor)
            if (const Result<QVariant> r =
                    exigeix(c, e.sql, *e.valor, QString::fromUtf8(e.missatge));
                !r)
                return r.failure();
    // Stays null when no counterpart is chosen; its kind is then empty and no column matches it.
    QVariant tipus;
    if (f.contraria) {
        const Result<QVariant> r =
            exigeix(c, "Select TipusCia From Companyies Where CodiCompanyia = ?", *f.contraria,
                    "Compañía contraria inexistente");
        if (!r) return r.failure();
        tipus = *r;
    }
    tipusContraria = tipus.toString();
    if (f.tipusMoviment)
        if (const Result<QVariant> r =
                exigeix(c, "Select CodiTipus From TipusMovimentsEconomics Where CodiTipus = ?",
                        *f.tipusMoviment, "Tipo de movimiento inexistente");
            !r)
            return r.failure();
    // Positions 0 and 1 are the own side's range, 2 and 3 the counterpart's. Both are checked even
    // when Tipus is 1, which adds no status condition.
    for (int i : {0, 2})
        if (const Result<RangEstats> rang = ComprovaRangEstats(f.estats[i], f.estats[i + 1]); !rang)
            return rang.failure();
    return {};
}

// Checked after the steps that the office has always had.
Result<qint64> numeroGeneral(const std::optional<QString>& text)
{
    // The 0 is only a filler: the caller adds the condition only when a number was typed.
    // Otherwise the whole text must be a number, so " 125 " gives 125 while "12a" or an empty box
    // is refused.
    if (!text) return qint64(0);
    bool ok = false;
    const qint64 n = text->trimmed().toLongLong(&ok);
    if (ok) return n;
    return Failure(MissatgeValorIncorrecte);
}

void afegeixDates(Sentencia& s, const FiltresExportacio& f)
{
    // Frame i owns boxes 2i and 2i+1, so Validacio (2) reads 4 and 5. Both ends are included. A
    // Null date meets neither comparison, so filtering by a frame drops the rows without that
    // date.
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
    // C and D test the movement, so they keep or drop it with all its lines; R and B test the
    // breakdown row and can keep just some lines.
    static const QHash<QString, QString> columnes{{"C", "MEC.CodiCedent"},
                                                  {"D", "MEC.CodiDovrel"},
                                                  {"R", "MED.CodiReasseguradora"},
                                                  {"B", "MED.CodiDovrel"}};
    return columnes.value(tipusCia);
}

void afegeixCompanyies(Sentencia& s, const Dialecte& c, const FiltresExportacio& f,
                       const QString& tipusContraria)
{
    // The enum value is the index, so ColumnaCompanyia must follow the order of TipusCia.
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
    // A chosen contract takes the place of the contract type, which is then not read.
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
    // Even positions hold the start of a range and odd ones its end. Every box needs a valid date,
    // because the checks read them all.
    for (int i = 0; i < NombreDates; ++i) {
        dates[2 * i] = QStringLiteral("01/01/1980");
        dates[2 * i + 1] = QStringLiteral("31/12/2051");
    }
}

bool CostatCedent(FiltresExportacio::TipusCia tipus)
{
    return tipus == FiltresExportacio::Cedent || tipus == FiltresExportacio::Productor;
}

Result<ConsultaExportacio> PreparaExportacio(Connexio& c, const Rellotge& r,
                                             const FiltresExportacio& f)
{
    QString tipusContraria;
    if (Result<> comprovat = comprova(c, f, tipusContraria); !comprovat) return comprovat.failure();
    const Result<qint64> idMED = numeroGeneral(f.numGeneral);
    if (!idMED) return idMED.failure();
    const Dialecte& dia = c.dialecte();
    // `s` refers to the statement inside `e`, so what the helpers append is what gets returned.
    ConsultaExportacio e{{ConsultaExportacioMoviments(dia), {}}, CostatCedent(f.tipusCia)};
    Sentencia& s = e.sentencia;
    afegeixDates(s, f);
    afegeixCompanyies(s, dia, f, tipusContraria);
    afegeixContracte(s, dia, f);
    if (f.tipusMoviment) s.afegeix(" And MEC.Tipus=?", {*f.tipusMoviment});
    if (f.numGeneral) s.afegeix(" And MED.idMED=?", {*idMED});
    // The own range tests the side the amounts are signed for and the other range the opposite
    // side. With Reasseguradora chosen, positions 0 and 1 test the reinsurer's status, 2 and 3 the
    // cedent's.
    if (f.Tipus == 0) {
        s.afegeix(
            CondicioEstats(dia, r, e.costatCedent, NomEstat(f.estats[0]), NomEstat(f.estats[1])));
        s.afegeix(
            CondicioEstats(dia, r, !e.costatCedent, NomEstat(f.estats[2]), NomEstat(f.estats[3])));
    }
    // 0 is a real settlement type, so only the negative "all" value skips the condition.
    if (f.tipusLiquidacio >= 0) s.afegeix(" And MEC.TipusLiquidacio=?", {f.tipusLiquidacio});
    // One differing amount is enough to keep a line. The brackets are needed because And binds
    // tighter than Or: without them the later alternatives would escape the joins and the other
    // filters.
    if (f.Tipus == 1)
        s.afegeix(
            " And (MED.ImportMov<>MED.ImportMovBorder Or MED.RetencioCed<>MED.RetencioCedBorder"
            " Or MED.RetencioRea<>MED.RetencioReaBorder)");
    return e;
}
