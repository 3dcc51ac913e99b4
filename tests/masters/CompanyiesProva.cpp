/*
 * Prepares what the company tests share: a session with the change history loaded, and companies,
 * contacts and accounts inserted directly, without passing through the program's own checks. The
 * fixed values matter, since tests compare boxes and messages with them.
 */
#include "CompanyiesProva.h"

#include "BaseDadesProva.h"
#include "db/Connexio.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"

#include <QTest>

ServeisCies::ServeisCies(BaseDadesProva& db, const QString& accessos)
    : Serveis(db, accessos)
{
    // The base class is built first, so the session already exists when the history is loaded into
    // it.
    CarregaHistoricProva(sessio);
}

// The email is derived from the code, and both ledger accounts have eight digits.
void creaCompanyia(Connexio& c, const QString& codi, const QString& tipus)
{
    ExecutaSQL(c,
               "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, Pais,"
               " email, Telefon, Adreca, CompteComptable, CompteComptableCorretatge)"
               " VALUES (?, ?, ?, ?, 'España', ?, '910000000', 'Calle Mayor 1',"
               " '40000001', '41000001')",
               {codi, tipus, "Compañía " + codi, "CIA " + codi, codi + "@example.com"});
}

void creaContacte(Connexio& c, const QString& codi, int numero, const QString& nom)
{
    ExecutaSQL(c,
               "INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte)"
               " VALUES (?, ?, ?)",
               {codi, numero, nom});
}

// The currency is EU for every account, and the main mark is stored as 1 or 0.
void creaCompte(Connexio& c, const QString& codi, int numero, bool principal)
{
    ExecutaSQL(c,
               "INSERT INTO CompanyiesBancs (CodiCompanyia, NumBanc, NomBanc, CodiMoneda,"
               " BancDefecte) VALUES (?, ?, ?, 'EU', ?)",
               {codi, numero, QString("Banco %1").arg(numero), principal ? 1 : 0});
}

qint64 compta(Connexio& c, const QString& sql, const QVariantList& valors)
{
    return EnterProva(c, sql, valors);
}

void escriuCamp(QWidget& w, int index, const QString& text)
{
    escriuA(w, QString("txtFields_%1").arg(index), text);
}
