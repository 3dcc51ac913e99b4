#pragma once

#include "BaseDadesProva.h"
#include "ServeisProva.h"

#include <QTemporaryDir>

// A session over a fresh database holding four movement lines, each the only
// line of its movement, with the general numbers:
// 1 contract A (FQS, branch INC), 1 March 2024, type PR, reference "O'Brien",
//   cedent 00001, reinsurer 00003, standard settlement, all in bordereaux;
// 2 contract A, 1 April 2024, type SI, claim of 10 April, cedent 00001 with
//   producer 00002, no reinsurer but the provider 00004, settlement type 1;
// 3 contract B (CQS, branch VID), 1 May 2024, type PR, cancelled, cedent
//   00001, reinsurer 00003, settlement type 2;
// 4 contract A, 31 December 1979, before every default date range.
// Company 00009 is of kind "A". Workbooks go to a folder of their own.
struct ProvaExportacio : AmbBaseDades, ServeisProva {
    ProvaExportacio();

    Connexio& c() { return db.connexio(); }

    QTemporaryDir docs;
};
