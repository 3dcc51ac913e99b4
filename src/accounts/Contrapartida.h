#pragma once

#include "accounts/ConsultesApunts.h"
#include "db/Import.h"
#include "platform/Result.h"
#include "settlements/RecollidaLiquidacio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Connexio;
class Sessio;

// Counterpart settlements ("Contrapartida"): from a finalised entry with
// companies of one side of the business, the open settlements with the
// companies of the other side of the same shares, each line reversed (a
// collection becomes a payment and a payment a collection) and its amounts
// computed again from the share.

// A line of the source entry with what its counterpart is made of: the
// share's amounts, the source line's direction and differences, and the
// other side's company and intermediary (the share's reinsurer and
// intermediary for a cedent's entry, the contract's cedent and intermediary
// otherwise), the intermediary's code Null or empty for none.
struct LiniaOrigen {
    CandidatLiquidacio participacio;
    QString PagamentCobrament;
    Import ImpOriginal, ImpDiferencia, RetDiferencia;
    QVariant CodiCia, NomCia, CodiDovrel, NomDovrel;
};

// One counterpart settlement: its company (the intermediary's, or the
// company's when there is none) and the source lines it counters.
struct Contrapartida {
    QString TipusCia;
    QVariant CodiCia, NomCia;
    QList<LiniaOrigen> linies;
};

// The source lines in the order they are countered, by the intermediary's
// name and then the company's (empty names first, case ignored), and grouped:
// each run of one intermediary makes one settlement whatever its companies;
// lines without intermediary one settlement per run of one company. The
// kinds are "B" and "R" against a cedent's entry (`costatCedent`), "D" and
// "C" otherwise, with an intermediary or without.
QList<Contrapartida> AgrupaContrapartides(bool costatCedent, QList<LiniaOrigen> linies);

// The names the confirmation lists, each once (exactly compared), by the
// company's name and then the intermediary's: the intermediary's, else the
// company's.
QStringList NomsContrapartides(QList<LiniaOrigen> linies);
// The confirmation itself, "Se generaran N liquidaciones para ..." with
// one line per name.
QString PreguntaContrapartides(const QStringList& noms);

// The counterpart of one source line in the settlement `nova` (its key, kind,
// company and settlement type). Amounts that leave the range throw
// ErrorImport, as amount arithmetic does.
CalculLiniaLiquidacio CalculaContrapartida(const LiquidacioRecollida& nova, const LiniaOrigen& o);

// The source entry as the operation reads it.
struct ApuntOrigen {
    ClauApunt clau;
    QVariant DataApunt, NomBanc;
    QString TipusCia;
    int TipusLiquidacio = 0;
    QList<LiniaOrigen> linies; // in the database's order
};
// Refused when one of its amounts does not fit.
Result<ApuntOrigen> LlegeixApuntOrigen(Connexio& c, const ClauApunt& apunt);

// The settlements that would counter the entry, grouped as AgrupaContrapartides
// does, each with only its lines that would settle something; a group left
// without lines makes no settlement, and none is made when nothing is left to
// counter. Refused when an amount does not fit.
Result<QList<Contrapartida>> ContrapartidesPendents(const ApuntOrigen& a);
inline const QString MissatgeSenseContrapartida = QStringLiteral(
    "No queda nada pendiente de este movimiento que liquidar en contrapartida: no se ha "
    "generado ninguna liquidación");

// Makes the counterpart settlements of the entry (ContrapartidesPendents) in
// one transaction, open and numbered after the account's highest entry in the
// order made, each line written with its history. Any failure (a number
// another workstation took meanwhile among them, an amount that does not fit,
// read or computed) leaves nothing written. The numbers of the settlements
// made: none when nothing was left to counter.
Result<QList<qint64>> GeneraContrapartides(Sessio& s, const ClauApunt& apunt);
