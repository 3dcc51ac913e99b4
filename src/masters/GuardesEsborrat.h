#pragma once

#include <QList>
#include <QString>

class Connexio;
class Dialegs;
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

    // False, after telling which table refers to the current row (or why the
    // check could not run), when the row must not be deleted.
    bool permet(const RowSet& rs, Dialegs& d) const;

    const QList<LiniaGuarda>& linies() const { return linies_; }

private:
    // The number of rows the guard starting at line `i` finds, capped at 1;
    // -1 when it cannot run. `i` moves past the guard's lines.
    int troba(const RowSet& rs, qsizetype& i, QString* error) const;

    Connexio& c_;
    QList<LiniaGuarda> linies_;
    QString errorLectura_;
};
