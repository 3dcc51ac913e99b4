#pragma once

#include "platform/Result.h"
#include "db/RowSet.h"

#include <array>
#include <memory>

class Connexio;

// The detail tabs' rows of a contract, one row set each.
enum class Detall {
    Colocacio,
    Moviments,
    Capitals,
    Clausules,
    Limits,
    HistSinistres,
    HistFacturacio,
    Diccionari,
    Fitxers,
};
inline constexpr int NombreDetalls = 9;

// The orders of the movement order list, by position: "Nº", "Fecha",
// "Concepto", "Imp.Total", "Imp.Cedido".
inline constexpr std::array<const char*, 5> OrdresMoviments = {
    "NumMoviment DESC", "DataInicial DESC", "Concepte", "ImportTotal", "ImportCarrecContracte"};

// The rows of the contract window: the headers that the type and year lists
// select, and for the current contract the rows of each detail tab. The row
// sets live as long as the object, each read again for another choice or
// contract with its values bound, never replaced: the window's controls and
// grids stay bound to them.
class FitxaContracte {
public:
    explicit FitxaContracte(Connexio& c);
    ~FitxaContracte();

    // Reads every row set for no contract, so that their fields are known.
    Result<> obre();

    // datCapcaRS.
    RowSet& capcaleres() const { return *capcaleres_; }
    // datColocRS, datMovimentsRS, datCapitalsRS, datClausulesRS, datLimitsRS,
    // datHistSinisRS, datHistFactRS, datDiccionariRS, datFitxersRS.
    RowSet& detall(Detall d) const { return *detalls_[size_t(d)]; }

    // The headers of a choice of the type and year lists; on a failure the
    // row set keeps the rows it had.
    bool filtra(const QString& tipus, const QString& any);
    // The detail's rows of the contract; movements in the order list's order.
    Result<> llegeix(Detall d, const QString& codi, int ordreMoviments = 0);

private:
    Connexio& c_;
    std::unique_ptr<RowSet> capcaleres_;
    std::array<std::unique_ptr<RowSet>, NombreDetalls> detalls_;
};

// How the contract window opens the documents of the contract it shows: its
// code and year.
struct OberturaImpressioContracte {
    static constexpr const char* Nom = "frmImpressions";
    QString CodiContracte;
    int CodiAny = 0;
};

// How the contract window opens the actions agenda on the contract it shows.
struct OberturaAgenda {
    static constexpr const char* Nom = "frmAccions";
    QString Contracte;
};
