#pragma once

#include "platform/Result.h"

#include <QDateTime>
#include <QString>

class Connexio;
class RowSet;
class Sessio;

// A follow-up action: one step the office took, or has still to take, about
// a contract or a negotiation. Contract actions are rows of
// AccionsRealitzades (an action about no contract goes under the
// pseudo-contract " GENERICO-ACCIONES"), negotiation actions rows of
// NegociacionsAccions; both tables hold the same record, numbered
// (Comptador) within its code, and are saved with the change history under
// the table's name.

QString TaulaAccions(bool negociacio);

// What the action editor holds when it saves: its boxes as typed.
struct EntradaAccio {
    bool negociacio = false;
    // The negotiation's code, or the contract box of a contract action.
    QString codi;
    QString codiAccio;
    QString data, hora; // "dd/mm/yyyy" and "hh:mm"
    QString codiGestor;
    QString codiCompanyia;
    QString nomContacte, tema, descripcio;
    bool pendent = false;
};

// The action as it is saved.
struct ValorsAccio {
    bool negociacio = false;
    QString CodiContracte;
    qint64 CodiAccio = 0;
    QString DescripcioAccio;
    QDateTime DataHora;
    qint64 CodiGestor = 0;
    QString NomGestor;
    QString CodiCompanyia, NomCia;
    QString NomContacte, Tema, Descripcio;
    bool Pendent = false;
};

// The contract an action of the contract box goes under: the box's, or the
// pseudo-contract for an empty box (not for one of blanks).
QString ContracteAccio(const QString& caixa);

// Every check of an action's save, in order: the contract must exist (for a
// contract action, under ContracteAccio), the date and the time must be real
// ones, the action, manager and company must be given and name a row of their
// tables, the subject and description must be given. The names saved are
// those the look-ups found. Every refusal at once (Failure::refusos), each
// about its box's field, the date's and the time's "Data" and "Hora"; or the
// failure to read a table.
Result<ValorsAccio> ComprovaAccio(Connexio& c, const EntradaAccio& e);

// The number the code's next action takes in its table: its highest + 1, 1
// for its first.
Result<qint64> SeguentComptadorAccio(Connexio& c, bool negociacio, const QString& codi);

// Saves the action with its history: when `nova`, as a new row of `tDades`
// numbered after its code's highest; otherwise into the current row, which
// keeps its code and number. A save that fails leaves the row set as it was.
Result<> DesaAccio(Sessio& s, RowSet& tDades, bool nova, const ValorsAccio& v);
