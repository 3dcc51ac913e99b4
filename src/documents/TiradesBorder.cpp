/*
 * Runs the bordereau's lines query once and cuts its forward rows into runs, one for each
 * workbook. The constructor leaves the query on its first row; each seguent() starts on the row
 * the last call stopped at, gathers lines while the key stays the same and leaves the query on the
 * first row of the next run. A run is made of neighbouring rows, so the query must return equal
 * keys together. Look at estat() first: after a failed query seguent() gives nullopt, just as for
 * a bordereau without lines.
 */
#include "documents/TiradesBorder.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "documents/LiniesDocumentsBorder.h"
#include "foundation/Numeros.h"

#include <QSqlRecord>

namespace {

// The columns the reader takes, named in NomsTirada in the same order.
enum class ColTirada {
    CodiCedent, CodiReasseguradora, CodiDovrel, Tipus, CodiRam, NomRam, NomRamAngles,
    FacultatiuObligatori, Codi, Referencia, TexteVariable, ReferenciaSinistre, Concepte,
    DataInicial, DataFinal, DataSinistre, SumaAssegurada, ImportTotal, ImportBorder,
    RetencioReasseguradora, Percentatge, ComisioReasseguradora, ComisioDovrel, CodiAny,
    TipusBorder, ContacteReasseguradora, ContacteDovrel, lPendents
};
constexpr const char* NomsTirada[] = {
    "CodiCedent", "CodiReasseguradora", "CodiDovrel", "Tipus", "CodiRam", "NomRam",
    "NomRamAngles", "FacultatiuObligatori", "Codi", "Referencia", "TexteVariable",
    "ReferenciaSinistre", "Concepte", "DataInicial", "DataFinal", "DataSinistre",
    "SumaAssegurada", "ImportTotal", "ImportBorder", "RetencioReasseguradora", "Percentatge",
    "ComisioReasseguradora", "ComisioDovrel", "CodiAny", "TipusBorder", "ContacteReasseguradora",
    "ContacteDovrel", "lPendents"};
// Only the number of names is checked, not their order: two names swapped still compile and each
// column then reads the other's value. lPendents has to stay last, as the count is taken from it.
static_assert(std::size(NomsTirada) == int(ColTirada::lPendents) + 1);

// The current row's values by column. Where each column sits is found once
// for the query: a value asked for by its name makes PostgreSQL's driver
// describe the whole row again, dozens of times a line.
class FilaTirada {
public:
    // Holds references only, so the query and the positions must outlive it. It reads whatever row
    // the query is on now, which lets one object serve a whole run while the query advances.
    FilaTirada(const QSqlQuery& q, const QList<int>& posicions)
        : q_(q)
        , posicions_(posicions)
    {
    }
    // A column absent from the query has position -1. Ask this first for a column that not every
    // query returns.
    bool te(ColTirada c) const { return posicions_[int(c)] >= 0; }
    QVariant operator[](ColTirada c) const { return q_.value(posicions_[int(c)]); }
    QString text(ColTirada c) const { return (*this)[c].toString(); }
    // A code that names no company reads as empty (ConsultaLiniesBorder).
    QString codi(ColTirada c) const { return text(c); }

private:
    const QSqlQuery& q_;
    const QList<int>& posicions_;
};

QList<int> posicionsTirada(const QSqlRecord& r)
{
    QList<int> p;
    for (const char* nom : NomsTirada)
        p << r.indexOf(QLatin1String(nom));
    return p;
}

// The amounts are read first because they are the values that can fail; any failure is returned
// before a line is built. The other numbers fall back to 0 when Null.
Result<LiniaLlibreBorder> liniaLlibre(const FilaTirada& f)
{
    const Result<std::array<Import, 3>> imports =
        LlegeixImports({f[ColTirada::ImportTotal], f[ColTirada::ImportBorder],
                        f[ColTirada::RetencioReasseguradora]});
    if (!imports) return imports.failure();
    const Result<std::optional<Import>> suma = LlegeixImportOpcional(f[ColTirada::SumaAssegurada]);
    if (!suma) return suma.failure();
    LiniaLlibreBorder l;
    l.Codi = f.text(ColTirada::Codi);
    l.Referencia = f.text(ColTirada::Referencia);
    l.TexteVariable = f.text(ColTirada::TexteVariable);
    l.ReferenciaSinistre = f.text(ColTirada::ReferenciaSinistre);
    l.Concepte = f.text(ColTirada::Concepte);
    // Trimmed so that a letter padded with blanks still compares equal to "P", "S" or "R".
    l.TipusBorder = f.text(ColTirada::TipusBorder).trimmed();
    l.DataInicial = f[ColTirada::DataInicial];
    l.DataFinal = f[ColTirada::DataFinal];
    l.DataSinistre = f[ColTirada::DataSinistre];
    l.SumaAssegurada = *suma;
    l.ImportTotal = (*imports)[0];
    l.ImportBorder = (*imports)[1];
    l.RetencioReasseguradora = (*imports)[2];
    l.Percentatge = f[ColTirada::Percentatge].toDouble();
    l.ComisioReasseguradora = f[ColTirada::ComisioReasseguradora];
    l.ComisioDovrel = f[ColTirada::ComisioDovrel];
    l.CodiAny = f[ColTirada::CodiAny].toInt();
    // Only the claims' statement says whether a line is still pending.
    l.pendent = f.te(ColTirada::lPendents) && f[ColTirada::lPendents].toInt() != 0;
    return l;
}

} // namespace

