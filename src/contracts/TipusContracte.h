#pragma once

#include "foundation/TipusContractes.h"

#include <QString>
#include <QStringList>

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
