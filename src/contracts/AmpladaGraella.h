#pragma once

#include <QList>
#include <QPair>
#include <functional>

class QTableView;

// The widths of some columns of a grid, as the window's design shares out
// the grid's width: `regla` takes the grid's width and gives (column, width)
// pairs, all in twips. They are set again whenever the grid is resized; a
// width that would come out below zero is 0, so a small screen shows less
// instead of breaking the grid.
using RepartimentColumnes = std::function<QList<QPair<int, int>>(int amplada)>;
void RepartixColumnes(QTableView* graella, RepartimentColumnes regla);

// The design widths of a grid's columns, in twips, from the first.
void AmpladesColumnes(QTableView* graella, const QList<int>& amplades);

// The movement grid's "Descripción" and "Observaciones" for a grid width:
// the first half of what the other five columns (4400) leave, at most 5000;
// the second the rest.
QPair<int, int> ColumnesMoviments(int amplada);
