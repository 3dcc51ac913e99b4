#pragma once

#include "bordereaux/LiniesBorder.h"
#include "db/RowSetModel.h"

#include <QSet>

// What a line grid shows: the columns before the amounts (the line's key
// first, then the "V" column and the data of the movement), the amount
// columns after them, and how many columns stay in place when the grid
// scrolls sideways.
struct DisposicioLinies {
    QList<ColumnaLinia> columnes;
    int columnaVerificat;
    int columnesFixes;
    const QList<ColumnaImport>* imports;

    int primeraImport() const { return int(columnes.size()); }
    // The widths of every column in twips, in the view chosen.
    QList<int> amples(bool ampliada) const { return AmplesLinies(columnes, *imports, ampliada); }
    // What column `c` shows, for the width it needs.
    ContingutColumna contingut(int c) const;
};

// The bordereau's grid: 14 columns before its 24 amounts, 6 of them fixed.
const DisposicioLinies& DisposicioBorder();

// The line grid of bordereaux and settlements: the lines of the row set, then
// a dashed separator row and the blue totals row. Cells from the "V" column
// on take a white background, their amount column's (grey in a verified
// line) and red text by their column's rule; amounts show with two decimals
// and the euro sign, zero as a single blank, whatever the locale.
class ModelLinies : public RowSetModel {
    Q_OBJECT
public:
    explicit ModelLinies(RowSet& linies, QObject* parent = nullptr);
    ModelLinies(RowSet& linies, const DisposicioLinies& disposicio, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The bordereau's columns 0 to 5 stay in place when the grid scrolls sideways.
    static constexpr int ColumnesFixes = 6;
    static const QString FormatImport;
    // The dashes of the row between the lines and their totals.
    static const QString Separador;
    const DisposicioLinies& disposicio() const { return disposicio_; }

    const TotalsLinies& totals() const { return totals_; }

    // Whether the row is one of the lines, not the separator or the totals.
    bool esLinia(int fila) const;
    bool verificada(int fila) const;
    // Whether every line is verified: a marked one is not.
    bool totesVerificades() const;
    QVariant idMED(int fila) const;

    // The marks the user sets on lines to verify or delete them. They live
    // in the grid only, and a reload clears them; a verified line takes none.
    bool marcada(int fila) const { return marques_.contains(fila); }
    void commutaMarca(int fila);
    void marcaTotes(bool marca);
    // Marks again the lines of those keys, after a reload that changed one line.
    void marca(const QVariantList& idMEDs);
    // The keys of the marked lines, in the grid's order.
    QVariantList marcades() const;

private:
    void senyalaMarques();
    void sumaTotals();
    QVariant dadesLinia(const QModelIndex& index, int role) const;
    QVariant dadesPeu(const QModelIndex& index, int role) const;

    const DisposicioLinies& disposicio_;
    TotalsLinies totals_;
    QSet<int> marques_;
};
