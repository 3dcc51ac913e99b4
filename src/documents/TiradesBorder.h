#pragma once

#include "db/Import.h"
#include "platform/Result.h"
#include "documents/DocumentsBorder.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

class Connexio;

// A line of a bordereau workbook, as the lines query gives it.
struct LiniaLlibreBorder {
    QString Codi, Referencia, TexteVariable, ReferenciaSinistre, Concepte;
    QString TipusBorder; // the movement's kind: "P" premium, "S" claim, "R" reserve
    QVariant DataInicial, DataFinal, DataSinistre;
    std::optional<Import> SumaAssegurada; // none when Null
    Import ImportTotal, ImportBorder, RetencioReasseguradora;
    double Percentatge = 0;
    QVariant ComisioReasseguradora, ComisioDovrel;
    int CodiAny = 0;
    bool pendent = false; // a claim not wholly paid
};

// A run of the lines: those of one reinsurer and intermediary (codes
// trimmed: empty when there is none), type and branch, which make one
// workbook, with what its heading shows and the contacts its first line
// names for each party.
struct TiradaBorder {
    QString CodiCedent, CodiReasseguradora, CodiDovrel, Tipus, CodiRam;
    QString ContacteReasseguradora, ContacteDovrel;
    QString NomRam, NomRamAngles;
    bool facultatiuObligatori = false;
    QList<LiniaLlibreBorder> linies;
};

// Reads the lines of a kind ("P", "S", "R"; "" for every kind) of the
// bordereau and its sisters of its type and branch once, forward, a run at
// a time.
class LectorTirades {
public:
    LectorTirades(Connexio& c, const BorderActual& border, const QString& tipusBorder);
    // The failure of the query, when it could not be run.
    Result<> estat() const { return estat_; }
    // The next run; nullopt after the last. A run whose rows stop coming
    // half-way is the failure that stopped them, never a shorter run.
    Result<std::optional<TiradaBorder>> seguent();

private:
    bool mateixaTirada(const TiradaBorder& t) const;

    Connexio& c_;
    QSqlQuery q_;
    QList<int> posicions_; // where each column read sits in the query's row
    Result<> estat_;
    bool hiHaFila_ = false;
};
