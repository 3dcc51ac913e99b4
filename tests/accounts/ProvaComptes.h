#pragma once

#include "ProvaLiquidacions.h"

// The settlements' session and entries (accounts 1 "Caja" and 2 "Banco"),
// with what the accounts window reads besides.

// One more line of an entry on the breakdown row `idMED`, which another
// entry's line made.
void liquidaDeNou(Connexio& c, const Apunt& a, int idMED);

// A commission line of a sub-agent entry on a breakdown row of its own
// (`idMED`), for the sub-agent 7.
struct LiniaSubAgent {
    int idMED;
    double comissio = 0, irpf = 0;
};
void creaLiniaSubAgent(Connexio& c, const Apunt& a, const LiniaSubAgent& l);

// A movement share on a contract and a movement of its own (numbered by
// `idMED`), with both sides' companies: the contract's cedent and
// intermediary and the share's reinsurer and intermediary. A Null name or
// code is written Null.
struct Participacio {
    int idMED;
    QString cedent = "00001", nomCedent = "CEDENTE";
    QString dovrelCedent = " ", nomDovrelCedent = " ";
    QString reasseguradora = "00003", nomReasseguradora = "REASEG";
    QString dovrelReasseguradora = " ", nomDovrelReasseguradora = " ";
    // ImportMov, ImportMovCobrat, ImportMovPagat, RetencioCed, its collected
    // and paid parts, RetencioRea, its collected and paid parts.
    QList<double> imports = {100, 0, 0, 10, 0, 0, 20, 0, 0};
};
void creaParticipacio(Connexio& c, const Participacio& p);

// A line of the entry on that share: its direction, the original amount and
// the two differences.
struct LiniaApunt {
    int idMED;
    QString pagamentCobrament = "C";
    double impOriginal = 100, impDiferencia = 0, retDiferencia = 0;
};
void creaLiniaApunt(Connexio& c, const Apunt& a, const LiniaApunt& l);
