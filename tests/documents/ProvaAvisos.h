#pragma once

#include "ProvaDocuments.h"

#include <QTemporaryDir>

// The premiums of January 2007 that the notices list, over the office of the
// contract documents (CodiDocs, an FQS of the producer D0001 for the cedent
// C0001, whose insured holds a quote and a second line):
// - CodiDocs movement 1: rows 11 (R0001, 1.000 less 100), 12 (through B0001
//   alone, 500 less 50, 100 of it collected) and 13 (R0003, 200 less 20);
// - CodiDocs movements 2 (claimed already), 3 (no premium notice), 4 (due
//   in February) and 5 (its one row collected), none listed in January;
// - CodiComa movement 1, a cancelled CQS of the cedent alone with a quote in
//   its code: one row of 300 less 30, observations on two lines;
// - CodiSenseCedent movement 7, a CXL with no cedent code, of the producer:
//   one row of 400.
// The letters go to "Avisos/" under a temporary folder, the templates are
// the project's.
inline const QString CodiComa = QStringLiteral("O'B-IN/0000050/24/01-CQS");
inline const QString CodiSenseCedent = QStringLiteral("ESP-IN/0000060/24/01-CXL");

struct ProvaAvisos : ProvaSessio {
    explicit ProvaAvisos(const QString& accessos = QString(13, 'E'));

    // "codi/numero dd/mm/yyyy" of the movements claimed, in key order, but
    // the one claimed from the start.
    QStringList reclamats();
    // Where a movement's letter of today goes.
    QString carta(const QString& codi, int numero) const;
    // Another premium of CodiDocs due in January, `numero`; with one row of
    // R0001 of `numero` euros, nothing withheld, unless `ambFila` is false.
    void afegeixPrima(int numero, bool ambFila = true);

    QTemporaryDir docs;
};
