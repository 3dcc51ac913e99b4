/*
 * Loads, checks, saves and deletes the saved layouts that tell the Excel import where each value
 * stands. Tables of field names paired with member pointers drive the SQL text, the bound values
 * and the reading of a row, so these three agree on one order: the description, the whole numbers,
 * then the marks. A further table lists the columns that must be filled. Checking is separate from
 * saving: the save does not call it, and the two small converters translate between column numbers
 * and letters.
 */
#include "DefinicioExcel.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "platform/office/XlsxCellRef.h"

#include <QSqlRecord>

namespace {

// The whole-number fields after the key, in the table's order.
struct CampEnter {
    const char* nom;
    int DefinicioExcel::*membre;
};
// The order here is the order of the SELECT list, of the bound values and of the reading loop. An
// entry added here reaches all three; `nom` goes into the SQL as it stands, so it must be a column
// of the table.
constexpr CampEnter CampsEnters[] = {
    {"Tipus", &DefinicioExcel::Tipus},
    {"FilaInicialDades", &DefinicioExcel::FilaInicialDades},
    {"ColumnaDataInicial", &DefinicioExcel::ColumnaDataInicial},
    {"ColumnaDataFinal", &DefinicioExcel::ColumnaDataFinal},
    {"ColumnaFormaPagament", &DefinicioExcel::ColumnaFormaPagament},
    {"ColumnaImportTotal", &DefinicioExcel::ColumnaImportTotal},
    {"ColumnaSumaAssegurada", &DefinicioExcel::ColumnaSumaAssegurada},
    {"ColumnaImportCarrecContracte", &DefinicioExcel::ColumnaImportCarrecContracte},
    {"ColumnaReferencia", &DefinicioExcel::ColumnaReferencia},
    {"ColumnaConcepteCostos", &DefinicioExcel::ColumnaConcepteCostos},
    {"ColumnaObservacions", &DefinicioExcel::ColumnaObservacions},
    {"TipusMoviment", &DefinicioExcel::TipusMoviment},
    {"TipusLiquidacio", &DefinicioExcel::TipusLiquidacio},
};

struct CampMarca {
    const char* nom;
    bool DefinicioExcel::*membre;
};
// Kept apart from the whole numbers because marks are bound as 1 or 0 and read back through
// ValorLogic.
constexpr CampMarca CampsMarques[] = {
    {"CalFerSuplements", &DefinicioExcel::CalFerSuplements},
    {"SumaAsseguradaSuma", &DefinicioExcel::SumaAsseguradaSuma},
    {"ImportTotalSuma", &DefinicioExcel::ImportTotalSuma},
};

// The columns the import needs, with the captions of their boxes.
struct ColumnaObligatoria {
    int DefinicioExcel::*membre;
    const char* titol;
};
// The first entry out of range is the one told, so this order decides which caption the user sees
// when several are wrong.
constexpr ColumnaObligatoria ColumnesObligatories[] = {
    {&DefinicioExcel::ColumnaDataInicial, "Fecha Inicial"},
    {&DefinicioExcel::ColumnaDataFinal, "Fecha Final"},
    {&DefinicioExcel::ColumnaFormaPagament, "Forma de pago"},
    {&DefinicioExcel::ColumnaImportTotal, "Importe total"},
    {&DefinicioExcel::ColumnaSumaAssegurada, "Suma asegurada"},
    {&DefinicioExcel::ColumnaImportCarrecContracte, "Importe cedido"},
    {&DefinicioExcel::ColumnaReferencia, "Referencia"},
};

QStringList nomsCamps()
{
    QStringList out{"Descripcio"};
    for (const CampEnter& camp : CampsEnters)
        out << camp.nom;
    for (const CampMarca& camp : CampsMarques)
        out << camp.nom;
    return out;
}

// Must run through the same tables in the same order as nomsCamps, since values meet their
// placeholders by position.
QVariantList valorsCamps(const DefinicioExcel& d)
{
    QVariantList out{d.Descripcio};
    for (const CampEnter& camp : CampsEnters)
        out << d.*camp.membre;
    for (const CampMarca& camp : CampsMarques)
        out << (d.*camp.membre ? 1 : 0);
    return out;
}

} // namespace

QString LletresColumna(const QVariant& columna)
{
    const int n = columna.isNull() ? 0 : columna.toInt();
    if (n < 1 || n > DarreraColumnaExcel) return {};
    return XlsxCellRef::columnName(n);
}

