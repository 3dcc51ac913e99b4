#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>

class Connexio;
class RowSet;

// One condition line of a screen's delete guard.
struct LiniaGuarda {
    int NumRestriccio = 0;
    int NumLinia = 0;
    QString NomTaulaDesti;
    QString NomCampOrigen;
    QString NomCampDesti;
};

// The delete guards of a code-table screen: each guard is one query on the
// table its first line names, its lines joined with AND, looking for rows
// that still refer to the row to delete. The guards run in order and the
// first that finds a row refuses the delete.
class GuardesEsborrat {
public:
    GuardesEsborrat(Connexio& c, const QString& codiPantalla);

    // Refused, telling which table refers to the current row (or why the
    // check could not run), when the row must not be deleted.
    Result<> permet(const RowSet& rs) const;

    const QList<LiniaGuarda>& linies() const { return linies_; }

private:
    // Whether the guard starting at line `i` finds a row. `i` moves past the
    // guard's lines.
    Result<bool> troba(const RowSet& rs, qsizetype& i) const;

    Connexio& c_;
    QList<LiniaGuarda> linies_;
    std::optional<Failure> errorLectura_;
};
