#pragma once

#include "bordereaux/LiniesBorder.h"
#include "db/RowSetModel.h"

// The line grid of bordereaux and settlements: the lines of the row set, then
// a dashed separator row and the blue totals row. Amount cells take their
// column's background (grey in a verified line) and red text by their
// column's rule; amounts show with two decimals and the euro sign, zero as a
// single blank, whatever the locale.
class ModelLinies : public RowSetModel {
    Q_OBJECT
public:
    explicit ModelLinies(RowSet& linies, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Columns 0 to 5 stay in place when the grid scrolls sideways.
    static constexpr int ColumnesFixes = 6;
    static const QString FormatImport;

    const TotalsLinies& totals() const { return totals_; }

private:
    void sumaTotals();
    QVariant dadesLinia(const QModelIndex& index, int role) const;
    QVariant dadesPeu(const QModelIndex& index, int role) const;

    TotalsLinies totals_;
};
