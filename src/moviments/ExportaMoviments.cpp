/*
 * Runs the listing's query, works out each row's amounts for one side and saves them in a new
 * workbook, which it then opens. ExportaMovimentsLlibre drives the work: it opens the row set, has
 * EscriuMoviments fill the first sheet, and only then picks a path, saves and launches. For each
 * row, Fila reads the amounts, imports signs them and derives what is pending, and escriuFila lays
 * out the cells. A Null amount stays distinct from zero on the way, up to the net columns. Col and
 * NomsCols match by position alone, and so do the headers and the cells.
 */
#include "ExportaMoviments.h"

#include "db/Dialecte.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "foundation/Documents.h"
#include "foundation/EstatLiquidacio.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"
#include "platform/office/XlsxWorkbook.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <optional>

namespace {

// The query's columns that the listing reads.
enum Col {
    // These values index NomsCols, the index array in EscriuMoviments and Fila's imports_, so they
    // run from 0 without gaps and NombreCols stays last as their size.
    Codi,
    Referencia,
    TipusLiquidacio,
    SumaAssegurada,
    TexteVariable,
    NumMoviment,
    idMED,
    DataInicial,
    Concepte,
    NomCedent,
    NomDovrelDirecte,
    NomReasseguradora,
    NomRIDovrel,
    ImportTotal,
    CanviSigne,
    NomSubAgent,
    ImportSubAgent,
    ImportMov,
    ImportMovCobrat,
    ImportMovPagat,
    RetencioCed,
    RetencioCedCobrada,
    RetencioCedPagada,
    RetencioRea,
    RetencioReaCobrada,
    RetencioReaPagada,
    ConcepteCostos,
    ReferenciaSinistre,
    DataSinistre,
    DataVencimentPagament,
    DataValidacio,
    DataBordereaux,
    NombreCols
};

// Same order as Col: two names swapped here would put one column's data under another without any
// error. A name too many does not compile, but one too few leaves a null pointer in the last
// place.
const char* const NomsCols[NombreCols] = {
    "Codi",
    "Referencia",
    "TipusLiquidacio",
    "SumaAssegurada",
    "TexteVariable",
    "NumMoviment",
    "idMED",
    "DataInicial",
    "Concepte",
    "NomCedent",
    "NomDovrelDirecte",
    "NomReasseguradora",
    "NomRIDovrel",
    "ImportTotal",
    "CanviSigne",
    "NomSubAgent",
    "ImportSubAgent",
    "ImportMov",
    "ImportMovCobrat",
    "ImportMovPagat",
    "RetencioCed",
    "RetencioCedCobrada",
    "RetencioCedPagada",
    "RetencioRea",
    "RetencioReaCobrada",
    "RetencioReaPagada",
    "ConcepteCostos",
    "ReferenciaSinistre",
    "DataSinistre",
    "DataVencimentPagament",
    "DataValidacio",
    "DataBordereaux",
};

// The query's columns that hold amounts.
constexpr Col ColsImport[] = {SumaAssegurada, ImportTotal,        ImportSubAgent,
                              ImportMov,      ImportMovCobrat,    ImportMovPagat,
                              RetencioCed,    RetencioCedCobrada, RetencioCedPagada,
                              RetencioRea,    RetencioReaCobrada, RetencioReaPagada};

// An amount that may be missing (Null): a computation with a missing operand
// is missing, and shows as an empty cell.
using Quantitat = std::optional<Import>;

Quantitat operator-(Quantitat a, Quantitat b)
{
    return a && b ? Quantitat(*a - *b) : std::nullopt;
}
Quantitat operator+(Quantitat a, Quantitat b)
{
    return a && b ? Quantitat(*a + *b) : std::nullopt;
}
// Only the sign of s counts, not its size: 1 keeps the amount and -1 negates it, but 2 would not
// double it.
Quantitat operator*(int s, Quantitat a)
{
    return a ? Quantitat(s < 0 ? -*a : *a) : std::nullopt;
}

QVariant cel(Quantitat a)
{
    return a ? a->variant() : QVariant();
}

// One row of the set, read through Col. It keeps a reference to the row set and a pointer to the
// caller's index array, so it must not outlive either. Before llegeixImports has succeeded,
// import() gives a missing amount for each column.
class Fila {
public:
    Fila(const RowSet& rs, const int* index, int fila)
        : rs_(rs)
        , index_(index)
        , fila_(fila)
    {
    }

