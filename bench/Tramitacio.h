#pragma once

#include "Oficina.h"

#include <map>
#include <tuple>

class Atzar;

// What the office has done with the movements by the cut-off day: bordereaux
// received and finalised, settlements with both sides, letters claiming what
// is overdue. Bordereaux and settlement entries gather the movements of one
// batch, a quarter and a company at a time.
class Tramitacio {
public:
    Tramitacio(const Mestres& m, Atzar& atzar);

    void tramita(Lot& lot);
    int darrerIdBorder() const { return idBorder_; }

    // The office stands as on this day: later movements are still open, and
    // enough of them fall due after any day of the next years for every
    // settlement status to occur.
    static Dia dataTall();

private:
    using ClauBorder = std::tuple<int, int, QString, int, char, Dia>;
    using ClauApunt = std::tuple<int, int, Dia>;

    bool passaBorder(Lot& lot, Moviment& mv, Dia& data);
    Dia liquida(Lot& lot, Moviment& mv, Dia des);
    Dia liquidaCedent(Lot& lot, Moviment& mv, Dia des);
    Dia liquidaReasseguradores(Lot& lot, Moviment& mv, Dia des);
    void reclama(Moviment& mv, Dia liquidat);
    void posa(Lot& lot, Moviment& mv, int companyia, Dia data, const LiniaApunt& l);
    Border& border(Lot& lot, const Moviment& mv, Dia data);
    Apunt& apunt(Lot& lot, int companyia, int tipusLiquidacio, Dia data);

    const Mestres& m_;
    Atzar& atzar_;
    int idBorder_ = 0;
    std::vector<int> numApunt_; // last entry number of each office account
    std::map<ClauBorder, int> borders_;
    std::map<ClauApunt, int> apunts_;
};
