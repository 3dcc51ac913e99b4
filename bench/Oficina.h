#pragma once

#include "Calendari.h"
#include "db/Import.h"

#include <QString>
#include <optional>
#include <vector>

// The synthetic office as the generator holds it before writing it: the
// masters for the whole run, the contracts and all that hangs from them one
// batch at a time. Codes of companies are indices into Mestres::companyies.

constexpr int Cap = -1; // no company

// Amounts are rounded to the cent as they are made, as the office rounds them.
constexpr Arrodoniment AlCentim = Arrodoniment::Centim;

// An amount in the direction of the money: +1 or -1.
inline Import signat(int signe, Import x)
{
    return signe < 0 ? -x : x;
}

// The excess-of-loss types, whose lines cover a layer above a priority.
inline bool esXL(const QString& tipus)
{
    return tipus.endsWith("XL") || tipus == "CSL";
}

struct Companyia {
    QString codi;
    char tipus; // C D R B A
    QString nom, nomBreu, pais;
    int banc; // the office account its settlements go through
};

struct Numerat {
    int codi;
    QString nom;
};

struct Codificat {
    QString codi, nom;
};

struct TipusMoviment {
    enum Classe { Prima, Extorn, Sinistre, Reserva, Cost };
    QString codi, descripcio;
    Classe classe;
    bool corretatge, canviSigne, esLiquida;
    char tipusBorder, tipusComunicacio, tipusAcumulacio;
};

struct Mestres {
    std::vector<Companyia> companyies;
    std::vector<int> cedents, productors, reasseguradores, intermediaris, altres;
    std::vector<Numerat> subAgents, gestors, bancs;
    std::vector<Codificat> rams, origens, monedes;
    std::vector<TipusMoviment> tipusMoviments;
    int clausules = 0;
};

struct Linia {
    int reasseguradora = Cap, intermediari = Cap;
    double percentatge = 0, comisioCedent = 0, comisioReasseguradora = 0;
    std::optional<double> comisioDovrelCedent, comisioDovrel;
};

struct SubAgentContracte {
    int subAgent;
    int tipusComisio; // 0 on the office's commission, 1 on the share
    double percent;
};

struct Capital {
    Import import;
    double taxa;
    bool fix;
};

struct Contracte {
    QString codi, tipus;
    int risc = 0, any = 0, tram = 1;
    int origen = 0, ram = 0, cedent = 0, productor = Cap, gestor = 0, moneda = 0;
    Dia efecte = SenseData, venciment = SenseData;
    std::optional<int> clausulaPagament;
    double ordre = 100;
    int mesosPeriode = 12;
    QString formaPagament;
    int tipusLiquidacio = 0;
    Import primaAnual, sumaAssegurada, limit, prioritat;
    std::vector<Linia> linies;
    std::vector<int> clausules;
    std::vector<SubAgentContracte> subAgents;
    std::vector<Capital> capitals;
    // From its movements, once they are made.
    Import primes, sinistres, reserves, sumaAcumulada;
    int moviments = 0;

    bool esXL() const { return ::esXL(tipus); }
    double colocat() const;
};

struct Moviment {
    int contracte = 0, num = 0, idMEC = 0, tipus = 0;
    Dia alta = SenseData, inicial = SenseData, final = SenseData, venciment = SenseData;
    Dia reclamacio = SenseData, sinistre = SenseData;
    Import total, carrec, sumaAssegurada;
    QString concepte;
    bool anulat = false, comisioSubAgent = false;
    bool modificable = true, liquidat = false, cobrat = false, pagat = false;
    int primerDesglos = 0, desglossos = 0;
};

struct Desglos {
    int idMED = 0, moviment = 0, linia = 0;
    Import mov, ced, rea, subAgent;
    QString nomSubAgent;
    Import movBorder, cedBorder, reaBorder;
    Dia dataBorder = SenseData;
    Import movCobrat, cedCobrada, reaCobrada;
    Import movPagat, cedPagada, reaPagada;
};

// The amounts a bordereau received for one breakdown row, in the row's sign.
struct LiniaBorder {
    int desglos;
    int signe;
    Import mov, ced, rea;
};

struct Border {
    int id = 0, cedent = 0, productor = Cap, ram = 0;
    QString tipus;
    char tipusBorder = 'P';
    Dia data = SenseData;
    bool finalitzat = false;
    std::vector<LiniaBorder> linies;
};

// One settled breakdown row; amounts as the settlement line stores them.
struct LiniaApunt {
    int desglos;
    char direccio; // 'C' collected, 'P' paid
    Import impOriginal, impPendent, import;
    Import retOriginal, retPendent, retencio;
    Import corOriginal, corPendent, corretatge;
};

struct Apunt {
    int banc = 0, num = 0, companyia = 0, tipusLiquidacio = 0;
    Dia data = SenseData;
    bool finalitzat = false;
    std::vector<LiniaApunt> linies;
};

struct Lot {
    std::vector<Contracte> contractes;
    std::vector<Moviment> moviments;
    std::vector<Desglos> desglossos;
    std::vector<Border> borders;
    std::vector<Apunt> apunts;
};
