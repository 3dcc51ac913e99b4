#pragma once

#include "Oficina.h"

class Atzar;
struct Escala;

// Makes the contracts of the office a batch at a time, risk after risk: a risk
// gives one contract for each year it was renewed and, when it is an excess of
// loss, for each layer. Cedents follow one another in runs of contracts, so a
// batch holds the business of a few cedents, as their bordereaux do.
class FabricaContractes {
public:
    FabricaContractes(const Escala& e, const Mestres& m, Atzar& atzar);

    bool acabat() const { return fets_ >= total_; }
    // Adds up to `quants` contracts to the batch.
    void fabrica(Lot& lot, int quants);
    int darrerRisc() const { return risc_; }

private:
    struct Risc {
        QString tipus;
        int origen, ram, cedent, productor, gestor, moneda, anys, trams, primerAny, diaAny;
        std::optional<int> clausulaPagament;
        QString formaPagament;
        int mesosPeriode;
        Import primaAnual, sumaAssegurada, limit, prioritat;
    };

    void nouRisc();
    void parts(int cedent);
    void condicions();
    void imports();
    Contracte contracte(int any, int tram);
    void colocacio(Contracte& c);
    Linia linia(const Contracte& c, double percentatge, bool senseReasseguradora);
    void detalls(Contracte& c);

    const Mestres& m_;
    Atzar& atzar_;
    int total_;
    int fets_ = 0;
    int risc_ = 0;
    Risc r_{};
    std::vector<std::pair<int, int>> pendents_; // (year, layer) still to make for the risk
};
