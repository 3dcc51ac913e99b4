#pragma once

#include <QString>
#include <QStringList>

// The contract types, in the order of the type filter after "Todos"; each
// has a contract window of its own.
inline const QStringList TipusContractes{"FQS", "FXL", "CQS", "CSP", "CXL", "CSL", "FAY"};

// The contract window's caption for a type; "Facultativo Proporcional" for
// any other text.
QString TitolContracte(const QString& tipus);

// What the per-type frames of the detail tabs show for a contract type.
struct MarcsTipus {
    // The frames of "Primas y Capitales" shown below the premiums.
    QStringList capitals;
    // The frame of "Datos Generales".
    QString dadesGenerals;
    // The caption of the capitals and general-data frames that two types
    // share (FQS and FAY); empty for the others.
    QString titolCompartit;
    // The billing history shows beside the claims history.
    bool historicFacturacio = false;
};
MarcsTipus MarcsDelTipus(const QString& tipus);
