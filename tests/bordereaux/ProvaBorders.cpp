#include "ProvaBorders.h"

#include "foundation/Historic.h"
#include "foundation/Registres.h"

#include <QTest>

ProvaBorders::ProvaBorders(const QString& accessos)
    : ProvaSessio(accessos)
{
    const QString companyia = "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, "
                              "Pais) VALUES (?, ?, ?, ?, 'España')";
    executa(companyia, {"00001", "C", "Cedente SA", "CEDENTE"});
    executa(companyia, {"00002", "D", "Productor SL", "PRODUCTOR"});
    executa(companyia, {"00003", "R", "Reaseguros AG", "REASEG"});
    executa("INSERT INTO Rams (CodiRam, NomRam) VALUES ('INC', 'Incendios')");
}

void creaBorder(Connexio& c, const Border& b)
{
    ExecutaSQL(c,
               "INSERT INTO Borders (idBorder, CodiCedent, NomCedent, CodiDovrel, NomDovrel, "
               "CodiBordero, DataBorder, TipusBorder, Tipus, CodiRam, ClausulaPagament, "
               "Modificable, Finalitzat) VALUES (?, '00001', 'CEDENTE', '', ' ', ?, ?, 'P', "
               "'FQS', 'INC', 0, ?, ?)",
               {b.id, b.codi, b.data.isValid() ? QVariant(b.data) : QVariant(), b.modificable,
                b.finalitzat});
}

void creaLinia(Connexio& c, int idBorder, int idMED)
{
    const QString contracte = "MAD-01/0000001/24/01-FQS";
    if (ValorEnterSQL(c, "SELECT count(*) FROM CapcaComu WHERE Codi = ?", {contracte}) == 0)
        ExecutaSQL(c, "INSERT INTO CapcaComu (Codi, Tipus, CodiCedent) VALUES (?, 'FQS', '00001')",
                   {contracte});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel) "
               "VALUES (?, ?, ?, '00001', ' ')",
               {contracte, idMED, idMED});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
               "CodiReasseguradora, CodiDovrel, ImportMov) VALUES (?, ?, ?, '00003', ' ', 100)",
               {idMED, contracte, idMED});
    ExecutaSQL(c, "INSERT INTO BordersMoviments (idBorder, idMED, Verificat) VALUES (?, ?, 0)",
               {idBorder, idMED});
}

QString ids(Connexio& c, const QString& sql, const QVariantList& valors)
{
    QStringList out;
    for (QSqlQuery q = c.executa(sql, valors); q.next();)
        out << q.value(0).toString();
    return out.join(',');
}

void creaContractes(Connexio& c)
{
    for (const QString& codi : {Contracte, ContracteCurt})
        ExecutaSQL(c,
                   "INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent) VALUES (?, 'FQS', "
                   "'INC', '00001')",
                   {codi});
    ExecutaSQL(c, "INSERT INTO Rams (CodiRam, NomRam) VALUES ('VID', 'Vida')");
    ExecutaSQL(c, "INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent) VALUES "
                  "('MAD-01/0000003/24/01-FQS', 'FQS', 'VID', '00001')");
}

void creaMoviment(Connexio& c, const Mov& m)
{
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel, "
               "TipusBorder, CanviSigne, Anulat, DataInicial, ImportTotal, Concepte) VALUES "
               "(?, ?, ?, '00001', ?, ?, ?, ?, ?, 5000, 'Prima')",
               {m.codi, m.id, m.id, m.dovrel, m.tipusBorder, m.canviSigne, m.anulat, m.inici});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
               "CodiReasseguradora, CodiDovrel, ImportMov, RetencioCed, RetencioRea, "
               "ImportMovBorder, RetencioCedBorder, RetencioReaBorder) "
               "VALUES (?, ?, ?, '00003', ?, ?, ?, ?, ?, 0, 0)",
               {m.id, m.codi, m.id, m.dovrel, m.importMov, m.retencioCed, m.retencioRea, m.posat});
}
