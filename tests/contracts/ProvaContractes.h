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

using Camps = QList<QPair<QString, QVariant>>;

// Writes one row straight to the database.
void insereix(ProvaSessio& p, const QString& taula, const Camps& camps);
// Clicks a button by its name, as the program does: also one that is hidden.
void clica(QWidget& w, const QString& boto);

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

// The masters a header's save looks up: origin ESP "España", branch IN
// "Incendios", cedent C0001 "Cedente" (no country), producer D0001
// "Productor" (FR) and manager 7 "Ana"; the currency EU is in every database.
void creaMestresCapcalera(ProvaSessio& p);
// The columns of a header that passes the save's checks, with those masters.
QList<QPair<QString, QVariant>> CapcaleraValida();

// The contract window of a type, shown: loaded on its contracts.
std::unique_ptr<frmCapcalera> obreContractes(Sessio& s, const QString& tipus);
