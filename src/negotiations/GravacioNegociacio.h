#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QString>
#include <optional>

class Connexio;
class RowSet;
class Sessio;

// The save and the delete of a negotiation's record (Negociacions). Its code
// is made of its risk, offer date, cedent and producing intermediary; when a
// save changes it, the offers, actions and files follow through the keys'
// ON UPDATE CASCADE, in the same transaction.

// A cedent code that stands for none chosen yet, and the name it shows.
inline const QString CedentTBA = QStringLiteral("00000");
inline const QString NomCedentTBA = QStringLiteral("TBA");

// What the negotiation window holds when it saves: the risk chosen, the
// offer date (invalid when the box holds none) and the boxes as typed.
struct EntradaNegociacio {
    QString codiRisc;
    QDate dataOferta;
    QString codiCedent, codiDovrel, codiOrigen, codiRam, codiGestor, ordre;
};

// The record as it is saved: codes trimmed (a blank cedent is CedentTBA),
// the names of the risk and the codes as stored now, and the code they make.
struct ValorsNegociacio {
    int CodiRisc = 0;
    QString NomRisc;
    QDate DataOferta;
    QString CodiCedent, NomCedent, CodiDovrel, NomDovrel;
    QString NomOrigen, NomRam, NomGestor;
    qint32 CodiGestor = 0;
    double Ordre = 0;
    QString Codi;
};

// Every check of the save, in order: the values to save, or every refusal
// (Failure::refusos, one message a line, with the field of the first); a
// database that could not be read stops the checks with its failure.
// `trobats` takes what each check found whatever the outcome, so that a
// window shows every name its own check passed even when another refuses the
// save.
Result<ValorsNegociacio> ComprovaNegociacio(Connexio& c, const EntradaNegociacio& e,
                                            ValorsNegociacio& trobats);

// Saves the current row of `capca`, edited or added, with the values and
// the code, through its history; `tipusNou` is a new negotiation's type,
// which also starts it out of portfolio and alive. One transaction: on
// failure nothing is stored and the row is left as the user edited it.
Result<> DesaNegociacio(Sessio& s, RowSet& capca, const ValorsNegociacio& v,
                        const std::optional<QString>& tipusNou);

// Whether the negotiation may be deleted: refused while rows hang from it,
// with one message that lists the tables that hold them.
Result<> PotEsborrarNegociacio(Connexio& c, const QString& codi);
