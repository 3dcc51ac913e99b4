#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>
#include <optional>

class Connexio;
class RowSet;
class Sessio;

// A contract's value for one dictionary concept, as the value editor saves it:
// copies of the concept's code, description and kind, and the value's text
// (none for a kind the dictionary does not have).
struct ValorDiccionari {
    QVariant CodiConcepte;
    QString Descripcio;
    int TipusDada = 0;
    std::optional<QString> Valor;
};

// The number the contract's next value takes: its highest + 1, 1 for its
// first.
Result<qint64> SeguentComptadorDiccionari(Connexio& c, const QString& codiContracte);

// Saves the value, with its history, into the current row of `tDades` or, when
// `nou`, into a new row of the contract numbered after its highest. A new row
// that could not be started is not filled; a save that fails leaves the row
// set as it was.
Result<> DesaValorDiccionari(Sessio& s, RowSet& tDades, const QString& codiContracte, bool nou,
                             const ValorDiccionari& v);

// How the contract window opens the editor of one of its dictionary values:
// the mode, the contract and its values, standing on the one to show.
struct OberturaDiccionari {
    static constexpr const char* Nom = "frmDiccionariUn";
    int TipusTreball = 1;
    QString CodiContracte;
    RowSet* tDades = nullptr;
};
