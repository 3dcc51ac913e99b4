#pragma once

#include "ProvaFinestres.h"
#include "ProvaSessio.h"

#include <QVariant>
#include <memory>

class frmCapcalera;
class Sessio;

// A session over a fresh database (which holds the pseudo-contract
// " GENERICO-ACCIONES"), logged in with the given rights.
struct ProvaContractes : ProvaSessio {
    using ProvaSessio::ProvaSessio;
};

// A contract header written straight to the database: its code, type, year
// (Null for none) and risk number, with any further columns given.
struct Contracte {
    QString codi;
    QString tipus;
    QVariant any;
    int risc = 1;
    QList<QPair<QString, QVariant>> altres = {};
};
void creaContracte(Connexio& c, const Contracte& contracte);

// The contract window of a type, shown: loaded on its contracts.
std::unique_ptr<frmCapcalera> obreContractes(Sessio& s, const QString& tipus);
