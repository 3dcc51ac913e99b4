#pragma once

#include <QPair>

// The movement grid's "Descripción" and "Observaciones" for a grid width:
// the first half of what the other five columns (4400) leave, at most 5000;
// the second the rest.
QPair<int, int> ColumnesMoviments(int amplada);
