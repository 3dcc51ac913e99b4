/*
 * Writes the master tables once, with made-up details derived from each row's number or code, so
 * the same masters give the same rows. The companies go first and are flushed before their
 * contacts and bank accounts; the code tables and the remaining masters follow. The helpers add
 * their insertions to one shared deque, and escriuMestres closes by flushing every table in it,
 * collecting the counts or the first error.
 */
#include "Escriptura.h"

#include "Valors.h"

#include <deque>

namespace {

// contactes picks from these by (n + i) % size: the first contact of company 1 gets index 2,
// "Administración".
const QStringList Carrecs = {"Director técnico", "Suscriptor", "Administración", "Siniestros"};

// Pads with zeros on the left but never cuts: digits(7, 5) is "00007", while digits(123456, 5)
// keeps its six digits. Callers that need a fixed width must keep the number within it.
QString digits(int n, int width)
{
    return QString("%1").arg(n, width, 10, QChar('0'));
}

// n is the company's position counted from 1. The postcode wraps every 900 companies, so company
// 905 gets 28005, while tax number and telephone take n whole.
Result<> companyia(InsercioMassiva& cias, const Companyia& c, int n)
{
    return cias.afegeix({c.codi, lletra(c.tipus), "A" + digits(n, 8), c.nom, c.nomBreu,
                         QString("Calle Mayor %1").arg(n), digits(28000 + n % 900, 5), "Madrid",
                         "Madrid", c.pais, "91" + digits(n, 7),
                         QString("info%1@example.com").arg(c.codi), "400" + digits(n, 5)});
}

// Contacts and accounts follow from the company's number alone: they take
// nothing from the draw, so that adding one never changes the office.
void contactes(InsercioMassiva& contactes, InsercioMassiva& bancs, const Companyia& c, int n)
{
    // Gives one to three contacts: company 3 has one, company 1 two, company 2 three. As i stays
    // below 10, n * 10 + i differs for every contact: company 12, contact 2 gets telephone
    // 910000122. The first contact alone is flagged.
    for (int i = 1; i <= 1 + n % 3; ++i)
        if (!contactes.afegeix({c.codi, i, QString("Contacto %1 de %2").arg(i).arg(c.nomBreu),
                                "Reaseguro", Carrecs[(n + i) % Carrecs.size()],
                                QString("contacto%1.%2@example.com").arg(i).arg(c.codi),
                                "91" + digits(n * 10 + i, 7), flagEstat(i == 1)}))
            break;
    // Companies with an even number have one account, those with an odd number two, the second in
    // US. The first is the default. The bank, branch and account parts are padded so that the IBAN
    // comes to 24 characters while the numbers fit their widths.
    for (int i = 1; i <= 1 + n % 2; ++i)
        if (!bancs.afegeix(
                {c.codi, i, QString("Banco %1").arg(i), digits(2100 + i, 4), digits(n % 10000, 4),
                 digits(n % 100, 2), digits(n * 10 + i, 10),
                 "ES00" + digits(2100 + i, 4) + digits(n % 10000, 4) + digits(n * 10 + i, 12),
                 "CAIXESBBXXX", c.nom.left(50), i == 1 ? "EU" : "US", flagEstat(i == 1)}))
            break;
}

// The companies are written whole before the rows that refer to them.
bool companyies(Connexio& c, const Mestres& m, std::deque<InsercioMassiva>& out)
{
    auto& cias = out.emplace_back(c, "Companyies",
                                  QStringList{"CodiCompanyia", "TipusCia", "NIF", "Nom", "NomBreu",
                                              "Adreca", "CP", "Poblacio", "Provincia", "Pais",
                                              "Telefon", "email", "CompteComptable"});
    // A refused row ends the loop at once; the flush below decides whether the rest may go on.
    for (int i = 0; i < int(m.companyies.size()); ++i)
        if (!companyia(cias, m.companyies[std::size_t(i)], i + 1)) break;
    // Flushes before any contact or account is added. On false, escriuMestres skips codis and
    // altres and goes straight to its closing loop, where the error text is read.
    if (!cias.buida()) return false;
    auto& cont =
        out.emplace_back(c, "ContactesCompanyies",
                         QStringList{"CodiCompanyia", "NumContacte", "NomContacte", "Departament",
                                     "Carrec", "email", "Telefon", "EnviamentDocumentacio"});
    auto& bancs = out.emplace_back(c, "CompanyiesBancs",
                                   QStringList{"CodiCompanyia", "NumBanc", "NomBanc", "CodBanc",
                                               "CodAgencia", "DC", "Compte", "IBAN", "SwiftCode",
                                               "Titular", "CodiMoneda", "BancDefecte"});
    // Uses the same numbering from 1 as the loop above, so a company's contacts and accounts are
    // derived from the number its own row was built with.
    for (int i = 0; i < int(m.companyies.size()); ++i)
        contactes(cont, bancs, m.companyies[std::size_t(i)], i + 1);
    return true;
}

void codis(Connexio& c, const Mestres& m, std::deque<InsercioMassiva>& out)
{
    // Each table has its own loop, so a refused row ends that table's loop and the next table is
    // still filled.
    auto& origens = out.emplace_back(c, "Origen", QStringList{"Codi", "NomOrigen"});
    for (const Codificat& o : m.origens)
        if (!origens.afegeix({o.codi, o.nom})) break;
    auto& rams = out.emplace_back(c, "Rams", QStringList{"CodiRam", "NomRam", "NomRamAngles"});
    for (const Codificat& r : m.rams)
        if (!rams.afegeix({r.codi, r.nom, r.nom})) break;
    // The template holds the euro already.
    auto& monedes = out.emplace_back(c, "Monedes", QStringList{"CodiMoneda", "NomMoneda"});
    // For the euro the && stops at its left side, so the row is skipped without ending the loop.
    for (const Codificat& mo : m.monedes)
        if (mo.codi != "EU" && !monedes.afegeix({mo.codi, mo.nom})) break;
    auto& gestors = out.emplace_back(c, "Gestors", QStringList{"Codi", "Nom", "CodiUsuari"});
    // The manager with code 1 is tied to the ADMIN user; the others have no user.
    for (const Numerat& g : m.gestors)
        if (!gestors.afegeix({g.codi, g.nom, g.codi == 1 ? QVariant("ADMIN") : QVariant()})) break;
    auto& tipus = out.emplace_back(c, "TipusMovimentsEconomics",
                                   QStringList{"CodiTipus", "Descripcio", "Corretatge",
                                               "CanviSigne", "EsLiquida", "TipusBorder",
                                               "TipusComunicacio", "TipusAcumulacio"});
    for (const TipusMoviment& t : m.tipusMoviments)
        if (!tipus.afegeix({t.codi, t.descripcio, flag(t.corretatge), flag(t.canviSigne),
                            flag(t.esLiquida), lletra(t.tipusBorder), lletra(t.tipusComunicacio),
                            lletra(t.tipusAcumulacio)}))
            break;
}

void altres(Connexio& c, const Mestres& m, std::deque<InsercioMassiva>& out)
{
    auto& subs = out.emplace_back(
        c, "SubAgents",
        QStringList{"CodiSubAgent", "NIF", "NomSubAgent", "NomBreu", "Poblacio", "Pais", "IRPF"});
    for (const Numerat& s : m.subAgents)
        if (!subs.afegeix({s.codi, "B" + digits(s.codi, 8), s.nom + " S.L.", s.nom, "Madrid",
                           "España", 15.0}))
            break;
    auto& clausules =
        out.emplace_back(c, "Clausules", QStringList{"CodiClausula", "Descripcio", "Texte"});
    // Clauses have no record in the masters, just a count, and are numbered from 1. detalls writes
    // a contract's clause numbers as they stand, so they must lie between 1 and this count to find
    // their row.
    for (int i = 1; i <= m.clausules; ++i)
        if (!clausules.afegeix({i, QString("Cláusula %1").arg(i),
                                QString("Texto de la cláusula número %1.").arg(i)}))
            break;
    auto& bancs =
        out.emplace_back(c, "Bancs",
                         QStringList{"Codi", "Nom", "CodBanc", "CodAgencia", "DC", "Compte", "IBAN",
                                     "NomBanc", "Titular", "CompteComptable"});
    for (const Numerat& b : m.bancs)
        if (!bancs.afegeix({b.codi, b.nom, "0049", digits(b.codi, 4), "00", digits(b.codi, 10),
                            "ES0000490000" + digits(b.codi, 12), "Banco Central", "Dovrel",
                            "572" + digits(b.codi, 5)}))
            break;
}

} // namespace

bool escriuMestres(Connexio& c, const Mestres& m, Recompte& files, QString* error)
{
    // A deque keeps the tables where they are while more are added.
    std::deque<InsercioMassiva> taules;
    // A false here means the companies did not go in whole, so no further tables are added.
    if (companyies(c, m, taules)) {
        codis(c, m, taules);
        altres(c, m, taules);
    }
    // Sends what each insertion still holds, in the order the tables were added. The counts are
    // added table by table, so after a failure the map keeps those of the tables before it. The
    // error pointer is written without a test and must not be null.
    for (InsercioMassiva& t : taules) {
        if (Result<> escrit = t.buida(); !escrit) {
            *error = escrit.failure().message();
            return false;
        }
        files[t.taula()] += t.files();
    }
    return true;
}