LectorTirades::LectorTirades(Connexio& c, const BorderActual& border, const QString& tipusBorder)
    : c_(c)
{
    const Sentencia s =
        ConsultaLiniesBorder(c.dialecte(), border, tipusBorder, border.Tipus, border.CodiRam);
    Result<QSqlQuery> llegida = c.consulta(s.sql, s.valors);
    if (!llegida) {
        estat_ = llegida.failure();
        return;
    }
    q_ = std::move(llegida.value());
    // Taken once the query has run, as only then does it have a record to look the names up in.
    posicions_ = posicionsTirada(q_.record());
    hiHaFila_ = q_.next();
    // No first row means either no lines or a fetch that failed; LecturaCompleta tells the two
    // apart and its answer becomes the state.
    if (!hiHaFila_) estat_ = LecturaCompleta(c, q_);
}

// Compares the query's current row with the key of the run being built. Rows keyed A, A, B by
// reinsurer, with the rest equal, give a run of two lines and then one of a single line.
bool LectorTirades::mateixaTirada(const TiradaBorder& t) const
{
    const FilaTirada f(q_, posicions_);
    return f.codi(ColTirada::CodiReasseguradora) == t.CodiReasseguradora &&
           f.codi(ColTirada::CodiDovrel) == t.CodiDovrel && f.text(ColTirada::Tipus) == t.Tipus &&
           f.text(ColTirada::CodiRam) == t.CodiRam;
}

Result<std::optional<TiradaBorder>> LectorTirades::seguent()
{
    // Once the rows have run out the flag stays false, so further calls go on giving nullopt.
    if (!hiHaFila_) return std::optional<TiradaBorder>();
    const FilaTirada f(q_, posicions_);
    TiradaBorder t;
    // The heading, contacts and branch names come from the run's first row, and must be copied
    // before the loop moves the query on.
    t.CodiCedent = f.text(ColTirada::CodiCedent);
    t.CodiReasseguradora = f.codi(ColTirada::CodiReasseguradora);
    t.CodiDovrel = f.codi(ColTirada::CodiDovrel);
    t.Tipus = f.text(ColTirada::Tipus);
    t.CodiRam = f.text(ColTirada::CodiRam);
    t.ContacteReasseguradora = f.text(ColTirada::ContacteReasseguradora);
    t.ContacteDovrel = f.text(ColTirada::ContacteDovrel);
    t.NomRam = f.text(ColTirada::NomRam);
    t.NomRamAngles = f.text(ColTirada::NomRamAngles);
    t.facultatiuObligatori = ValorLogic(f[ColTirada::FacultatiuObligatori]);
    // The first row belongs to the run by definition, so it is added before any comparison. A line
    // that cannot be read ends the call and drops the lines gathered so far.
    do {
        Result<LiniaLlibreBorder> linia = liniaLlibre(f);
        if (!linia) return linia.failure();
        t.linies << std::move(*linia);
        hiHaFila_ = q_.next();
    } while (hiHaFila_ && mateixaTirada(t));
    // next() is false both at the end and on an error, so the check is made when the rows stop.
    // Without it a run cut short would pass for a whole one.
    if (!hiHaFila_) {
        if (Result<> llegides = LecturaCompleta(c_, q_); !llegides) return llegides.failure();
    }
    return std::optional(std::move(t));
}
