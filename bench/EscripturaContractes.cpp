/*
 * Turns each contract of a batch into its header row and the rows that hang from it.
 * EscripturaLot::escriu calls contracte for the whole batch and sends the headers, then calls
 * colocacio and detalls for each contract. The free functions work out the header's derived values
 * from the contract's lines, sums and capitals. Rows go through fila, which keeps the first error
 * for escriu to find, so nothing here returns a status.
 */
#include "Escriptura.h"

#include "Valors.h"

namespace {

struct Mitjanes {
    double comisioCedent = 0, comisioDovrel = 0, corretatge = 0;
};

// The header's rates are its lines' rates averaged by share.
Mitjanes mitjanes(const Contracte& c)
{
    Mitjanes m;
    // Each line weighs percentatge / colocat, so shares of 30 and 20 over 50 with rates of 1000
    // and 2000 give 600 + 800 = 1400. Without lines the loop never divides and the rates stay 0.
    const double colocat = c.colocat();
    for (const Linia& l : c.linies) {
        m.comisioCedent += l.percentatge * l.comisioCedent / colocat;
        // A line without this rate counts as 0 but keeps its weight, so it pulls the average down.
        m.comisioDovrel += l.percentatge * l.comisioDovrelCedent.value_or(0) / colocat;
        m.corretatge += l.percentatge * (l.comisioReasseguradora - l.comisioCedent) / colocat;
    }
    return m;
}

QString euros(Import i)
{
    return i.formata("#,##0.00");
}

QVariant sumaAsseguradaText(const Contracte& c)
{
    // An excess of loss contract shows its limit over its priority. For the others the accumulated
    // sum, when not zero, takes the place of the insured sum.
    if (c.esXL()) return euros(c.limit) + " xs " + euros(c.prioritat);
    return euros(!c.sumaAcumulada.esZero() ? c.sumaAcumulada : c.sumaAssegurada);
}

QVariant sumaAsseguradaImport(const Contracte& c)
{
    // Two amounts do not fit one numeric column: the column stays null here, and contracte writes
    // limit and priority in columns of their own.
    if (c.esXL()) return QVariant();
    return import(!c.sumaAcumulada.esZero() ? c.sumaAcumulada : c.sumaAssegurada);
}

Import capitalTotal(const Contracte& c)
{
    Import s;
    for (const Capital& k : c.capitals)
        s += k.import;
    return s;
}

} // namespace

void EscripturaLot::contracte(const Contracte& c)
{
    // The contract points at its masters by position and nothing checks the range, so it must be
    // built on the same Mestres. The producer alone may be Cap here, hence the test before its
    // country and commission.
    const Codificat& origen = m_.origens[std::size_t(c.origen)];
    const Codificat& ram = m_.rams[std::size_t(c.ram)];
    const Codificat& moneda = m_.monedes[std::size_t(c.moneda)];
    const Numerat& gestor = m_.gestors[std::size_t(c.gestor)];
    const Companyia& cedent = m_.companyies[std::size_t(c.cedent)];
    const bool productor = c.productor != Cap;
    const Mitjanes mitja = mitjanes(c);
    const double colocat = c.colocat();
    const bool xl = c.esXL();
    // Values follow the column order given to capca_ in the constructor. Claims and reserves are
    // added to the premiums but negated in their own columns: premiums of 1000 and claims of -300
    // give a claims sum of 300 and a difference of 700. The brokerage divides by 10000 because
    // share and rate are both percentages: 1000 at 50 and 10 gives 50.
    fila(capca_, {c.codi,
                  origen.codi,
                  origen.nom,
                  ram.codi,
                  ram.nom,
                  c.risc,
                  c.any,
                  c.tram,
                  c.tipus,
                  cedent.codi,
                  cedent.nomBreu,
                  cedent.pais,
                  mitja.comisioCedent,
                  codi(c.productor),
                  nom(c.productor),
                  productor ? QVariant(m_.companyies[std::size_t(c.productor)].pais) : QVariant(),
                  productor ? QVariant(mitja.comisioDovrel) : QVariant(),
                  gestor.codi,
                  gestor.nom,
                  valorData(c.efecte),
                  valorData(c.venciment),
                  moneda.codi,
                  moneda.nom,
                  opcional(c.clausulaPagament),
                  c.tipus.startsWith('F') ? QVariant(QString("Asegurado del riesgo %1").arg(c.risc))
                                          : QVariant(),
                  c.ordre,
                  colocat,
                  mitja.corretatge,
                  import(c.primes.per(colocat * mitja.corretatge / 10000, AlCentim)),
                  flag(!c.subAgents.empty()),
                  flagEstat(c.moviments > 0),
                  c.tipusLiquidacio,
                  import(c.primes),
                  import(-c.sinistres),
                  import(-c.reserves),
                  import(c.primes + c.sinistres),
                  import(c.primes + c.sinistres + c.reserves),
                  sumaAsseguradaImport(c),
                  sumaAsseguradaText(c),
                  import(capitalTotal(c)),
                  xl && c.tipus != "CSL" ? c.risc % 3 : 0,
                  xl ? import(c.limit) : QVariant(),
                  xl ? import(c.prioritat) : QVariant(),
                  flag(!c.capitals.empty())});
}

void EscripturaLot::colocacio(const Contracte& c)
{
    // A missing company gives a null country, just as nom gives a null name.
    const auto pais = [&](int companyia) {
        return companyia == Cap ? QVariant() : QVariant(m_.companyies[std::size_t(companyia)].pais);
    };
    for (const Linia& l : c.linies)
        fila(colocacio_,
             {c.codi, codi(l.reasseguradora), codi(l.intermediari), nom(l.reasseguradora),
              pais(l.reasseguradora), nom(l.intermediari), pais(l.intermediari), l.percentatge,
              l.comisioReasseguradora, opcional(l.comisioDovrel), l.comisioCedent,
              opcional(l.comisioDovrelCedent)});
}

void EscripturaLot::detalls(const Contracte& c)
{
    // Capitals are numbered from 1 in the order the contract holds them, and the number also makes
    // up the concept's text.
    for (int i = 0; i < int(c.capitals.size()); ++i) {
        const Capital& k = c.capitals[std::size_t(i)];
        fila(capitals_, {c.codi, i + 1, QString("Capital %1").arg(i + 1), flagEstat(k.fix),
                         flagEstat(false), import(k.import), k.taxa, flag(true)});
    }
    for (int clausula : c.clausules)
        fila(clausules_, {c.codi, clausula});
    // The row copies the sub-agent's code and name from the masters. Commission type 0 reads
    // "s/corretaje", and every other value reads "s/prima".
    for (const SubAgentContracte& s : c.subAgents) {
        const Numerat& sub = m_.subAgents[std::size_t(s.subAgent)];
        fila(subAgents_, {c.codi, sub.codi, sub.nom, s.tipusComisio,
                          s.tipusComisio == 0 ? "s/corretaje" : "s/prima", s.percent});
    }
}
