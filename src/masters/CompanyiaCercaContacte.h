#pragma once

#include "db/RowSet.h"

#include <QString>
#include <memory>

class Connexio;

// The search of a contact among the contacts of every company. The contact
// found last is kept by its key, so that the next search goes on after it
// even though its rows are read again.
class CercaContacte {
public:
    explicit CercaContacte(Connexio& c)
        : c_(c)
    {
    }

    // Every contact by company and number, standing on the contact found last
    // (where it stood, when it is gone), or before the first one.
    std::unique_ptr<RowSet> obre();

    // After the search has moved `contactes`: the company of the contact it
    // found, now the one found last; "" when it found none. A search that
    // finds nothing leaves the rows where they stood.
    QString recull(const RowSet& contactes);

private:
    void situa(RowSet& contactes) const;

    Connexio& c_;
    QString codi_;
    int numero_ = 0;
    RowSet::Marcador inici_ = nullptr;
};
