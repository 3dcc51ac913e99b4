#pragma once

#include "platform/Result.h"
#include "platform/Notices.h"

#include <QString>
#include <chrono>

class Connexio;

// A named counter: a row of `Configuracio` whose `Valor` holds the last number
// handed out, and the column of the table that the numbers are meant for.
struct Comptador {
    QString nom;          // `Parametre` of the counter row
    QString taula;        // the table the numbers go to (a table of the program); empty: no probe
    QString camp;         // its column holding the numbers, a whole-number column
    QString format = "#"; // "#" never wraps; "0000000" starts again at 1 after 9,999,999
    // Hands out the lowest number from 1 upwards that the table does not use,
    // whatever was handed out before (risk numbers fill the gaps left by
    // deleted contracts).
    bool primerLliure = false;
    bool crea = true; // a missing counter row is created holding "0"
};

namespace comptadors {
inline const Comptador idMEC{"idMEC", "MovimentsEconomics", "idMEC"};
inline const Comptador idMED{"idMED", "MovimentsEconomicsDesglos", "idMED"};
inline const Comptador idBorder{"idBorder", "Borders", "idBorder"};
inline const Comptador ComptadorRisc{"ComptadorRisc", "CapcaComu", "CodiRisc", "0000000", true};
} // namespace comptadors

// How long a counter waits for another user's lock on its row, at most
// `intents` times `pausa`: on PostgreSQL as that many attempts with the pause
// between them, on SQLite as the busy timeout of its one attempt.
struct EsperaBloqueig {
    int intents = 5000;
    std::chrono::milliseconds pausa{2};
    std::chrono::milliseconds total() const { return intents * pausa; }
};

// Numbers handed out, and what the user is to be told of them.
struct Numeracio {
    int numero = 0; // the first of the numbers
    // "El contador ha dado la vuelta: Reempezamos en el 1" when the counter
    // started again at 1.
    Notices avisos;
};

// The next number of the counter, taken on a connection of its own (a clone of
// `c`) under the lock of the counter row, skipping numbers already used in the
// counter's table. A failure when no number could be stored (the row is
// locked past the wait, missing and not created, not a number, or could not
// be saved): a number that was not stored is never handed out, and the caller
// must refuse the save that needed it.
//
// On SQLite the counter's lock is the database's write lock: take the number
// before starting a transaction that writes on `c`, or the call waits for that
// transaction and gives up.
Result<Numeracio> SeguentComptador(Connexio& c, const Comptador& comptador,
                                   const EsperaBloqueig& espera = {});

// The same on a connection reserved to counters, for callers that take many
// numbers in a row. `propia` must not be in a transaction.
Result<Numeracio> SeguentComptadorA(Connexio& propia, const Comptador& comptador,
                                    const EsperaBloqueig& espera = {});

// A block of `quants` consecutive numbers in one locked step, handed back by
// its first, or a failure as above. The counter row keeps the last number of
// the block, stored before any of them is handed out, and no number of the
// block is in use in the counter's table; a counter that wraps starts the
// block again at 1 when the block does not fit below its largest number. A
// save of many rows (a movement over every placement line and period, an
// import) takes its numbers this way instead of one lock and one commit a
// number.
Result<Numeracio> BlocComptador(Connexio& c, const Comptador& comptador, int quants,
                                const EsperaBloqueig& espera = {});
Result<Numeracio> BlocComptadorA(Connexio& propia, const Comptador& comptador, int quants,
                                 const EsperaBloqueig& espera = {});

// The next number of the counter taken inside the transaction that `c` holds
// open (a save's), so that the number and the rows that use it land together:
// the counter row stays locked until that transaction ends, and whoever asks
// meanwhile waits (on SQLite the transaction holds the write lock already; on
// PostgreSQL the row lock is waited for as `espera` says), then finds the
// rows this one saved. A failure leaves the caller's transaction usable but
// says why the save must stop.
Result<Numeracio> SeguentComptadorEnTransaccio(Connexio& c, const Comptador& comptador,
                                               const EsperaBloqueig& espera = {});
// A block of `quants` numbers so, for a save of many rows.
Result<Numeracio> BlocComptadorEnTransaccio(Connexio& c, const Comptador& comptador, int quants,
                                            const EsperaBloqueig& espera = {});

// The first number of `presa`, its notices added to `avisos`. When it holds
// no number, its reason joins `avisos` as a plain notice (as a counter's
// failure has always been shown) and the failure handed back has no text of
// its own, so that it is told once.
Result<int> NumeroAmbAvisos(const Result<Numeracio>& presa, Notices& avisos);
