#pragma once

class QTableWidget;
class RowSet;

// The placement offers' grid of the negotiation window, written cell by
// cell: the reinsurer's and the intermediary's names, whether the offer came
// from a contract ("Exp.") or is new, the reply, the shares written and
// signed when the reply is "Sí", the pair of codes (hidden: they find the
// offer of a line again) and the layer.

// The headings and the design widths.
void PreparaGraellaOfertes(QTableWidget* graella);
// One line per offer of `ofertes`, in their order; none for no rows.
void OmpleGraellaOfertes(QTableWidget* graella, const RowSet* ofertes);
// Moves `ofertes` to the offer of the grid's line: the grid lists the rows
// in their order. False when none is (no rows, no line).
bool BuscaOferta(const QTableWidget* graella, int fila, RowSet& ofertes);
