/*
 * Fills a fresh database with companies, branches, movement types, two contracts and four
 * movements, then points the session at it. The rows are written through the fixture's own
 * connection, while the session gets a second one to the same database. Tests rely on the exact
 * codes, dates and amounts, so a change here shifts their expected rows.
 */
#include "ProvaExportacio.h"

#include <QTest>

namespace {

// One movement with its single breakdown row. The initialisers in `linies` go by position, so the
// field order matters; `dovrel` is written to the movement and `dovrelRI` to the breakdown.
struct Linia {
    int id;
    QString contracte;
    QDate inici;
    QString tipus, referencia, dovrel, reasseguradora, dovrelRI;
    int liquidacio, anulat;
    double importBorder;
};

} // namespace

ProvaExportacio::ProvaExportacio()
{
    const QString companyia =
        "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nombreu) VALUES (?, ?, ?)";
    // The first element is spelled std::pair so that the type of the list can be deduced; the
    // plain braces after it convert to that type.
    for (const auto& [codi, tipus] :
         {std::pair{"00001", "C"}, {"00002", "D"}, {"00003", "R"}, {"00004", "B"}, {"00009", "A"}})
        ExecutaSQL(c(), companyia, {codi, tipus, QString("Cia %1").arg(codi)});
    ExecutaSQL(c(),
               "INSERT INTO Rams (CodiRam, NomRam) VALUES ('INC', 'Incendios'), ('VID', 'Vida')");
    ExecutaSQL(c(), "INSERT INTO TipusMovimentsEconomics (CodiTipus, Descripcio) VALUES "
                    "('PR', 'Prima'), ('SI', 'Siniestro')");
    const QString contracte = "INSERT INTO CapcaComu (Codi, Tipus, CodiRam, ClausulaPagament, "
                              "CodiCedent, NomCedent) VALUES (?, ?, ?, 30, '00001', 'Cia 00001')";
    ExecutaSQL(c(), contracte, {"MAD-01/0000001/24/01-FQS", "FQS", "INC"});
    ExecutaSQL(c(), contracte, {"BCN-02/0000002/24/01-CQS", "CQS", "VID"});
    const QString a = "MAD-01/0000001/24/01-FQS";
    const Linia linies[] = {
        {1, a, QDate(2024, 3, 1), "PR", "O'Brien", " ", "00003", " ", 0, 0, 100},
        {2, a, QDate(2024, 4, 1), "SI", "POL-2", "00002", "", "00004", 1, 0, 0},
        {3, "BCN-02/0000002/24/01-CQS", QDate(2024, 5, 1), "PR", "POL-3", " ", "00003", " ", 2, 1,
         0},
        {4, a, QDate(1979, 12, 31), "PR", "POL-4", " ", "00003", " ", 0, 0, 0},
    };
    for (const Linia& l : linies) {
        ExecutaSQL(
            c(),
            "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, DataInicial, "
            "CodiCedent, CodiDovrel, Tipus, Referencia, TipusLiquidacio, Anulat, CanviSigne, "
            "TipusComunicacio) VALUES (?, ?, ?, ?, '00001', ?, ?, ?, ?, ?, 0, 'P')",
            {l.contracte, l.id, l.id, l.inici, l.dovrel, l.tipus, l.referencia, l.liquidacio,
             l.anulat});
        ExecutaSQL(c(),
                   "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
                   "CodiReasseguradora, CodiDovrel, ImportMov, RetencioCed, RetencioRea, "
                   "ImportMovBorder, RetencioCedBorder, RetencioReaBorder) "
                   "VALUES (?, ?, ?, ?, ?, 100, 10, 15, ?, ?, ?)",
                   {l.id, l.contracte, l.id, l.reasseguradora, l.dovrelRI, l.importBorder,
                    l.importBorder / 10, l.importBorder * 0.15});
    }
    ExecutaSQL(c(), "UPDATE MovimentsEconomics SET DataSinistre = ? WHERE idMEC = 2",
               {QDate(2024, 4, 10)});
    sessio.ConnexioBD = db.altra();
    sessio.config.DocBase = docs.path() + '/';
}
