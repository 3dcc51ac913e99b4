#pragma once

#include "ProvaFinestres.h"
#include "ProvaSessio.h"

// The contract the placement tests work on.
inline const QString Contracte = QStringLiteral("00001/2024/0000001-01CQS");

// A session over a fresh database holding what placement is made of: the
// contract `Contracte` (a quota share, order 100) with no line, the
// reinsurers 00003 "REASEG" (Alemania) and 00005 "RE'Q" (no country), the
// intermediaries 00004 "BROKER" (Reino Unido) and 00006, the cedent 00001
// and the sub-agents 1 "ANA" and 2 "BERTO".
struct ProvaColocacio : ProvaSessio {
    explicit ProvaColocacio(const QString& accessos = QString(13, 'E'));

    // A contract of that code, order 100, with no line.
    void creaContracte(const QString& codi);
    // A placement line with its share and its commissions at 0, straight into the table.
    void creaLinia(const QString& codi, const QString& reas, const QString& dovrel,
                   double percentatge);
};