    // A column with an index below 0 gives an empty value, and the row set is not asked for it.
    QVariant valor(Col c) const
    {
        return index_[c] < 0 ? QVariant() : rs_.valorA(fila_, index_[c]);
    }
    // The row's amounts, read once: an amount that cannot be read fails the
    // export rather than show blank or count as zero.
    Result<> llegeixImports()
    {
        // Only the columns in ColsImport are filled. A new amount column has to be added there as
        // well as to Col, or import() will go on reporting it as missing.
        for (const Col c : ColsImport) {
            const Result<Quantitat> i = LlegeixImportOpcional(valor(c));
            if (!i) return i.failure();
            imports_[c] = *i;
        }
        return {};
    }
    Quantitat import(Col c) const { return imports_[c]; }
    QString text(Col c) const
    {
        const QVariant v = valor(c);
        if (v.typeId() == QMetaType::QDate) return FormataData(v.toDate());
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            const QString dia = FormataData(dt.date());
            // A time of exactly midnight is taken as a plain date. A value at 14:30 shows the day
            // followed by 14:30:00.
            return dt.time() == QTime(0, 0) ? dia : dia + ' ' + dt.time().toString("HH:mm:ss");
        }
        return v.toString();
    }

private:
    const RowSet& rs_;
    const int* index_;
    int fila_;
    std::array<Quantitat, NombreCols> imports_{};
};

QString tipusLiquidacio(const QVariant& v)
{
    // Null counts as 0, and whatever is neither 1 nor 2 falls to the standard type.
    switch (v.isNull() ? 0 : v.toInt()) {
    case 1:
        return "2- C.C.Ced.";
    case 2:
        return "3- C.C.Reaseg.";
    default:
        return "1.- Standard";
    }
}

// The amounts of one side: signed by whether the office collects (+) or pays
// (-), settled by the collected or paid columns to match.
struct Imports {
    Quantitat cedit, cedidPendent, comissio, comissioPendent, corretatge, corretatgePendent,
        subAgent;
};

// Example with ImportMov 1000, RetencioCed 200, RetencioRea 250 and CanviSigne 0. The cedent side
// collects, so it gets 1000, commission 200 and the office's 50. The reinsurer side of the same
// row is paid, so it gets -1000, commission -250 and 0 for the office.
Imports imports(const Fila& f, bool costatCedent)
{
    const QVariant canvi = f.valor(CanviSigne);
    const bool directe = canvi.isNull() || canvi.toInt() == 0;
    // On a direct row the money goes from cedent to reinsurer, so the office collects from the
    // cedent and pays the reinsurer. A row with CanviSigne set turns both round, which is why
    // equality of the two flags decides.
    const bool cobra = costatCedent == directe;
    const int s = cobra ? 1 : -1;
    const Quantitat comissio = f.import(costatCedent ? RetencioCed : RetencioRea);
    const Col liquidada = costatCedent ? (cobra ? RetencioCedCobrada : RetencioCedPagada)
                                       : (cobra ? RetencioReaCobrada : RetencioReaPagada);
    Imports r;
    r.cedit = s * f.import(ImportMov);
    // The settled column is subtracted with the sign it is stored with. On a paying side with
    // -1000 due, an ImportMovPagat of -400 leaves -600 pending.
    r.cedidPendent = r.cedit - f.import(cobra ? ImportMovCobrat : ImportMovPagat);
    r.comissio = s * comissio;
    r.comissioPendent = r.comissio - f.import(liquidada);
    // The office's own commission is listed once, on the side it collects from.
    r.corretatge = r.corretatgePendent = Import();
    // On the side the office pays, both figures stay at zero rather than missing, so their cells
    // are not empty.
    if (cobra) {
        r.corretatge = f.import(RetencioRea) - f.import(RetencioCed);
        // Both sides' settlements enter here, because the office's share is the difference between
        // the two commissions. With 250 and 200 it is 50; on a direct row settled in full,
        // RetencioCedCobrada is 200 and RetencioReaPagada is -250, so 50 - 250 + 200 leaves 0.
        r.corretatgePendent = r.corretatge - f.import(RetencioReaCobrada) +
                              f.import(RetencioReaPagada) + f.import(RetencioCedCobrada) -
                              f.import(RetencioCedPagada);
    }
    r.subAgent = s * f.import(ImportSubAgent);
    return r;
}

