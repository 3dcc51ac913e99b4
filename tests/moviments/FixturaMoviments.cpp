/*
 * Fills the test database with two contracts and, on request, movements with one breakdown row.
 * Contracts come first, since movements refer to their codes.
 */
#include "FixturaMoviments.h"

#include "db/Connexio.h"

namespace fixtura {

bool creaContractes(Connexio& c)
{
    const QString sql = "INSERT INTO CapcaComu (Codi, Tipus, ClausulaPagament, NomCedent, "
                        "NomDovrel, Assegurat) VALUES (?, ?, ?, ?, ?, ?)";
    // Contract B has null payment days, so nothing gives its movements a due date. The second line
    // of the first insured's name is there for listings that show one line.
    return c.escriu(sql, {ContracteA, "FQS", 30, "Cedente A", "Productor A",
                          "Asegurado A\r\nsegunda línea"}) &&
           c.escriu(sql, {ContracteB, "CQS", QVariant(), "Cedente B", QVariant(), "No se lista"});
}

int afegeix(Connexio& c, const Moviment& m)
{
    // On an empty table COALESCE turns the missing maximum into 0, so the first number is 1.
    // Numbers run across both contracts and do not restart for the second.
    const int id = int(
        ValorProva(c, "SELECT COALESCE(MAX(idMED), 0) + 1 FROM MovimentsEconomicsDesglos").toInt());
    const bool ok =
        c.escriu("INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, DataInicial, "
                 "CanviSigne, Anulat, DataReclamacio, TipusComunicacio) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {m.contracte, id, id, m.inicial, m.canviSigne, m.anulat, m.reclamacio,
                  m.tipusComunicacio}) &&
        c.escriu("INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
                 "CodiReasseguradora, ImportMov, RetencioCed, RetencioRea, ImportMovCobrat, "
                 "ImportMovPagat, RetencioCedCobrada, RetencioCedPagada, RetencioReaCobrada, "
                 "RetencioReaPagada) VALUES (?, ?, ?, '00001', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {id, m.contracte, id, m.importMov, m.retCed, m.retRea, m.movCobrat, m.movPagat,
                  m.cedCobrada, m.cedPagada, m.reaCobrada, m.reaPagada});
    return ok ? id : -1;
}

} // namespace fixtura
