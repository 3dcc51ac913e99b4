#pragma once

#include <QString>
#include <QStringList>

// The pseudo-contract that holds the actions without a contract.
inline const QString ContracteGeneric = QStringLiteral(" GENERICO-ACCIONES");

// The contract types, in the order of the type filter after "Todos"; each
// has a contract window of its own.
inline const QStringList TipusContractes{"FQS", "FXL", "CQS", "CSP", "CXL", "CSL", "FAY"};

// The contract window's caption for a type; "Facultativo Proporcional" for
// any other text.
QString TitolContracte(const QString& tipus);

// What a contract's code is made of.
struct PartsCodiContracte {
    QString origen;
    QString ram;
    qint64 risc = 0;
    int any = 0;
    int tram = 0;
    QString tipus;
};

// The contract code: origin and branch trimmed, the risk in 7 digits, the
// year's last two digits, the layer in at least 2 digits and the type, which
// is always its last 3 characters (ESP-IN/0000042/24/01-FQS).
QString ComponCodiContracte(const PartsCodiContracte& p);

// The part of a contract's code that names its documents: the risk number,
// the year and the layer with their "/" (which CamiDocument drops), between
// the "/" after the branch and the "-" before the type (ESP-IN/0000042/24/01-FQS
// gives 0000042/24/01). A code not of that form gives its 13 characters from
// the 8th.
QString CodiDocumentContracte(const QString& codiContracte);
