#pragma once

class BoundRowSet;
class QObject;
class QTableView;
class RowSet;

// The placement offers' grid of the negotiation window: the reinsurer's and
// the intermediary's names, whether the offer came from a contract ("Exp.")
// or is new, the reply, the shares written and signed when the reply is
// "Sí", the pair of codes (hidden) and the layer, each offer's origin, reply,
// signed share and layer in its own colour.

// The grid lists `ofertes` in their order, in the design's columns and
// widths, high enough for the offers of a few layers and as wide as its
// columns; its current line and the current offer follow each other.
BoundRowSet& MostraOfertes(RowSet& ofertes, QTableView* graella, QObject* pare);
