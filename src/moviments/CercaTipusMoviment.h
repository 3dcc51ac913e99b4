#pragma once

#include "moviments/ReglesEditorMoviment.h"

#include <optional>

class QWidget;
class Sessio;

// The two look-ups of a movement type that the movement editor and the
// import definitions share. Both give nullopt when nothing was chosen, or
// when the types could not be read, after saying why.

// The type chosen in the list window of the types ("Moviments").
std::optional<TipusMoviment> TipusDeLlista(Sessio& s, QWidget* pare);
// The type current in the code-table window of the types when it closes.
std::optional<TipusMoviment> TipusDeTaula(Sessio& s, QWidget* pare);
