#pragma once

#include "bordereaux/RecollidaLinies.h"
#include "db/Import.h"
#include "platform/Result.h"
#include "db/Sentencia.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class Dialecte;
class QSqlQuery;
class QSqlRecord;
class Rellotge;
class RowSet;
class Sessio;
struct FiltreSeleccio;

// Filling a settlement entry: every movement share its company must pay or be
// paid that the selection lets through becomes a line of the entry, with the
// direction of the money and the amounts still expected.

// What an entry is filled for: its key and company as saved, and the
// settlement type as the window's options stand.
struct LiquidacioRecollida {
    QVariant CodiBanc, NumApunt;
    QString TipusCia, CodiCia;
    int TipusLiquidacio = 0;
};

// The stored values of the header row set's current row, with the type chosen.
LiquidacioRecollida LiquidacioDeCapcalera(const RowSet& capcalera, int tipusLiquidacio);

// Where a company of that kind stands in a movement (MEC) or its breakdown
// row (MED); empty for a kind that stands in neither.
QString ColumnaCompanyia(const QString& tipusCia);
// Only cedents, producers, reinsurers and providers have shares to settle.
bool TipusRecull(const QString& tipusCia);
inline const QString MissatgeTipusNoRecull =
    QStringLiteral("El tipo de la compañía de esta liquidación no permite recoger movimientos.");

// The breakdown rows of the entry's company (a cedent's or reinsurer's only
// where no intermediary stands between), in the filter's own-side and
// counterpart statuses, period, contract type, branch, counterpart, contract
// and movement, of movements that are settled and not cancelled and of the
// entry's settlement type; with a bordereau date, only rows on finalised
// bordereaux of that date, with the bordereau line's received amounts. No
// order is asked for. Only for a kind TipusRecull takes.
Sentencia ConsultaCandidatsLiquidacio(const Dialecte& d, const Rellotge& r,
                                      const LiquidacioRecollida& l, const FiltreSeleccio& f);

// The conditions the gatherings of settlements share, over the aliases MEC
// (movement), MED (breakdown row) and Cap (contract), each only when the
// filter sets it: the period of the movement's start, the contract type and
// the branch; the counterpart company, of a kind TipusRecull takes; the
// contract, and its movement.
void AfegeixPeriodeTipusRam(Sentencia& s, const Dialecte& d, const FiltreSeleccio& f);
void AfegeixContraria(Sentencia& s, const FiltreSeleccio& f);
void AfegeixContracte(Sentencia& s, const FiltreSeleccio& f);

// Puts each of `valors` into the field of `camps` at the same position, in
// the row being edited: what both gatherings write a line with. The first
// value refused stops it, the row set saying why.
Result<> PosaCamps(RowSet& rs, const QStringList& camps, const QVariantList& valors);

// "C" when the money is collected from the company, "P" when paid to it.
QString DireccioLinia(const QString& tipusCia, int tipusLiquidacio, const QVariant& canviSigne);
// The sign a bordereau's received amounts take in the entry.
int SigneBorder(const QString& tipusCia, const QString& tipusBorder);

// A breakdown row as the gathering reads it.
struct CandidatLiquidacio {
    QVariant idMED, CanviSigne;
    Import ImportMov, RetencioCed, RetencioRea;
    Import ImportMovCobrat, ImportMovPagat, RetencioCedCobrada, RetencioCedPagada,
        RetencioReaCobrada, RetencioReaPagada;
    // Only when a bordereau date chose it: the bordereau's kind and line.
    bool ambBorder = false;
    QString TipusBorder;
    Import ImportBorder, RetencioCedent, RetencioReasseguradora;
};

// Reads the candidates of a query's rows, its columns found once: the
// breakdown row's idMED, CanviSigne and amounts, and the bordereau's when it
// chose them.
class LectorCandidats {
public:
    // The columns of the query's rows.
    LectorCandidats(const QSqlRecord& columnes, bool ambBorder);
    // The candidate of the row the query stands on, or why an amount of it
    // cannot be read.
    Result<CandidatLiquidacio> llegeix(const QSqlQuery& q) const;

private:
    bool ambBorder_;
    int idMED_, canviSigne_, tipusBorder_;
    std::vector<std::pair<int, Import CandidatLiquidacio::*>> imports_;
};

// The twelve amounts of a line: for the share, the commission and the
// office's fee, the amount at gathering, expected, received and difference.
struct ImportsLiniaLiquidacio {
    Import original, pendent, rebut, diferencia;
};
struct CalculLiniaLiquidacio {
    QString direccio;
    ImportsLiniaLiquidacio imports, retencio, corretatge;
};
// Amounts that leave the range throw ErrorImport, as amount arithmetic does.
CalculLiniaLiquidacio CalculaLinia(const LiquidacioRecollida& l, const CandidatLiquidacio& k);
// The same for a line whose direction is already known ("C" or "P").
CalculLiniaLiquidacio CalculaLiniaEnDireccio(const LiquidacioRecollida& l,
                                             const CandidatLiquidacio& k, const QString& direccio);

// The fields a new line of the entry is given, and their values for the
// breakdown row `idMED`: the entry's key, kind and company, the direction,
// no letter date, the twelve amounts and not verified.
const QStringList& CampsLiniaNova();
QVariantList ValorsLiniaNova(const LiquidacioRecollida& l, const QVariant& idMED,
                             const CalculLiniaLiquidacio& c);

// Whether the line would settle nothing: a standard entry's line with nothing
// received, the other types' line without a fee.
bool LiniaBuida(int tipusLiquidacio, const CalculLiniaLiquidacio& c);

// Writes each candidate as a line with its history under
// "MovimentsFinancersDetall": a new line, or an unverified one computed again
// (its direction, kind and company kept); a verified line, or one that would
// settle nothing, is left as it is. One transaction, written through
// DesaLinies: a line the engine refuses is left out alone, with its reason,
// and the next candidate goes on. A failure of the candidates' query or of
// the transaction itself gathers nothing, and so does an amount that does not
// fit, read or computed. `desades` counts new and recomputed lines.
Result<RecollidaFeta> RecullLiniesLiquidacio(Sessio& s, const LiquidacioRecollida& l,
                                             const FiltreSeleccio& f);