void escriuFila(XlsxSheet& full, int n, const Fila& f, const FilaEstat& estat, bool costatCedent,
                const QDate& avui)
{
    const Imports imp = imports(f, costatCedent);
    // One value for each header of CapcaleresMoviments, in the same order. The two statuses come
    // first, cedent then reinsurer, whichever side the amounts are for. Dates go in as formatted
    // text, while the two numbers keep the type the query gave them.
    const QVariant cels[] = {
        TexteEstatMoviment(true, estat, avui),
        TexteEstatMoviment(false, estat, avui),
        tipusLiquidacio(f.valor(TipusLiquidacio)),
        f.text(Codi),
        f.text(Referencia),
        PrimeraLinia(f.text(TexteVariable)),
        f.valor(NumMoviment),
        f.valor(idMED),
        f.text(DataInicial),
        f.text(Concepte),
        f.text(DataSinistre),
        f.text(ReferenciaSinistre),
        f.text(ConcepteCostos),
        f.text(NomCedent),
        f.text(NomDovrelDirecte),
        f.text(NomReasseguradora),
        f.text(NomRIDovrel),
        cel(f.import(SumaAssegurada)),
        cel(f.import(ImportTotal)),
        cel(imp.cedit),
        cel(imp.cedidPendent),
        cel(imp.comissio),
        cel(imp.comissioPendent),
        // An empty cell (a Null amount) counts as 0 in the net amounts.
        cel(imp.cedit.value_or(Import()) - imp.comissio.value_or(Import())),
        cel(imp.cedidPendent.value_or(Import()) - imp.comissioPendent.value_or(Import())),
        cel(imp.corretatge),
        cel(imp.corretatgePendent),
        f.valor(NomSubAgent),
        cel(imp.subAgent),
        f.text(DataVencimentPagament),
        f.text(DataValidacio),
        f.text(DataBordereaux),
    };
    int col = 1;
    for (const QVariant& v : cels)
        full.setValue({n, col++}, v);
}

QString camiExportacio(const Sessio& s)
{
    // The clock is read once, so the time in the name and the year passed with it belong to the
    // same moment.
    const QDateTime ara = s.rellotge.ara();
    const QString base =
        CamiDocument(s, ara.toString("yyyyMMdd-HHmmss"), "Movimientos", {}, ara.date().year());
    QString cami = base + ".xlsx";
    // The name is precise to the second, so two exports in the same second would collide. If the
    // plain name exists, -2 is tried, then -3, and the search ends at -999.
    for (int n = 2; QFileInfo::exists(cami) && n < 1000; ++n)
        cami = base + QString("-%1.xlsx").arg(n);
    return cami;
}

} // namespace

// The nth header stands over the nth entry of cels in escriuFila, so a column is added, moved or
// removed in both places at once.
QStringList CapcaleresMoviments()
{
    return {
        "Estado Ced.",
        "Estado Rea.",
        "Tipo Liq.",
        "Código",
        "Poliza",
        "Asegurado",
        "Nº",
        "NºGeneral",
        "Fecha Inicial",
        "Concepto",
        "Fecha siniestro",
        "Ref. siniestro",
        "Ref. Rea.",
        "Cedente",
        "R.I.Dovrel (Productor)",
        "Reaseguradora",
        "R.I. Dovrel (Proveedor)",
        "Suma asegurada",
        "Imp.Total",
        "Imp.Cedido Total",
        "Imp.Cedido Pendiente",
        "Comisión Total",
        "Comisión Pendiente",
        "Imp.Neto Total",
        "Imp.Neto Pendiente",
        "Corretage Total",
        "Corretage Pendiente",
        "SubAgente",
        "Comisión SubAgente",
        "Fecha vencimiento pago",
        "Fecha validación",
        "Fecha bordereaux",
    };
}

