#pragma once

#include "ProvaBorders.h"

#include <QDate>
#include <QTemporaryDir>

// The session of the bordereau tests with what the settlement documents
// need: the account 1 "Caja", the providing intermediary 00004 "PROV. NORTE"
// (B), the program's templates and a folder of documents of its own, the
// account documents going to "Cuentas/" in it.
struct ProvaDocuments : ProvaBorders {
    ProvaDocuments();
    // The folder the account documents go to.
    QString carpeta() const { return docs.path() + "/Cuentas/"; }

    QTemporaryDir docs;
};

// A settlement entry of the account 1 unless said otherwise, dated 31
// January 2024, finalised unless said otherwise.
struct ApuntDoc {
    int numero = 7;
    QString tipusCia = "C";
    QString codiCia = "00001";
    QString nomCia = "CEDENTE SA";
    QVariant tipusLiquidacio = 0;
    double importApunt = -1500;
    int finalitzat = 1;
    int banc = 1;
};
void creaApuntDoc(Connexio& c, const ApuntDoc& a);

// A line of the entry with the movement `id` of the contract and its share:
// the reinsurer and the intermediaries on either side (one blank for none).
struct LiniaDoc {
    int id;
    QString codi = Contracte; // a facultative contract: its lines show the insured
    QString reasseguradora = "00003";
    QString dovrelRea = " ";
    QString dovrelCed = " ";
    double import = 100, retencio = 10, corretatge = 5;
    QString observacions = "Primera línea\r\nsegunda línea";
};
void creaLiniaDoc(Connexio& c, const ApuntDoc& a, const LiniaDoc& l);
// The same line as a sub-agent's commission line, of the sub-agent 1 unless
// another is named.
void creaLiniaSubAgent(Connexio& c, const ApuntDoc& a, const LiniaDoc& l, double comissio,
                       double importIRPF = 0, int subAgent = 1);
