#pragma once

#include "Calendari.h"

#include <QString>
#include <optional>
#include <vector>

// The synthetic office as the generator holds it before writing it: the
// masters for the whole run, the contracts and all that hangs from them one
// batch at a time. Codes of companies are indices into Mestres::companyies.

using Centims = qint64; // amounts in whole cents, rounded as they are made
constexpr int Cap = -1; // no company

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
    Centims import;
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
    Centims primaAnual = 0, sumaAssegurada = 0, limit = 0, prioritat = 0;
    std::vector<Linia> linies;
    std::vector<int> clausules;
    std::vector<SubAgentContracte> subAgents;
    std::vector<Capital> capitals;
    // From its movements, once they are made.
    Centims primes = 0, sinistres = 0, reserves = 0, sumaAcumulada = 0;
    int moviments = 0;

    bool esXL() const { return ::esXL(tipus); }
    double colocat() const;
};

struct Moviment {
    int contracte = 0, num = 0, idMEC = 0, tipus = 0;
    Dia alta = SenseData, inicial = SenseData, final = SenseData, venciment = SenseData;
    Dia reclamacio = SenseData, sinistre = SenseData;
    Centims total = 0, carrec = 0, sumaAssegurada = 0;
    QString concepte;
    bool anulat = false, comisioSubAgent = false;
    bool modificable = true, liquidat = false, cobrat = false, pagat = false;
    int primerDesglos = 0, desglossos = 0;
};

struct Desglos {
    int idMED = 0, moviment = 0, linia = 0;
    Centims mov = 0, ced = 0, rea = 0, subAgent = 0;
    QString nomSubAgent;
    Centims movBorder = 0, cedBorder = 0, reaBorder = 0;
    Dia dataBorder = SenseData;
    Centims movCobrat = 0, cedCobrada = 0, reaCobrada = 0;
    Centims movPagat = 0, cedPagada = 0, reaPagada = 0;
};

// The amounts a bordereau received for one breakdown row, in the row's sign.
struct LiniaBorder {
    int desglos;
    int signe;
    Centims mov, ced, rea;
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
    Centims impOriginal, impPendent, import;
    Centims retOriginal, retPendent, retencio;
    Centims corOriginal, corPendent, corretatge;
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

// Rounds cents computed in floating point, an exact half upward.
Centims arrodoneix(double centims);
