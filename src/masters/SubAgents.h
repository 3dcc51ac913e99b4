#pragma once

#include "masters/Mestres.h"

#include <QStringList>

class Connexio;
class RowSet;
class Sessio;

// What makes a sub-agent complete, the code a new one takes and what keeps one
// from being deleted.

// What the save checks, as the boxes hold it.
struct DadesSubAgent {
    QString NomSubAgent, Pais, NomBreu, CompteComptable, IRPF;
};

// Every message the save must show, in order; empty when the sub-agent may be
// saved. `digitsCompte` is the length of a ledger account.
QStringList ErrorsSubAgent(const DadesSubAgent& f, int digitsCompte);

// The withholding as it shows once typed, "#0.0000"; a text that is not a
// number stays as it is.
QString FormaIRPF(const QString& text);

// The highest code + 1, 1 for the first.
Result<qint64> SeguentCodiSubAgent(Connexio& c);

// The tables whose rows name a sub-agent: contracts, placement lines,
// commissions settled and the settlement entries themselves.
const QList<Referencia>& ReferenciesSubAgent();
