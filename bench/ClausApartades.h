#pragma once

#include "platform/Result.h"

#include <QStringList>

class Connexio;

// An empty database takes an office faster without its secondary indexes and,
// on PostgreSQL, its foreign keys, as PostgreSQL's guide to populating a
// database advises: once the rows are in, each index is built by one sort and
// each key checked by one join, not a step for every row. SQLite's keys are
// part of its tables and stay. Whatever was set aside is made again by
// refes(), or when this goes, so that a load that failed leaves the
// structure whole. The database is one the program's own structure made.
class ClausApartades {
public:
    explicit ClausApartades(Connexio& c)
        : c_(c)
    {
    }
    ~ClausApartades();
    ClausApartades(const ClausApartades&) = delete;
    ClausApartades& operator=(const ClausApartades&) = delete;

    // Those of `taules`, and the keys that refer to them.
    Result<> aparta(const QStringList& taules);
    Result<> refes();

private:
    Connexio& c_;
    // The statements that make them again: the indexes first, so that the
    // keys' checks can use them.
    QStringList indexs_, claus_;
};
