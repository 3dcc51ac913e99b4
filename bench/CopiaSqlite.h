#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Connexio;
struct sqlite3;
struct sqlite3_value;

// The floor of bulk writing on SQLite: the same rows written by a plain C
// loop over SQLite's own interface, one prepared INSERT per table bound and
// stepped row after row in one transaction. The rows are read from a
// database once, each value as SQLite stored it, then written into another
// as often as asked.
class CopiaSqlite {
public:
    CopiaSqlite() = default;
    ~CopiaSqlite();
    CopiaSqlite(const CopiaSqlite&) = delete;
    CopiaSqlite& operator=(const CopiaSqlite&) = delete;

    // Reads every row of the tables from `origen`.
    bool llegeix(Connexio& origen, const QStringList& taules, QString* error);
    // Empties the tables in `desti`.
    bool buida(Connexio& desti, QString* error) const;
    // Writes the rows into `desti` in one transaction, the references checked
    // at its end, so that the tables may come in any order.
    bool escriu(Connexio& desti, QString* error) const;

private:
    struct Taula {
        QString nom;
        QStringList columnes;
        std::vector<sqlite3_value*> valors; // row after row
    };
    bool escriuTaula(sqlite3* db, const Taula& t) const;

    std::vector<Taula> taules_;
};
