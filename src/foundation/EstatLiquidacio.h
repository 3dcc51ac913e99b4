#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

class Dialecte;
class Rellotge;
class RowSet;

// The settlement status of a movement breakdown row towards one side: never
// stored, always worked out from the row, its movement, its contract and today.
// The side is the cedent's (a cedent or producing intermediary: ceded amount
// and cedent commission) when `costatCedent`, else the reinsurer's (a reinsurer
// or providing intermediary: ceded amount and reinsurer commission).
//
// The same rules are written twice, as SQL for the selections and in C++ for
// rows already read, and give one status or none for every row; a Null value
// makes its test fail in both, as SQL's logic has it.

// In their fixed order: ranges of statuses run in this order.
enum class Estat {
    Anulat,
    Emes,
    Reclamat,
    VencutNoReclamat,
    VencutReclamat,
    LiquidatParcial,
    Liquidat
};
inline constexpr int NombreEstats = 7;

// "Anulat", "Emes", ... "Liquidat" at positions 0 to 6; empty for any other.
QString NomEstat(int posicio);

// The items of the "Desde:" and "Hasta:" lists of the filter windows, in the
// statuses' order, so that a list's position is the one NomEstat takes.
QStringList EtiquetesEstats();

// A status frame's "Desde:" and "Hasta:" lists, as NomEstat names their choice.
struct RangEstats {
    QString desde, fins;
};
inline const QString MissatgeRangEstats =
    QStringLiteral("'Desde estado' no puede ser mayor que 'Hasta Estado'");
// The range chosen at these positions of a frame's two lists; the failure
// MissatgeRangEstats when it runs backwards.
Result<RangEstats> ComprovaRangEstats(int desde, int fins);

// The SQL condition that a row is in the named status on the side, over a query
// that names MovimentsEconomics MEC, MovimentsEconomicsDesglos MED and CapcaComu
// Cap. Empty for a name that is not a status (names compare exactly).
QString CondicioEstat(const Dialecte& d, const Rellotge& r, bool costatCedent,
                      const QString& estat);

// " And ..." restricting a WHERE clause to the statuses from `desde` to `fins`;
// empty, meaning no restriction, for all seven, an unknown name or a reversed range.
QString CondicioEstats(const Dialecte& d, const Rellotge& r, bool costatCedent,
                       const QString& desde, const QString& fins);

// The columns a status is decided by, as a query returns them.
struct FilaEstat {
    QVariant Anulat, CanviSigne, DataReclamacio, TipusComunicacio, DataInicial, ClausulaPagament;
    QVariant ImportMov, RetencioCed, RetencioRea;
    QVariant ImportMovCobrat, ImportMovPagat, RetencioCedCobrada, RetencioCedPagada,
        RetencioReaCobrada, RetencioReaPagada;
};

// Finds those columns in a row set once, to read them from any of its rows.
class CampsEstat {
public:
    explicit CampsEstat(const RowSet& rs);
    // False when the query lacks one of the columns (they read as Null).
    bool complets() const;
    FilaEstat fila(int posicio) const;
    FilaEstat actual() const;

private:
    template <typename Valor> FilaEstat llegeix(Valor valor) const;

    const RowSet& rs_;
    std::array<int, 15> index_;
};

// The status of the row on the side today; none when no status takes it (a
// zero ceded amount with an unsettled commission, a contract without payment
// days that is not of the never-due kind, Null values).
std::optional<Estat> EstatDe(bool costatCedent, const FilaEstat& fila, const QDate& avui);

// The status as the movement lists name it: "Anulado", "Emitido", "Reclamado",
// "Vencido pendiente de reclamar", "Vencido reclamado", "Liquidado parcialmente",
// "Liquidado"; a row in no status is listed "Emitido".
QString TexteEstat(std::optional<Estat> estat);
QString TexteEstatMoviment(bool costatCedent, const FilaEstat& fila, const QDate& avui);
