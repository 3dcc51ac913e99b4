#pragma once

#include "db/Import.h"
#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

class Connexio;
class RowSet;
class Sessio;

// The placement lines of a contract (ColocacioComu): each sells a share of
// the cedent's order to a reinsurer, a providing intermediary or both. The
// movement breakdown splits every movement over these lines, so the rules
// here keep the shares within the order and one line per pair of companies.

// The contract type: the last three characters of the contract's code.
QString TipusContracte(const QString& codiContracte);

// The columns that only lines of the type have; none for a code of no known
// type. A line's save writes only its own type's.
const QStringList& ColumnesDelTipus(const QString& tipus);

// A line's key. A party the line does not have is '' (never Null), as the
// rows that refer to the line hold it.
struct ClauColocacio {
    QString Codi;
    QString CodiReasseguradora;
    QString CodiDovrel;
};

// The shares of the contract's lines added up: 0 with no line, and a line
// with no share counts 0.
Result<double> PercentatgeColocat(Connexio& c, const QString& codiContracte);

// The most a line may take: the order less what the lines hold, plus the
// line's own share when it is one of them.
double ColocacioLliure(double ordre, double colocat, double propi = 0);

// While the contract has movements no line is added or deleted and no share
// changes: the movements have been broken down over the lines as they are.
inline const QString MissatgeColocacioAmbMoviments =
    QStringLiteral("No se puede modificar la colocación si hay movimientos");
bool PotCanviarColocacio(bool teMoviments);

// A share compared in ten-thousandths, as the boxes show it: a line that
// fills the order exactly passes whatever binary fractions the subtraction
// of the shares left.
bool SuperaOrdre(double percentatge, double colocacioMaxima);

// What the placement editor's boxes hold, as typed.
struct EntradaColocacio {
    QString CodiReasseguradora, ContacteReasseguradora, ReferenciaReasseguradora;
    QString CodiDovrel, ContacteDovrel, ReferenciaDovrel;
    QString ComisioDovrel, Percentatge, Observacions;
    QString ComisioReasseguradora, ComisioCedent, ComisioDovrelCedent;
    QString ComisioGestio, EngineeringFees;
    bool CobraEngineeringFees = false;
    QString CorretatgeMinim, CorretatgeMaxim, BeneficiMinim, BeneficiMaxim;
    bool TeSubAgents = false;
};

// A company a code names, as a new line copies it.
struct CompanyiaColocacio {
    QString NomBreu;
    QString Pais; // "" when the company has none
};

// What the checks of a save found: every message, in the order of the
// checks, each about the field of its box, and the companies the codes of a
// new line name.
struct RevisioColocacio {
    Refusals errors;
    std::optional<CompanyiaColocacio> reasseguradora;
    std::optional<CompanyiaColocacio> dovrel;
};

// Every check of a line's save. `nova`: the line is being added, so its codes
// are checked, looked up and tested for a duplicate (only when every earlier
// check passed). `colocacioMaxima`: the most its share may be. A failure when
// a look-up could not read the database.
Result<RevisioColocacio> RevisaColocacio(Connexio& c, const QString& codiContracte,
                                         const EntradaColocacio& e, bool nova,
                                         double colocacioMaxima);

// Writes the line into the current row of `tDades` and saves it with its
// history under "ColocacioComu". With `nova` the row has just been begun
// (AfegeixRegistre) and takes the key and the companies' names and countries
// that `revisio` found; otherwise neither codes nor names are written.
// Only the contract type's own columns are written. Refused, writing nothing,
// when the share of a contract with movements would change, and when a new or
// grown share would take the contract's lines beyond its order as they stand
// inside the save: another user may have placed since the editor opened. A
// failed write drops the row's pending changes.
Result<> DesaColocacio(Sessio& s, RowSet& tDades, const QString& codiContracte, bool nova,
                       bool teMoviments, const EntradaColocacio& e,
                       const RevisioColocacio& revisio);

// How the contract window opens the placement line editor: the mode, the
// contract, the share still free to place (the opened line's own given
// back), whether the contract has movements, its sum insured and premium, and
// its placement lines, standing on the one to show.
struct OberturaColocacio {
    static constexpr const char* Nom = "frmColocacio";
    int TipusTreball = 1;
    QString CodiContracte;
    double ColocacioMaxima = 0;
    bool TeMoviments = false;
    Import SumaAssegurada;
    Import PrimaTotal;
    RowSet* tDades = nullptr;
};
