/*
 * Builds the premiums that the payment notice tests work on, and tells those tests what was
 * claimed and where each letter goes. The constructor lays down the office, then the contracts,
 * then each movement followed by its rows, and last the folders. Later steps read what earlier
 * ones stored, so their order matters.
 */
#include "ProvaAvisos.h"

#include "foundation/TipusContractes.h"

#include <QSqlQuery>

namespace {

void creaMovimentAvis(ProvaSessio& p, const QString& codi, int numero, const QDate& venciment,
                      const char* comunicacio = "P")
{
    // idMEC is the row count plus one, so it stays unique only while no movement is deleted.
    // DataInicial moves a day per number: movement 7 starts on 7 December 2006.
    p.executa("INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, DataInicial,"
              " DataVencimentPagament, TipusComunicacio) VALUES (?, ?, ?, ?, ?, ?)",
              {codi, numero, p.compta("SELECT COUNT(*) FROM MovimentsEconomics") + 1,
               QDate(2006, 12, 1).addDays(numero - 1), venciment, comunicacio});
}

void creaFilaAvis(ProvaSessio& p, int idMED, const QString& codi, int numero,
                  const QString& reasseguradora, const QString& dovrel, double import,
                  double retencio, double cobrat = 0)
{
    // Both codes are bound twice, as codes and to look up the names. An empty code matches no
    // company of the office, so its name is stored as Null.
    p.executa("INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment,"
              " CodiReasseguradora, CodiDovrel, NomReasseguradora, NomDovrel, ImportMov,"
              " RetencioCed, ImportMovCobrat) VALUES (?, ?, ?, ?, ?,"
              " (SELECT Nom FROM Companyies WHERE CodiCompanyia = ?),"
              " (SELECT Nom FROM Companyies WHERE CodiCompanyia = ?), ?, ?, ?)",
              {idMED, codi, numero, reasseguradora, dovrel, reasseguradora, dovrel, import,
               retencio, cobrat});
}

} // namespace

ProvaAvisos::ProvaAvisos(const QString& accessos)
    : ProvaSessio(accessos)
{
    // Goes first because creaFilaAvis copies the names from Companyies.
    creaOficinaDocuments(*this);
    // Has no WHERE, so it must run before the contracts below exist, or CodiSenseCedent would get
    // a cedent's name too.
    executa("UPDATE CapcaComu SET NomCedent = 'Mutua Cedente', NomDovrel = 'Productor SL'");
    creaContracte(c(), {CodiComa,
                        "CQS",
                        2024,
                        50,
                        {{"CodiCedent", "C0001"},
                         {"NomCedent", "Mutua Cedente"},
                         {"ContacteCedent", "Pep"},
                         {"CodiDovrel", " "}}});
    creaContracte(c(), {CodiSenseCedent,
                        "CXL",
                        2024,
                        60,
                        {{"CodiDovrel", "D0001"}, {"NomDovrel", "Productor SL"}}});
    const QDate enero(2007, 1, 15);
    creaMovimentAvis(*this, CodiDocs, 1, enero);
    creaFilaAvis(*this, 11, CodiDocs, 1, "R0001", "", 1000, 100);
    creaFilaAvis(*this, 12, CodiDocs, 1, "", "B0001", 500, 50, 100);
    creaFilaAvis(*this, 13, CodiDocs, 1, "R0003", "", 200, 20);
    creaMovimentAvis(*this, CodiDocs, 2, enero);
    // Naming no contract is enough here, as only CodiDocs has a movement 2.
    executa("UPDATE MovimentsEconomics SET DataReclamacio = '2006-12-20' WHERE NumMoviment = 2");
    creaMovimentAvis(*this, CodiDocs, 3, enero, "N");
    creaMovimentAvis(*this, CodiDocs, 4, QDate(2007, 2, 1));
    creaMovimentAvis(*this, CodiDocs, 5, QDate(2007, 1, 31));
    // Gives movements 2 to 4 an uncollected row each (ids 22 to 24), so a lack of rows is not what
    // keeps them off the list.
    for (int numero = 2; numero <= 4; ++numero)
        creaFilaAvis(*this, 20 + numero, CodiDocs, numero, "R0001", "", 100, 0);
    // Collected 100 of 100 with nothing withheld. The movement is due on 31 January, so the date
    // does not exclude it.
    creaFilaAvis(*this, 25, CodiDocs, 5, "R0001", "", 100, 0, 100);
    // Due on the first day of January, as CodiSenseCedent's is on the last, to cover both ends of
    // the month.
    creaMovimentAvis(*this, CodiComa, 1, QDate(2007, 1, 1));
    executa("UPDATE MovimentsEconomics SET Anulat = 1, Observacions = ? WHERE Codi = ?",
            {"Regularización \"anual\"\r\nsegunda línea", CodiComa});
    creaFilaAvis(*this, 31, CodiComa, 1, "R0002", "", 300, 30);
    creaMovimentAvis(*this, CodiSenseCedent, 7, QDate(2007, 1, 31));
    creaFilaAvis(*this, 41, CodiSenseCedent, 7, "R0001", "", 400, 0);
    plantillesDelPrograma(*this, docs);
    // carta() spells out this same folder, so the two must change together.
    sessio.config.DocCartaPagamentCedent = "Avisos/";
}

QStringList ProvaAvisos::reclamats()
{
    QStringList out;
    QSqlQuery q =
        ConsultaProva(c(),
                      "SELECT Codi, NumMoviment, DataReclamacio FROM MovimentsEconomics"
                      " WHERE DataReclamacio IS NOT NULL AND NOT (Codi = ? AND NumMoviment = 2)"
                      " ORDER BY Codi, NumMoviment",
                      {CodiDocs});
    while (q.next())
        out << q.value(0).toString() + '/' + q.value(1).toString() + ' ' +
                   q.value(2).toDate().toString("dd/MM/yyyy");
    return out;
}

QString ProvaAvisos::carta(const QString& codi, int numero) const
{
    // The slashes are removed so that the code does not split into folders. The date is fixed, so
    // movement 7 ends in ".2024-06-01.7.docx".
    return docs.path() + "/Avisos/AvisoPagoPrima_" + CodiDocumentContracte(codi).remove('/') +
           ".2024-06-01." + QString::number(numero) + ".docx";
}

void ProvaAvisos::afegeixPrima(int numero, bool ambFila)
{
    creaMovimentAvis(*this, CodiDocs, numero, QDate(2007, 1, 15));
    // Adding 1000 keeps the id clear of the constructor's 11 to 41: `numero` 8 gives row 1008 of 8
    // euros.
    if (ambFila) creaFilaAvis(*this, 1000 + numero, CodiDocs, numero, "R0001", "", numero, 0);
}
