#pragma once

#include "platform/Result.h"
#include "db/Sentencia.h"

#include <QList>
#include <QVariant>
#include <functional>

class Connexio;
class Dialecte;
class RowSet;
class Sessio;
struct FiltreSeleccio;

// What a bordereau's lines are gathered for: its key and the five values that
// choose its candidates, as stored (never as the boxes hold them unsaved).
struct BorderRecollida {
    QVariant idBorder;
    QString TipusBorder, Tipus, CodiRam, CodiCedent, CodiDovrel;
};

// The stored values of the header row set's current row.
BorderRecollida BorderDeCapcalera(const RowSet& capcalera);

// The breakdown rows of the bordereau's cedent, producer (every producer when
// it has none), contract type, branch and kind that finalised bordereaux have
// not fully posted, of movements not cancelled, narrowed by the filter's
// dates, contract and zero-amount choice. The branch is the contract's own,
// whatever the shape of its code. No order is asked for.
Sentencia ConsultaCandidats(const Dialecte& d, const BorderRecollida& b, const FiltreSeleccio& f);

// Appends `condicio`, whose one placeholder takes the typed date `text`;
// nothing for a blank text.
void AfegeixData(Sentencia& s, const QString& text, const char* condicio);

// A contract of that code exists, of whatever type or branch: refused with
// "Contrato inexistente" when none does, the engine's failure when the
// contracts cannot be read.
Result<> ComprovaContracte(Connexio& c, const QString& codi);

// The sign of every amount of a line: premiums are positive and claims and
// reserves negative, each turned round when the movement changes sign.
int SigneLinia(const QString& tipusBorder, const QVariant& canviSigne);

// A line that could not be saved: the engine's word, for the window to show.
struct LiniaFallida {
    QVariant idMED;
    Failure error;
};

struct RecollidaFeta {
    int desades = 0;              // only the lines that landed count
    QList<LiniaFallida> fallides; // each cancelled; the next candidate went on
};

// Turns each candidate not yet on the bordereau into a line with its history
// under "BordersMoviments": expected and received amounts are what remains to
// be posted, signed by SigneLinia, and the originals the whole share. All of it
// is one transaction, written through DesaLinies, so that a line the engine
// refuses (another user gathered it meanwhile) is left out alone. A failure
// of the candidates' query or of the transaction itself gathers nothing.
Result<RecollidaFeta> RecullLinies(Sessio& s, const BorderRecollida& b, const FiltreSeleccio& f);

// Writes many lines (a gathering's, the verified ones) inside the caller's
// transaction: all of them at once under one savepoint (`totes`, giving how
// many it saved), and only when that fails, with all of it undone, once more
// one by one (`unaAUna`), each under a savepoint of its own, so that only the
// lines the engine refuses are left out, each with its reason.
Result<RecollidaFeta> DesaLinies(Connexio& c, const std::function<Result<int>()>& totes,
                                 const std::function<Result<RecollidaFeta>()>& unaAUna);
