#pragma once

#include "db/Import.h"
#include "db/Sentencia.h"
#include "platform/Regional.h"

#include <array>
#include <optional>
#include <span>

#include <QStringList>
#include <QVariant>

class Dialecte;
class RowSet;

// The lines of a bordereau as its grid shows them: each line with its
// breakdown row, movement and contract, the six amount concepts in four kinds
// each, the three not stored (net, brokerage, due to the reinsurer) computed by
// the statement.

// How many amount columns the grid has, and the first of them.
inline constexpr int NombreColumnesImport = 24;
inline constexpr int PrimeraColumnaImport = 14;

// The background of an amount column in a line not verified.
enum class FonsColumna { Blanc, Groc, Verd };

// A rate among the amount columns, weighted in the totals row by two of the
// amount columns (k): the percentage the total of `part` makes of the total
// of `base`.
struct TaxaPonderada {
    int part, base;
};

// One amount column: its caption, the field it shows, the rule of its text
// colour (empty: none; a field: red when the value differs from that field's;
// "0": red when not zero), its background and its widths in the two views, in
// twips (0: hidden). A rate column (`taxa`) shows its rate "#0.0000" and adds
// nothing to the totals.
struct ColumnaImport {
    QString titol;
    QString camp;
    QString comparacio;
    FonsColumna fons;
    int ampleResum, ampleAmpliada;
    std::optional<TaxaPonderada> taxa = {};
};

// The 24 amount columns in the grid's order: for each concept Original,
// Esperado, Recibido and Diferencia.
const QList<ColumnaImport>& ColumnesImport();

// One amount concept of a line grid: its caption, its four fields (Original,
// Esperado, Recibido, Diferencia) and their sort expressions, each a stored
// field or a difference of two.
struct ConcepteImport {
    const char* nom;
    std::array<const char*, 4> camps;
    std::array<const char*, 4> ordres;
};

// The four columns of each concept in turn, captioned "Original " and the
// concept's name, and so on: the first taken hidden and white, the expected
// pale yellow and red when it differs from the first taken, the received pale
// green, the difference white and red when not zero; "Resumen" shows only the
// expected.
QList<ColumnaImport> ColumnesConceptes(std::span<const ConcepteImport> conceptes);
// The sort expression of amount column k, a difference rounded as its column.
QString OrdreImport(const Dialecte& d, std::span<const ConcepteImport> conceptes, int k);

// The widths of the grid's 38 columns in twips, in the view "Resumen" (only
// the expected amounts) or "Ampliada" (expected, received and difference).
QList<int> AmplesLinies(bool ampliada);

// The captions of the sort list, in its order.
const QStringList& OrdresLinies();

// The lines of the bordereau `idBorder` (0: none) sorted by the entry `ordre`
// of the sort list (by contract code when out of range), with the computed
// amounts rounded as a stored amount is, and `TexteVariable`: the insured of
// facultative contracts other than facilities, the movement's remarks for
// every other.
Sentencia ConsultaLinies(const Dialecte& d, const QVariant& idBorder, int ordre);

// The select column `TexteVariable` of a line's statement over the aliases
// MEC (its movement) and CC (its contract): the insured of facultative
// contracts other than facilities, the movement's remarks for every other.
QString ColumnaTexteVariable(const Dialecte& d);

// An amount of a line as the grid paints it: its value, whether its text is
// red by its column's rule, and whether its row is verified (grey behind).
struct CellaImport {
    Import valor;
    bool vermell = false;
    bool verificada = false;
};

// The amount of column `c` of the line at `fila` of the row set; an amount
// missing counts as zero.
CellaImport PintaImport(const RowSet& linies, int fila, const ColumnaImport& c);
// The same for the bordereau's amount column k (0 to 23).
CellaImport PintaImport(const RowSet& linies, int fila, int k);

// The running totals of a grid's amount columns (the bordereau's by
// default), exact.
class TotalsLinies {
public:
    explicit TotalsLinies(const QList<ColumnaImport>& columnes = ColumnesImport());

    void buida();
    // Adds, or takes away, every amount of the line at `fila`.
    void afegeix(const RowSet& linies, int fila);
    void treu(const RowSet& linies, int fila);
    Import total(int k) const { return totals_.value(k); }
    // The weighted rate of the rate column k; nullopt for an amount column,
    // and while the total it is weighted by is zero.
    std::optional<double> taxa(int k) const;

private:
    const QList<ColumnaImport>* columnes_;
    QList<Import> totals_;
};
