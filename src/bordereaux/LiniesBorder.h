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

// The format of the line grids' amounts: a zero shows as a single blank.
inline const QString FormatImportLinies = QStringLiteral("#,##0.00 €;-#,##0.00 €; ");

// What a column of a line grid shows, for the width it needs: free text (as
// wide as the design), a date, a contract's code, a policy's number, a
// number, an amount or a rate.
enum class ContingutColumna { Text, Data, Contracte, Polissa, Numero, Import, Taxa };

// A column of a line grid before its amounts: the field it shows, its
// caption, its width in twips, the same in both views (0 hides it), what it
// shows and its format (empty: by the field's class).
struct ColumnaLinia {
    QString camp;
    QString titol;
    int ample = 0;
    ContingutColumna contingut = ContingutColumna::Text;
    QString format = {};
};
// A key of the line, hidden.
ColumnaLinia ClauLinia(const QString& camp);
// What every line grid shows after its keys: "V", the contract's code, the
// policy (as the grid captions it and as wide), the insured or the remarks,
// and the movement's number and general number.
QList<ColumnaLinia> ColumnesMoviment(const QString& titolPolissa, int amplePolissa);
// A date and a company's name as the line grids show them.
ColumnaLinia DataLinia(const QString& camp, const QString& titol);
ColumnaLinia NomLinia(const QString& camp, const QString& titol);
// "Concepto", the movement's concept.
ColumnaLinia ConcepteLinia();
// "Imp.Total", the movement's total, the last column before the amounts.
ColumnaLinia ImportTotalLinia();

// The bordereau's 14 columns before its amounts.
const QList<ColumnaLinia>& ColumnesLinies();

// The widths of a grid's columns in twips, in the view "Resumen" (only the
// expected amounts) or "Ampliada" (expected, received and difference).
QList<int> AmplesLinies(const QList<ColumnaLinia>& columnes, const QList<ColumnaImport>& imports,
                        bool ampliada);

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
    // False for a stored amount that cannot be read: its value is no sum's.
    bool llegible = true;
    bool vermell = false;
    bool verificada = false;
};

// The amount of column `c` of the line at `fila` of the row set; an amount
// missing counts as zero, one that cannot be read is marked red.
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
    // Whether every amount of column k could be read: a total that leaves
    // one out is no total.
    bool llegible(int k) const { return illegibles_.value(k) == 0; }
    // The weighted rate of the rate column k; nullopt for an amount column,
    // and while the total it is weighted by is zero.
    std::optional<double> taxa(int k) const;

private:
    void suma(const RowSet& linies, int fila, int signe);

    const QList<ColumnaImport>* columnes_;
    QList<Import> totals_;
    QList<int> illegibles_;
};
