#pragma once

#include "ProvaLiquidacions.h"

// The settlement session with the sub-agents 7 "SIETE" (withholding 15 %)
// and 9 "NUEVE" (none).
struct ProvaSubAgents : ProvaLiquidacions {
    explicit ProvaSubAgents(const QString& accessos = QString(13, 'E'));
};

// A sub-agent settlement header of account `banc`, number `numero`.
inline Apunt ApuntSubAgent(int banc, int numero, int finalitzat = 0, const QString& codi = "7",
                           double import = 0)
{
    Apunt a{banc, numero, "S", codi, finalitzat};
    a.import = import;
    return a;
}

// A commission line of the settlement, on the breakdown row `idMED` (made
// with its contract and movement as creaDesglos makes them).
struct LiniaSubAgent {
    int idMED;
    double comissio = 0, importIRPF = 0;
    int verificat = 0;
    double percentIRPF = 15;
    QString contracte = {}; // empty: one of its own, numbered by idMED
    QString codiRam = {};
};
void creaLiniaSubAgent(Connexio& c, const Apunt& a, const LiniaSubAgent& l);
