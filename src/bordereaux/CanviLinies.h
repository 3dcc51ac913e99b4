#pragma once

#include "db/Import.h"
#include "platform/Result.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>

class Connexio;
class RowSet;
class Sessio;
struct LiniaFallida;

// What the user does to the stored lines of a bordereau or a settlement entry
// while checking them against the company's statement: verify, un-verify,
// state another received amount, delete. Each changed line is saved with its
// history under the name of its table.

// Runs `feina` under a savepoint of its own: what it did is undone alone
// when it fails, and the transaction around stays usable on both engines.
Result<> SotaPunt(Connexio& c, const std::function<Result<>()>& feina);

// Why the row set refused a value, its pending edit dropped: for work that
// stops halfway through filling a row it goes on using.
Failure DescartaEdicio(RowSet& rs);

// A received amount the user may state, by the grid column that shows it:
// its input box's prompt, its field, the expected amount it is compared with
// and the difference kept beside it.
struct RebutEditable {
    int columna;
    const char* pregunta;
    const char* camp;
    const char* pendent;
    const char* diferencia;
};

// A percentage the user may state, by the grid column that shows it: its
// input box's prompt, its field, and the amount it is taken of with the
// field that keeps the product, to the cent.
struct TaxaEditable {
    int columna;
    const char* pregunta;
    const char* camp;
    const char* base;
    const char* import;
};

// Inside the transaction of a change of a header's lines, given the lines'
// key values: whether the header still lets its lines change, held so until
// the transaction ends, so that no other user closes it meanwhile.
using CapcaleraOberta = std::function<Result<>(Connexio&, const QVariantList& clau)>;

// Where the lines of one kind of header are stored: their table, which also
// names their history, the header's key columns in it (each line adds its
// idMED), the received amounts and the percentages the user may state, and
// the check of the header that every change of its lines makes first (none
// when empty).
struct TaulaLinies {
    QString taula;
    QStringList clau;
    QList<RebutEditable> rebuts;
    QList<TaxaEditable> taxes = {};
    CapcaleraOberta oberta = {};

    // The received amount, or the percentage, of that grid column; nullptr
    // for any other.
    const RebutEditable* rebut(int columna) const;
    const TaxaEditable* taxa(int columna) const;
};

// BordersMoviments by idBorder; the received amounts of grid columns 16, 20
// and 32.
const TaulaLinies& TaulaBorders();

// The lines of one header: where they are stored and the header's key.
struct LiniesCapcalera {
    const TaulaLinies* taula;
    QVariantList clau;
};
inline LiniesCapcalera LiniesBorder(const QVariant& idBorder)
{
    return {&TaulaBorders(), {idBorder}};
}

// Opens the header's line `idMED` as stored, lets `canvia` set its fields
// and saves it. A value `canvia` could not set stops it, unsaved.
Result<> CanviaLinia(Sessio& s, const LiniesCapcalera& linies, const QVariant& idMED,
                     const std::function<Result<>(RowSet&)>& canvia);
// The same for a change that reports nothing (older callers).
template <class Canvi>
    requires std::is_void_v<std::invoke_result_t<Canvi&, RowSet&>>
Result<> CanviaLinia(Sessio& s, const LiniesCapcalera& linies, const QVariant& idMED,
                     Canvi canvia)
{
    return CanviaLinia(s, linies, idMED, std::function<Result<>(RowSet&)>([&](RowSet& l) {
                           canvia(l);
                           return Result<>();
                       }));
}

// The marked lines verified, in one transaction: all at once, and only when
// that fails, once more each under its savepoint, so that a line the engine
// refuses is left as it was and the others are verified. A failure of the
// transaction itself verifies none.
Result<QList<LiniaFallida>> VerificaLinies(Sessio& s, const LiniesCapcalera& linies,
                                           const QVariantList& idMEDs);

// The received amount stated, its difference from the expected one beside it.
Result<> CanviaRebut(Sessio& s, const LiniesCapcalera& linies, const QVariant& idMED,
                     const RebutEditable& rebut, Import valor);

// The percentage stated, the amount it gives of its base beside it.
Result<> CanviaTaxa(Sessio& s, const LiniesCapcalera& linies, const QVariant& idMED,
                    const TaxaEditable& taxa, double valor);

// The marked lines deleted, all of them or none.
Result<> EsborraLinies(Connexio& c, const LiniesCapcalera& linies, const QVariantList& idMEDs);
