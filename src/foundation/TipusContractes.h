#pragma once

#include <QString>
#include <QStringList>

// The contract types, in the order of the type filter after "Todos"; each
// has a contract window of its own.
inline const QStringList TipusContractes{"FQS", "FXL", "CQS", "CSP", "CXL", "CSL", "FAY"};

// The contract window's caption for a type; "Facultativo Proporcional" for
// any other text.
QString TitolContracte(const QString& tipus);
