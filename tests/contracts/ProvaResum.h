#pragma once

#include "ProvaSessio.h"
#include "db/Import.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

// A session over a fresh database holding the contracts "C1" and "C2", with
// every right; today is 1 June 2024.
struct ProvaResum : ProvaSessio {
    ProvaResum();
    // The session's own connection, where the window reads.
    Connexio& c() { return sessio.connexio(); }
};

// A placement line; an invalid QVariant stands for a Null commission.
struct LiniaProva {
    double percentatge = 0;
    QVariant comisioReasseguradora = 0.0;
    QVariant comisioDovrel;
    QVariant comisioCedent;
    QVariant comisioDovrelCedent;
    QString nomReasseguradora = "REASEG";
    QString nomDovrel;
};
using LiniesProva = QList<LiniaProva>;
Q_DECLARE_METATYPE(LiniesProva)

// The lines written under contract `codi`, each to a reinsurer of its own.
void afegeixLinies(Connexio& c, const QString& codi, const LiniesProva& linies);

// An economic movement of contract `codi`, numbered after the last one.
struct MovimentProva {
    QString acumulacio = "P"; // TipusAcumulacio; empty for a Null
    Import import;            // ImportTotal
    int canviSigne = 0;
    int importTotalSuma = 1;
    Import sumaAssegurada;
    int sumaAsseguradaSuma = 0;
    int anulat = 0;
    QString comunicacio; // TipusComunicacio
    int pagat = 0;
    QDate inicial{2024, 1, 1};
    QString codi = "C1";
};
using MovimentsProva = QList<MovimentProva>;
Q_DECLARE_METATYPE(MovimentsProva)

void afegeixMoviments(Connexio& c, const MovimentsProva& moviments);
