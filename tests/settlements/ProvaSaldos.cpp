/*
 * Builds the data that financial balances are worked out from: bordereaux with their lines,
 * settlement entries with theirs, and stored balances. creaOficinaExemple puts them together into
 * one small office with known amounts, and creaSaldo adds a stored balance for the cedent 00001.
 * Tests compare against these figures, so changing one here changes what they must expect.
 */
#include "ProvaSaldos.h"

#include <QTest>

namespace {

void creaBorderAmb(Connexio& c, int id, const QString& tipusBorder, const QString& codiDovrel,
                   double import, double retencio)
{
    // The code comes from the id, so bordereau 1 is B1. The header amounts are given by the
    // caller, not summed from the lines.
    ExecutaSQL(c,
               "INSERT INTO Borders (idBorder, CodiCedent, CodiDovrel, CodiBordero, DataBorder, "
               "TipusBorder, Tipus, CodiRam, ImportBorder, RetencioCedent, Modificable, "
               "Finalitzat) VALUES (?, '00001', ?, ?, '2024-02-01', ?, 'FQS', 'INC', ?, ?, 1, 0)",
               {id, codiDovrel, QString("B%1").arg(id), tipusBorder, import, retencio});
}

void creaLiniaBorder(Connexio& c, int idBorder, int idMED, double import, double retencio)
{
    ExecutaSQL(c,
               "INSERT INTO BordersMoviments (idBorder, idMED, ImportBorder, "
               "RetencioReasseguradora) VALUES (?, ?, ?, ?)",
               {idBorder, idMED, import, retencio});
}

void creaApunt(Connexio& c, int numero, int finalitzat)
{
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, Finalitzat) "
               "VALUES (1, ?, '2024-02-15', ?)",
               {numero, finalitzat});
}

void creaLiniaApunt(Connexio& c, int numero, int idMED, const QString& codiCia,
                    const QString& tipusCia, const QVariant& carta = {})
{
    // Each line carries 200 and 20, whatever its movement. Without a carta the letter date is
    // NULL, which marks the line as not yet stamped.
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancersDetall (CodiBanc, NumApunt, idMED, TipusCia, "
               "CodiCia, DataCartaSaldoFinancer, Import, Retencio) VALUES (1, ?, ?, ?, ?, ?, "
               "200, 20)",
               {numero, idMED, tipusCia, codiCia, carta});
}

} // namespace

void creaSaldo(Connexio& c, const RegistreSaldo& r)
{
    ExecutaSQL(c,
               "INSERT INTO SaldosFinancers (CodiCedent, CodiDovrel, Tipus, CodiRam, CodiCia, "
               "CodiCia2, DataSaldo, SaldoFinancerFinal) VALUES ('00001', ?, 'FQS', ?, ?, ?, ?, ?)",
               {r.codiDovrel, r.ram, r.codiCia, r.codiCia2, r.data, r.saldo});
}

void creaOficinaExemple(Connexio& c)
{
    ExecutaSQL(c, "INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')");
    // The contracts come before the movements that belong to them.
    creaContractes(c);
    for (int id : {1, 2, 3, 4})
        creaMoviment(c, Mov{.id = id});
    // The header agrees with its two lines below: 200 + 130 = 330 and 20 + 10 = 30. Movement 4 is
    // put on neither bordereau nor entry.
    creaBorderAmb(c, 1, "P", "", 330, 30);
    creaBorderAmb(c, 2, "S", " ", 60, 10);
    creaLiniaBorder(c, 1, 1, 200, 20);
    creaLiniaBorder(c, 1, 2, 130, 10);
    creaLiniaBorder(c, 2, 3, 50, 0);
    // Each company's entries: finalised, open, finalised and stamped.
    int numero = 0;
    // The numbering runs on across companies: the cedent 00001 gets entries 1 to 3 and the
    // reinsurer 00003 gets 4 to 6. In each group movement 1 is on the finalised entry, movement 2
    // on the open one, and movement 3 on the finalised one stamped 31 January 2024.
    for (const auto& [codi, tipus] : {std::pair{"00001", "C"}, {"00003", "R"}}) {
        creaApunt(c, ++numero, 1);
        creaLiniaApunt(c, numero, 1, codi, tipus);
        creaApunt(c, ++numero, 0);
        creaLiniaApunt(c, numero, 2, codi, tipus);
        creaApunt(c, ++numero, 1);
        creaLiniaApunt(c, numero, 3, codi, tipus, QDate(2024, 1, 31));
    }
}