int NumeroColumna(const QString& lletres)
{
    const QString text = lletres.trimmed().toUpper();
    // Two letters at most keeps the result within DarreraColumnaExcel, as "ZZ" is 26 * 26 + 26 =
    // 702.
    if (text.isEmpty() || text.size() > 2) return 0;
    int n = 0;
    for (const QChar c : text) {
        if (c < u'A' || c > u'Z') return 0;
        // Base 26 with digits from 1 to 26 and no zero: "AB" gives 1, then 1 * 26 + 2 = 28.
        n = n * 26 + (c.unicode() - u'A' + 1);
    }
    return n;
}

Result<> ComprovaDefinicioExcel(const DefinicioExcel& d)
{
    if (d.FilaInicialDades < 1)
        return Failure::refusos(
            {QStringLiteral("Fila inicial incorrecta en la definición de importación de Excel")});
    const auto incorrecta = [](const char* titol) {
        return Failure::refusos(
            {QStringLiteral("Columna incorrecta en la definición de importación de Excel: %1")
                 .arg(QLatin1StringView(titol))});
    };
    for (const ColumnaObligatoria& c : ColumnesObligatories)
        if (d.*c.membre < 1 || d.*c.membre > DarreraColumnaExcel) return incorrecta(c.titol);
    // These two may be 0, meaning not imported, so their lower limit differs from that of the
    // columns in the table above.
    if (d.ColumnaConcepteCostos < 0 || d.ColumnaConcepteCostos > DarreraColumnaExcel)
        return incorrecta("Concepto costos");
    if (d.ColumnaObservacions < 0 || d.ColumnaObservacions > DarreraColumnaExcel)
        return incorrecta("Observaciones");
    return {};
}

Result<std::optional<DefinicioExcel>> LlegeixDefinicioExcel(Connexio& c, int codi)
{
    const Result<std::optional<QSqlRecord>> fila = c.primera(
        "SELECT " + nomsCamps().join(", ") + " FROM ImportacioExcelDefinicio WHERE Codi = ?",
        {codi});
    if (!fila) return fila.failure();
    if (!*fila) return std::optional<DefinicioExcel>();
    const QSqlRecord& q = **fila;
    DefinicioExcel d;
    d.Codi = codi;
    d.Descripcio = q.value(0).toString();
    // Position 0 is the description. One counter runs on through both loops, so the marks are read
    // from where the whole numbers end.
    int i = 1;
    for (const CampEnter& camp : CampsEnters)
        d.*camp.membre = q.value(i++).toInt();
    for (const CampMarca& camp : CampsMarques)
        d.*camp.membre = ValorLogic(q.value(i++));
    return std::optional<DefinicioExcel>(d);
}

Result<int> DesaDefinicioExcel(Connexio& c, const DefinicioExcel& d, bool nova)
{
    const QStringList camps = nomsCamps();
    QVariantList valors = valorsCamps(d);
    if (!nova) {
        // The key is bound last because its placeholder stands in the WHERE, after those of the
        // fields.
        valors << d.Codi;
        const Result<qsizetype> desades = c.escriuFiles(
            "UPDATE ImportacioExcelDefinicio SET " + camps.join(" = ?, ") + " = ? WHERE Codi = ?",
            valors);
        if (!desades) return desades.failure();
        // No row matched the key, so the edit is refused instead of being inserted again under the
        // old number.
        if (*desades == 0)
            return Failure(
                QStringLiteral("La definición ya no existe: otro usuario la ha borrado"));
        return d.Codi;
    }
    // The highest key is read and the new row written inside one transaction, confirmed once both
    // have worked.
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    const Result<std::optional<QVariant>> maxim =
        c.cerca("SELECT MAX(Codi) FROM ImportacioExcelDefinicio");
    if (!maxim) return maxim.failure();
    // On an empty table MAX gives Null, which toInt() reads as 0, so the first key is 1.
    const int codi = maxim->value_or(QVariant()).toInt() + 1;
    // The key goes first, as Codi leads the column list. The placeholders are one for it plus one
    // for each name: 1 + 17 = 18 with the present tables.
    valors.prepend(codi);
    if (Result<> escrita = c.escriu("INSERT INTO ImportacioExcelDefinicio (Codi, " +
                                        camps.join(", ") + ") VALUES (?" +
                                        QString(", ?").repeated(camps.size()) + ")",
                                    valors);
        !escrita)
        return escrita.failure();
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return codi;
}

Result<> EsborraDefinicioExcel(Connexio& c, int codi)
{
    return c.escriu("DELETE FROM ImportacioExcelDefinicio WHERE Codi = ?", {codi});
}
