#pragma once

#include <QString>
#include <QStringList>

// The printers installed on the system. The program asks the print system;
// tests replace it.
class Impressores {
public:
    virtual ~Impressores() = default;
    // Their names, in the order the system lists them; empty when none is installed.
    virtual QStringList noms() const = 0;
    // The name of the system's default printer; empty when there is none.
    virtual QString perDefecte() const = 0;
};
