/*
 * Fills a test database with contracts, placement lines and economic movements. The constructor
 * writes the contracts, and the two functions add rows under a contract's code. A write that fails
 * stops the whole test program with the database's message, so that no test goes on with rows
 * missing.
 */
#include "ProvaResum.h"

#include "db/Connexio.h"

#include <QTest>

ProvaResum::ProvaResum()
{
    for (const char* codi : {"C1", "C2"})
        if (const Result<> r =
                c().escriu("INSERT INTO CapcaComu (Codi, Tipus) VALUES (?, 'FQS')", {codi});
            !r)
            qFatal("%s", qPrintable(r.failure().message()));
}

namespace {

// Turns an empty text into a Null, so that a test can ask for a movement without a type by leaving
// the text empty.
QVariant nullSiBuit(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

void afegeixLinies(Connexio& c, const QString& codi, const LiniesProva& linies)
{
    int n = 0;
    for (const LiniaProva& l : linies) {
        // The line's position gives the reinsurer's code: 00001, 00002 and so on. The count starts
        // again at each call, so a contract's lines belong in one call.
        const QString reasseguradora = QString::number(++n).rightJustified(5, '0');
        if (const Result<> r = c.escriu(
                "INSERT INTO ColocacioComu (Codi, CodiReasseguradora, Percentatge, "
                "ComisioReasseguradora, ComisioDovrel, ComisioCedent, "
                "ComisioDovrelCedent, NomReasseguradora, NomDovrel) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {codi, reasseguradora, l.percentatge, l.comisioReasseguradora, l.comisioDovrel,
                 l.comisioCedent, l.comisioDovrelCedent, l.nomReasseguradora, l.nomDovrel});
            !r)
            qFatal("%s", qPrintable(r.failure().message()));
    }
}

void afegeixMoviments(Connexio& c, const MovimentsProva& moviments)
{
    for (const MovimentProva& m : moviments) {
        // One above the highest idMEC of all contracts; in an empty table the maximum is Null,
        // COALESCE makes it 0 and the first number is 1. NumMoviment gets the same number.
        const int n =
            ValorProva(c, "SELECT COALESCE(MAX(idMEC), 0) + 1 FROM MovimentsEconomics").toInt();
        if (const Result<> r =
                c.escriu("INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, "
                         "TipusAcumulacio, ImportTotal, CanviSigne, ImportTotalSuma, "
                         "SumaAssegurada, SumaAsseguradaSuma, Anulat, TipusComunicacio, Pagat, "
                         "DataInicial) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {m.codi, n, n, nullSiBuit(m.acumulacio), m.import.variant(), m.canviSigne,
                          m.importTotalSuma, m.sumaAssegurada.variant(), m.sumaAsseguradaSuma,
                          m.anulat, nullSiBuit(m.comunicacio), m.pagat, m.inicial});
            !r)
            qFatal("%s", qPrintable(r.failure().message()));
    }
}
