#pragma once

#include "Oficina.h"

class Atzar;
struct Escala;

// Gives every contract its part of the scale's movements: premiums in
// instalments, claims and reserves reported in the years after the cover,
// costs; and breaks each movement down by the contract's placement lines.
// Their general numbers are the counters' to give, when the batch is written.
class FabricaMoviments {
public:
    FabricaMoviments(const Escala& e, const Mestres& m, Atzar& atzar);

    // The movements of the batch's contracts; the first of them is the
    // office's contract number `primer`, counting from 0.
    void fabrica(Lot& lot, int primer);

private:
    int quants(int contracte) const;
    void moviment(Lot& lot, int contracte, int num, int& primes);
    void dates(Moviment& mv, const Contracte& c, TipusMoviment::Classe classe, int& primes);
    Import import(const Contracte& c, const TipusMoviment& t);
    void desglossa(Lot& lot, Moviment& mv, const Contracte& c);
    void subAgents(Desglos& d, const Contracte& c);
    static void acumula(Contracte& c, const Moviment& mv, const TipusMoviment& t);

    const Mestres& m_;
    Atzar& atzar_;
    qint64 moviments_;
    std::vector<qint64> pesos_; // running sum of each contract's weight
};
