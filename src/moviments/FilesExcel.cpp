/*
 * Turns worksheet rows into typed movement rows, stopping at the first gap in the sequence or at
 * the first cell that cannot be converted. LlegeixFilesExcel drives the cursor and has LectorFila
 * convert each data row through the date, amount and short-text helpers, which return nullopt for
 * a value they refuse. The reader keeps the message of the refused cell, and the loop makes it the
 * Failure of the whole read, so a partial list is not returned on a bad cell.
 */
#include "FilesExcel.h"

#include "platform/Regional.h"
#include "platform/office/SheetRowCursor.h"

#include <QDateTime>

namespace {

// The longest text the movement's text fields take.
constexpr int MidaText = 50;

// A null cell and a text of blanks count as empty, but a number 0 does not: a start-date cell
// holding 0 is refused instead of ending the rows.
bool buida(const QVariant& cella)
{
    return cella.isNull() ||
           (cella.typeId() == QMetaType::QString && cella.toString().trimmed().isEmpty());
}

// A date cell, or a text typed as a Spanish date; an empty cell is no date.
std::optional<QDate> data(const QVariant& cella)
{
    // An invalid QDate inside the optional means empty, nullopt means refused. cal tests only the
    // optional, so an empty end date passes.
    if (buida(cella)) return QDate();
    switch (cella.typeId()) {
    case QMetaType::QDate:
        return cella.toDate();
    case QMetaType::QDateTime:
        return cella.toDateTime().date();
    case QMetaType::QString:
        if (const QDate d = LlegeixData(cella.toString().trimmed()); d.isValid()) return d;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// A number cell, or a text typed as a Spanish amount; an empty cell is 0.
std::optional<Import> import(const QVariant& cella)
{
    if (buida(cella)) return Import();
    switch (cella.typeId()) {
    case QMetaType::Double:
        return Import::deDouble(cella.toDouble());
    case QMetaType::QString:
        return Import::llegeix(cella.toString().trimmed());
    default:
        return std::nullopt;
    }
}

QString text(const QVariant& cella)
{
    // Empty but not null, a difference that QString keeps and isNull() reports.
    if (cella.isNull()) return QStringLiteral("");
    switch (cella.typeId()) {
    case QMetaType::QDate:
        return FormataData(cella.toDate());
    case QMetaType::QDateTime:
        return FormataData(cella.toDateTime().date());
    default:
        return cella.toString();
    }
}

std::optional<QString> textCurt(const QVariant& cella)
{
    QString t = text(cella);
    // Counted untrimmed: 50 characters pass, 51 are refused, and a long text is not cut to fit.
    if (t.size() > MidaText) return std::nullopt;
    return t;
}

// Reads the row's cells, the first that its field cannot hold named in `malament`.
class LectorFila {
public:
    LectorFila(const SheetRowCursor& full, const DefinicioExcel& d)
        : full_(full)
        , d_(d)
    {
    }

    std::optional<FilaExcel> llegeix()
    {
        FilaExcel f;
        f.fila = full_.row();
        const auto inici = data(full_.value(d_.ColumnaDataInicial));
        const auto fi = data(full_.value(d_.ColumnaDataFinal));
        // The || stops at the first refused cell, so the message names that one. Both must pass
        // before the optionals are dereferenced below.
        if (!cal(inici, d_.ColumnaDataInicial, "Fecha Inicial") ||
            !cal(fi, d_.ColumnaDataFinal, "Fecha Final"))
            return std::nullopt;
        f.DataInicial = *inici;
        f.DataFinal = *fi;
        const auto total = import(full_.value(d_.ColumnaImportTotal));
        const auto suma = import(full_.value(d_.ColumnaSumaAssegurada));
        const auto cedit = import(full_.value(d_.ColumnaImportCarrecContracte));
        if (!cal(total, d_.ColumnaImportTotal, "Importe total") ||
            !cal(suma, d_.ColumnaSumaAssegurada, "Suma asegurada") ||
            !cal(cedit, d_.ColumnaImportCarrecContracte, "Importe cedido"))
            return std::nullopt;
        f.ImportTotal = *total;
        f.SumaAssegurada = *suma;
        f.ImportCarrecContracte = *cedit;
        f.FormaPagament = FormaPagamentExcel(full_.value(d_.ColumnaFormaPagament));
        const auto referencia = textCurt(full_.value(d_.ColumnaReferencia));
        if (!cal(referencia, d_.ColumnaReferencia, "Referencia")) return std::nullopt;
        f.Referencia = *referencia;
        // Column 0 means that the definition has no such column. The optional then stays without
        // value, unlike a named column with an empty cell, which gives "".
        if (d_.ColumnaConcepteCostos != 0) {
            f.ConcepteCostos = textCurt(full_.value(d_.ColumnaConcepteCostos));
            if (!cal(f.ConcepteCostos, d_.ColumnaConcepteCostos, "Concepto costos"))
                return std::nullopt;
        }
        if (d_.ColumnaObservacions != 0) f.Observacions = text(full_.value(d_.ColumnaObservacions));
        return f;
    }

    const QString& malament() const { return malament_; }

private:
    template <class T> bool cal(const std::optional<T>& valor, int columna, const char* titol)
    {
        if (valor) return true;
        malament_ = QStringLiteral("Valor incorrecto en la fila %1, columna %2 (%3), de la hoja "
                                   "de Excel: no se ha importado ningún movimiento")
                        .arg(full_.row())
                        .arg(LletresColumna(columna), QLatin1StringView(titol));
        return false;
    }

    // Held by reference: the reader sees whatever row the cursor stands on, so one object serves
    // the whole loop and must not outlive the cursor or the definition.
    const SheetRowCursor& full_;
    const DefinicioExcel& d_;
    QString malament_;
};

} // namespace

QString FormaPagamentExcel(const QVariant& cella)
{
    static const QList<std::pair<QStringList, QString>> formes{
        {{"UNICO", "ÚNICO", "U"}, "Único"},  {{"ANUAL", "A"}, "Anual"},
        {{"SEMESTRAL", "S"}, "Semestral"},   {{"CUATRIMESTRAL", "C"}, "Cuatrimestral"},
        {{"TRIMESTRAL", "T"}, "Trimestral"}, {{"BIMENSUAL", "B"}, "Bimensual"},
        {{"MENSUAL", "M"}, "Mensual"},
    };
    // Upper case but not trimmed: "m" matches "M", while "M " with a blank matches nothing and
    // gives "Anual".
    const QString valor = text(cella).toUpper();
    for (const auto& [textos, forma] : formes)
        if (textos.contains(valor)) return forma;
    return QStringLiteral("Anual");
}

Result<QList<FilaExcel>> LlegeixFilesExcel(SheetRowCursor& full, const DefinicioExcel& d)
{
    QList<FilaExcel> files;
    LectorFila lector(full, d);
    // The cursor skips rows with nothing in them: a gap is an empty start date.
    int seguent = d.FilaInicialDades;
    while (full.next()) {
        if (full.row() < seguent) continue;
        // With first row 5 and rows 5, 6 and 8 filled, row 8 arrives when 7 is expected, so the
        // read ends well with two rows.
        if (full.row() > seguent || buida(full.value(d.ColumnaDataInicial))) return files;
        std::optional<FilaExcel> fila = lector.llegeix();
        if (!fila) return Failure(lector.malament());
        files << *fila;
        ++seguent;
    }
    // The loop can also end because reading failed, so the error text is checked before the list
    // counts as complete.
    if (!full.errorString().isEmpty()) return Failure(full.errorString());
    return files;
}
