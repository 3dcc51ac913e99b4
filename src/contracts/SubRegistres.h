#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class Connexio;
class RowSet;
class Sessio;

// The small lists a contract carries beside its placement (capital lines,
// claim limits, claims history, billing history), each edited one row at a
// time in the contract window's own row set of the list.

// Fields of a row and their values.
using CampsFila = QList<QPair<QString, QVariant>>;

// The number a new row of a numbered list takes: the number of the row set's
// last row plus 1, 1 when it has none. The row set is left on its last row.
qint64 SeguentNumeroFila(RowSet& files, const QString& campNumero);

// A billing year as typed: the whole text a whole number from 1980 to 2050;
// nullopt for anything else ("2020x", "2020,5", "").
std::optional<int> AnyFacturacio(const QString& text);

// Whether the contract already has a claims-history entry of that date, or a
// billing-history entry of that year.
Result<bool> HiHaHistoricSinistres(Connexio& c, const QString& codiContracte, const QDate& data);
Result<bool> HiHaHistoricFacturacio(Connexio& c, const QString& codiContracte, int any);

// Saves a row of the list with its change history under `taula`: a new row
// with the fields `claus` when `nova`, else the current row; then the fields
// `camps`. A save that fails drops the pending change and leaves the row set
// as it was.
Result<> DesaSubRegistre(Sessio& s, RowSet& files, const QString& taula, bool nova,
                         const CampsFila& claus, const CampsFila& camps);

// How the contract window opens the editor of a row of one of its small lists
// (capitals, claim limits, the claims and billing histories) or of its files:
// the mode, the contract and the tab's rows, standing on the one to show.
// Each editor has an opening of its own name.
struct OberturaSubRegistre {
    int TipusTreball = 1;
    QString CodiContracte;
    RowSet* tDades = nullptr;
};
struct OberturaCapital : OberturaSubRegistre {
    static constexpr const char* Nom = "frmCapital";
};
struct OberturaLimitSinistres : OberturaSubRegistre {
    static constexpr const char* Nom = "frmLimitSinistres";
};
struct OberturaHistSinis : OberturaSubRegistre {
    static constexpr const char* Nom = "frmHistSinis";
};
struct OberturaHistFact : OberturaSubRegistre {
    static constexpr const char* Nom = "frmHistFact";
};
// The files of a contract; a negotiation's files open the same window.
struct OberturaFitxers : OberturaSubRegistre {
    static constexpr const char* Nom = "frmFitxers";
    bool Negociacions = false;
};
