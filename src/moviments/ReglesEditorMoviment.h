#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class Connexio;
class RowSet;

// The rules of the movement editor that need no window: the defaults of a
// movement type, the proposed due date, the overdue mark and what each mode
// lets the user do.

// A movement type (TipusMovimentsEconomics) as its defaults fill the editor.
struct TipusMoviment {
    QString CodiTipus, Descripcio;
    bool Corretatge = false; // ticks "Genera corretaje:" and "Comis. Sub.:"
    bool CanviSigne = false; // "Reaseguradora --> Cedente"
    bool EsLiquida = false;
    QString TipusBorder, TipusComunicacio, TipusAcumulacio;
};

// The type of the current row of a row set over TipusMovimentsEconomics.
TipusMoviment TipusDeFila(const RowSet& rs);
// The type of that code; nullopt when no type has it.
Result<std::optional<TipusMoviment>> LlegeixTipusMoviment(Connexio& c, const QString& codi);
// The first type, by code, where a key clause handed back by the code-table
// window holds ("[CodiTipus] = 'PR'"): a clause the program built with its
// quoting helpers, never typed text.
Result<std::optional<TipusMoviment>> PrimerTipusOnClausula(Connexio& c, const QString& clausula);

// The due date proposed for a movement: the start date plus the contract's
// payment days, when the due-date box is empty, the payment control is not
// "N" and the start date is a date. nullopt leaves the box as it is.
std::optional<QDate> ProposaVenciment(const QString& venciment, const QString& controlPagament,
                                      const QString& inici, int diesPPW);

// "PPW VENCIDO": due today or earlier and not paid.
bool PPWVencut(const QVariant& venciment, const QVariant& pagat, const QDate& avui);

// A movement not yet in a finalised bordereau or settlement, nor claimed; a
// Null flag counts as modifiable.
bool MovimentModificable(const QVariant& modificable);

// What the editor lets the user do, by mode and the movement's status.
struct EstatEditor {
    bool cmbGravar = true;
    bool consultaTipus = true; // the type's list and table buttons
    bool botonsGraella = true; // show and hide the grid (one of them, by its visibility)
    bool editaGraella = true;  // correct the breakdown's amounts by hand
    QString avis;              // the information message shown at load
};
// Mode 1 adds, 2 modifies, 3 consults; `modificable` and `liquidat` are the
// movement's flags (a Null counts as modifiable and not settled).
EstatEditor EstatDelEditor(int mode, const QVariant& modificable, const QVariant& liquidat);

// The status the window shows: "ANULADO", "MODIFICABLE" or "NO MODIFICABLE".
enum class StatusMoviment { Anulat, Modificable, NoModificable };
StatusMoviment StatusDe(const QVariant& anulat, const QVariant& modificable);
