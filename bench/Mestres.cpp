/*
 * Builds the master data of a synthetic office: banks, companies by kind, sub-agents and code
 * tables. generaMestres() makes the banks first, because each company is assigned one, and then
 * calls afegeixCompanyies() once for each kind. Those calls append to one shared list and note the
 * new positions in the index of their kind. Numbering runs on across the kinds, so the order of
 * the calls decides which codes each kind gets.
 */
#include "Mestres.h"

#include "Atzar.h"
#include "Escala.h"

#include <QStringList>
#include <algorithm>

namespace {

const QStringList Llocs = {"del Norte", "Atlántica", "Ibérica",    "Mediterránea", "Central",
                           "del Sur",   "Levantina", "Cantábrica", "Castellana",   "Balear",
                           "Canaria",   "Gallega",   "Andaluza",   "Aragonesa",    "Continental"};
const QStringList Paisos = {"España",      "Portugal", "Francia", "Alemania",
                            "Reino Unido", "Suiza",    "Italia",  "México"};

QString prefix(char tipus)
{
    switch (tipus) {
    case 'C':
        return "Seguros";
    case 'D':
        return "Correduría";
    case 'R':
        return "Reaseguros";
    case 'B':
        return "Broker";
    default:
        return "Servicios";
    }
}

// Codes count from 1 while index holds positions from 0. The first company, of kind 'C', has n =
// 1: code "00001", name "Seguros Atlántica 1", short name "SEGU 00001", and 0 stored in index.
void afegeixCompanyies(Mestres& m, char tipus, int quantes, std::vector<int>& index, Atzar& atzar)
{
    for (int i = 0; i < quantes; ++i) {
        const int n = int(m.companyies.size()) + 1;
        const QString lloc = Llocs[n % Llocs.size()];
        Companyia c;
        c.codi = QString("%1").arg(n, 5, 10, QChar('0'));
        c.tipus = tipus;
        c.nom = QString("%1 %2 %3").arg(prefix(tipus), lloc).arg(n);
        c.nomBreu = QString("%1 %2").arg(prefix(tipus).left(4).toUpper(), c.codi);
        // Cedents are mostly at home; reinsurers anywhere.
        const bool estranger = tipus == 'R' || tipus == 'B' || atzar.cert(0.1);
        // The draw starts at 0, so a company that takes this branch can still end up in España.
        c.pais = estranger ? Paisos[atzar.enter(0, Paisos.size() - 1)] : Paisos[0];
        // The bank is a position in m.bancs, which must not be empty. With three banks, companies
        // 1, 2 and 3 get positions 1, 2 and 0.
        c.banc = n % int(m.bancs.size());
        index.push_back(n - 1);
        m.companyies.push_back(c);
    }
}

// The order of the rows matters: triaTipus() in Moviments.cpp picks a type by position from eight
// weights, so a row added or moved here needs the same change there. FabricaMoviments::import()
// also singles out codes "07" and "08".
std::vector<TipusMoviment> tipusMoviments()
{
    using T = TipusMoviment;
    return {
        {"01", "Prima", T::Prima, true, false, true, 'P', 'P', 'P'},
        {"02", "Extorno de prima", T::Extorn, true, true, true, 'P', 'N', 'P'},
        {"03", "Siniestro", T::Sinistre, false, true, true, 'S', 'A', 'S'},
        {"04", "Siniestro al contado", T::Sinistre, false, true, true, 'S', 'S', 'S'},
        {"05", "Reserva de siniestros", T::Reserva, false, true, false, 'R', 'R', 'R'},
        {"06", "Gastos", T::Cost, false, false, true, 'N', 'N', 'P'},
        {"07", "Prima de depósito", T::Prima, true, false, true, 'P', 'P', 'P'},
        {"08", "Prima de reconstitución", T::Prima, true, false, true, 'P', 'P', 'P'},
    };
}

} // namespace

Mestres generaMestres(const Escala& e, Atzar& atzar)
{
    Mestres m;
    for (int i = 1; i <= 3; ++i)
        m.bancs.push_back({i, QString("Cuenta %1").arg(i)});
    // The minimums keep each kind populated at small scales: 100 contracts give 5 cedents instead
    // of 1, while 10000 give 100 cedents and 50 reinsurers.
    afegeixCompanyies(m, 'C', std::max(5, e.contractes / 100), m.cedents, atzar);
    afegeixCompanyies(m, 'D', std::max(2, e.contractes / 1000), m.productors, atzar);
    afegeixCompanyies(m, 'R', std::max(10, e.contractes / 200), m.reasseguradores, atzar);
    afegeixCompanyies(m, 'B', std::max(2, e.contractes / 1000), m.intermediaris, atzar);
    afegeixCompanyies(m, 'A', 3, m.altres, atzar);
    for (int i = 1; i <= 12; ++i)
        m.subAgents.push_back({i, QString("Agente %1").arg(i)});
    // Only the last word of the place is kept, so "del Sur" gives "Gestor Sur".
    for (int i = 1; i <= 6; ++i)
        m.gestors.push_back({i, QString("Gestor %1").arg(Llocs[i].section(' ', -1))});
    m.rams = {{"IN", "Incendios"},   {"RC", "Responsabilidad civil"},
              {"TR", "Transportes"}, {"VI", "Vida"},
              {"AC", "Accidentes"},  {"IG", "Ingeniería"},
              {"MA", "Marítimo"},    {"AV", "Aviación"},
              {"CR", "Crédito"},     {"AG", "Agrario"}};
    m.origens = {{"ESP", "España"}, {"POR", "Portugal"},      {"FRA", "Francia"},
                 {"ITA", "Italia"}, {"LAT", "Latinoamérica"}, {"MAR", "Marruecos"}};
    m.monedes = {{"EU", "EURO"}, {"US", "DÓLAR USA"}, {"GB", "LIBRA ESTERLINA"}};
    m.tipusMoviments = tipusMoviments();
    m.clausules = 25;
    return m;
}
