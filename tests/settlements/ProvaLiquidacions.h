#pragma once

#include "ProvaBorders.h"

#include <QMetaType>
#include <QString>

// The session of the bordereau tests with what settlements add: a company of
// each other kind, 00004 "PROVEEDOR" (B) and 00005 "AGENTE" (A), and the
// financial accounts 1 "Caja" and 2 "Banco".
struct ProvaLiquidacions : ProvaBorders {
    explicit ProvaLiquidacions(const QString& accessos = QString(13, 'E'));
};

class FinestraManteniment;
class ModelLinies;
class RowSet;
class QWidget;

// A window opened over a record whose stored amount in `caixa` cannot be
// read: the box shows blank, the overflow is told, and Modificar is refused
// with it again, the window left browsing, since its blank box would save a
// zero over the amount.
void ComprovaImportIllegible(ProvaLiquidacions& p, FinestraManteniment& w, const QString& caixa);

// The entries the row set goes through, "account/number", sorted; it then
// stands on the first.
QString RecorregutApunts(RowSet& rs);
// Moves the row set to that entry; the test fails when it holds none.
void SituaApunt(RowSet& rs, int banc, int numero);
// How many rows the list window that `boto` opens offers; it is closed on its
// last row.
int FilesLlista(QWidget& w, const QString& boto);

// The settlement windows' line grid "grdDetall", and column 3 of each of its
// lines ("V", "X" or empty) joined by "|".
const ModelLinies& GraellaDetall(QWidget& w);
QString MarquesDetall(QWidget& w);

// An entry header written straight to the database.
struct Apunt {
    int banc;
    int numero;
    QString tipusCia = "C";
    QString codiCia = "00001";
    int finalitzat = 0;
    QString traspassat = {};
    int tipusLiquidacio = 0;
    double import = 0;
};
Q_DECLARE_METATYPE(Apunt)
void creaApunt(Connexio& c, const Apunt& a);

// A line of an entry, with the contract, the movement and the breakdown row
// `idMED` it settles. The cedent's and the reinsurer's names are those of the
// contract and of the breakdown row.
struct Linia {
    int idMED;
    QString nomCedent = "CEDENTE";
    QString nomReasseguradora = "REASEG";
    double import = 0, retencio = 0, corretatge = 0;
    int verificat = 0;
    QString contracte = {}; // empty: one of its own, numbered by idMED
    QString codiRam = {};   // the contract's branch; empty: none
    QString pagamentCobrament = "C"; // "C" collected, anything else paid
};
void creaLinia(Connexio& c, const Apunt& a, const Linia& l);
// Only the contract, the movement and the breakdown row of the line.
void creaDesglos(Connexio& c, const Linia& l);