QString ConsultaExportacioMoviments(const Dialecte& d)
{
    // The contract's type is read from the last three characters of its code. Types that begin
    // with F, except FAY, show the insured from the contract header; the others show the
    // movement's own remarks.
    const QString tipus = d.Dreta("MEC.Codi", 3);
    const QString facultatiu = d.Esquerra(tipus, 1) + "='F' And " + tipus + "<>'FAY'";
    // NomsCols finds columns by name, so the aliases must stay as they are. Some columns, such as
    // MEC.Anulat, are not printed, but the same row set goes to CampsEstat, so check there before
    // dropping one. The joins are plain equalities: a movement without breakdown rows is not
    // listed.
    return "Select MEC.Codi, MEC.Referencia,MEC.TipusLiquidacio, MEC.SumaAssegurada," +
           d.CondicioSQL(facultatiu, "Cap.Assegurat", "MEC.Observacions") + " As TexteVariable, " +
           "MEC.NumMoviment, MED.idMED, MEC.DataInicial, MEC.Concepte," +
           "Cap.NomCedent, Cap.NomDovrel As NomDovrelDirecte," +
           "MED.NomReasseguradora, MED.NomDovrel As NomRIDovrel," +
           "MEC.ImportTotal,MEC.CanviSigne,MEC.Anulat,Cap.ClausulaPagament,MEC.DataReclamacio," +
           "MEC.TipusComunicacio, MED.ImportSubAgent, MED.NomSubAgent," +
           "MED.ImportMov,MED.ImportMovPagat,MED.ImportMovCobrat,MED.ImportMovBorder," +
           "MED.RetencioCed,MED.RetencioCedPagada,MED.RetencioCedCobrada,MED.RetencioCedBorder," +
           "MED.RetencioRea,MED.RetencioReaPagada,MED.RetencioReaCobrada,MED.RetencioReaBorder," +
           "MEC.ConcepteCostos, MEC.ReferenciaSinistre, MEC.DataSinistre, " +
           "MEC.DataVencimentPagament, MEC.DataValidacio, MED.DataBordereaux" +
           " From MovimentsEconomics MEC, MovimentsEconomicsDesglos MED, CapcaComu Cap" +
           " Where MEC.Codi=Cap.Codi" + " And MEC.Codi=MED.Codi" +
           " And MEC.NumMoviment=MED.NumMoviment";
}

Result<int> EscriuMoviments(const RowSet& moviments, bool costatCedent, const QDate& avui,
                            XlsxSheet& full)
{
    int col = 1;
    for (const QString& capcalera : CapcaleresMoviments())
        full.setValue({1, col++}, capcalera);
    // Column positions are looked up once, since they hold for every row of the set.
    int index[NombreCols];
    for (int c = 0; c < NombreCols; ++c)
        index[c] = moviments.indexCamp(NomsCols[c]);
    const CampsEstat estats(moviments);
    const int n = moviments.recordCount();
    // A difference or sum of a row's amounts beyond what an amount holds
    // stops the export as an amount that cannot be read does.
    return CalculaImport([&]() -> Result<int> {
        for (int i = 0; i < n; ++i) {
            Fila fila(moviments, index, i);
            // The amounts have to be read before escriuFila uses them. A failure here leaves the
            // earlier rows already in the sheet, so the caller must drop the workbook.
            if (Result<> llegida = fila.llegeixImports(); !llegida) return llegida.failure();
            escriuFila(full, i + 2, fila, estats.fila(i), costatCedent, avui);
        }
        return n;
    });
}

Result<ExportacioFeta> ExportaMovimentsLlibre(Sessio& s, const QString& sql,
                                              const QVariantList& valors, bool costatCedent)
{
    RowSet moviments(s.connexio(), sql, valors);
    // A query that cannot run or an amount that cannot be read returns before a path is chosen, so
    // neither leaves a file behind.
    if (!moviments.obre()) return moviments.failure();
    XlsxWorkbook llibre;
    const Result<XlsxSheet*> full = llibre.sheet(0);
    if (!full) return full.failure();
    const Result<int> escrites =
        EscriuMoviments(moviments, costatCedent, s.rellotge.avui(), **full);
    if (!escrites) return escrites.failure();
    const int files = *escrites;
    // The folder is created if needed before saving. If that fails, the failure carries no text,
    // so the user's message holds only the path.
    ExportacioFeta feta{camiExportacio(s), {}};
    const Result<> desat = QDir().mkpath(QFileInfo(feta.cami).absolutePath())
                               ? llibre.saveAs(feta.cami)
                               : Result<>(Failure(QString()));
    if (!desat)
        return Failure("No se pudo guardar el libro " + feta.cami + "\r\n" +
                       desat.failure().text());
    // The workbook has been saved by this point even with no rows; only the notice differs.
    if (files == 0)
        feta.avisos << Notice{Notice::Kind::Error,
                              "No hay ningún movimiento que cumpla las condiciones marcadas"};
    else
        feta.avisos << Notice{Notice::Kind::Information,
                              "Exportación finalizada\r\n" +
                                  QFileInfo(feta.cami).absoluteFilePath()};
    // The file already exists here, so a failure to open it adds a second notice and the export
    // still succeeds.
    if (const Result<> obert = ObreExcel(s.llancador, feta.cami); !obert)
        feta.avisos << Notice{Notice::Kind::Error, obert.failure().text()};
    return feta;
}
