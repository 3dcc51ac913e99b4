#pragma once

#include <QString>

// The size of a synthetic office and the seed it is drawn from: the same
// scale always gives the same office.
struct Escala {
    int contractes = 2000;
    int moviments = 50000; // economic movements; about two breakdown rows each
    quint64 llavor = 1;

    // "c2000-m50000-s1": names the office in file and database names.
    QString nom() const
    {
        return QString("c%1-m%2-s%3").arg(contractes).arg(moviments).arg(llavor);
    }
};
