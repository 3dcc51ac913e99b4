#pragma once

#include "DefinicioExcel.h"
#include "FilesExcel.h"
#include "platform/Result.h"
#include "platform/Notices.h"

#include <QString>

class Sessio;
struct ContextImportacio;

// The spreadsheet import of movements: each worksheet row that a saved
// definition lays out becomes a movement of one contract, numbered after the
// contract's last (its general number from the counter idMEC), with one
// breakdown row per placement line (numbered from idMED in the lines' order of
// percentage, reinsurer and intermediary). The movement takes the fixed
// values of the definition and the defaults of its movement type; the
// breakdown carries commissions only when the type's Corretatge is set and no
// sub-agent amounts. Nothing goes through the change history.
//
// Every row is read and checked before anything is written, and all of them
// land in one transaction: a worksheet is imported whole or not at all.
class ImportacioMoviments {
public:
    // `colocat` is the contract's placed percentage, the divisor of every share.
    ImportacioMoviments(Sessio& s, QString codiContracte, double colocat);

    // Imports the active sheet of the workbook at `fitxer` (.xlsx or .xls);
    // returns how many movements it wrote. A failure whose reason is among
    // the notices (a counter's) has no text.
    Result<int> importa(const DefinicioExcel& d, const QString& fitxer);
    // What the import tells the user besides its outcome, in order, before
    // it: a counter's wrap, or why a counter gave no number.
    const Notices& avisos() const { return avisos_; }

    static QString MissatgeFinal();
    static QString MissatgeTipusIncorrecte();

private:
    Result<ContextImportacio> prepara(const DefinicioExcel& d);
    Result<int> escriu(const ContextImportacio& ctx, const QList<FilaExcel>& files);

    Sessio& s_;
    QString codi_;
    double colocat_;
    Notices avisos_;
};

// How the contract window opens the import of a worksheet of movements: the
// kind of definitions (0 movements), the contract and its placed percentage.
struct OberturaImportacio {
    static constexpr const char* Nom = "frmImportarExcel";
    int Tipus = 0;
    QString CodiContracte;
    double Colocat = 0;
};
