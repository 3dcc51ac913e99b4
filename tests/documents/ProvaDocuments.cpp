/*
 * Fills a test database with a small office and one contract, and turns the resulting documents
 * into strings that tests can compare. creaOficinaDocuments comes before creaColocacioDocuments,
 * which adds lines under the same CodiDocs and its companies. plantillesDelPrograma then sets
 * where the session finds templates and files documents.
 */
#include "ProvaDocuments.h"

#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"

#include <QFile>

void creaOficinaDocuments(ProvaSessio& p)
{
    p.executa("INSERT INTO Rams (CodiRam, NomRam, NomRamAngles) VALUES ('IN', 'Incendios', "
              "'Fire')");
    // The short names hold characters that the documents replace one by one with a hyphen: 'Re
    // Á&B.' is expected as "Re---B-" and 'B1 Ltd' as "B1-Ltd".
    p.executa(
        "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, Adreca, CP, "
        "Poblacio, Provincia, Pais) VALUES "
        "('C0001', 'C', 'Mutua Cedente', 'MUTUA', 'Mayor 1', '28001', 'Madrid', 'Madrid', "
        "'España'), "
        "('D0001', 'D', 'Productor SL', 'PROD', 'Quai 2', '75002', 'Paris', NULL, 'Francia'), "
        "('R0001', 'R', 'Reaseguros Uno', 'Re Á&B.', NULL, NULL, NULL, NULL, NULL), "
        "('R0002', 'R', 'Reaseguros Dos', 'R2', NULL, NULL, NULL, NULL, NULL), "
        "('R0003', 'R', 'Reaseguros Tres', 'R3', NULL, NULL, NULL, NULL, NULL), "
        "('B0001', 'B', 'Broker Uno', 'B1 Ltd', NULL, NULL, NULL, NULL, NULL), "
        "('B0002', 'B', 'Broker Dos', 'B2', NULL, NULL, NULL, NULL, NULL)");
    // Juan is the contact the contract names; Marie is the one flagged for documentation. Her
    // address differs from the company's 'Quai 2', so a test can tell which one was used.
    p.executa("INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte, Adreca, "
              "CP, Poblacio, Provincia, EnviamentDocumentacio) VALUES "
              "('D0001', 1, 'Juan', 'Otra 3', '1', 'Lyon', NULL, 0), "
              "('D0001', 2, 'Marie', 'Rue 1', '75001', 'Paris', 'IdF', 1)");
    // The insured's quotes and line break check that both survive the merge: the break stays
    // "\r\n" in the merge data and reads "\n" in the document's paragraphs.
    creaContracte(p.c(), {CodiDocs,
                          "FQS",
                          2024,
                          42,
                          {{"CodiRam", "IN"},
                           {"NomRam", "Incendios"},
                           {"CodiCedent", "C0001"},
                           {"ContacteCedent", "Pep"},
                           {"CodiDovrel", "D0001"},
                           {"ContacteDovrel", "Juan"},
                           {"Assegurat", "Hotel \"Sol\", S.A.\r\nPlaya"},
                           {"DataEfecte", QDate(2007, 1, 1)},
                           {"HoraEfecte", "00:00"},
                           {"DataVenciment", QDate(2007, 12, 31)},
                           {"HoraVenciment", "24:00"},
                           {"ClausulaPagament", 30},
                           {"Ordre", 50},
                           {"PrimaTotal", 100000},
                           {"FacultatiuObligatori", QVariant()}}});
}

void creaColocacioDocuments(ProvaSessio& p)
{
    // One line is direct with blank observations, one goes through an intermediary and one is
    // direct without a reference. On the second, 10 and 2.5 add up to the "12,5000%" expected. The
    // shares, 20 + 20 + 10, make the contract's Ordre of 50.
    p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, "
              "PaisReasseguradora, PaisDovrel, ComisioReasseguradora, ComisioDovrel, "
              "ReferenciaReasseguradora, ReferenciaDovrel, Percentatge, Observacions) VALUES "
              "(?, 'R0001', '', 'Alemania', NULL, 10, NULL, 'REF-1', NULL, 20, '  '), "
              "(?, 'R0002', 'B0001', 'Suiza', 'Reino Unido', 10, 2.5, 'RE-2', 'BRK-9', 20, ?), "
              "(?, 'R0003', '', 'Francia', NULL, 12, NULL, NULL, NULL, 10, NULL)",
              {CodiDocs, CodiDocs, "Sujeto a \"inspección\"\r\nprevia", CodiDocs});
}

void plantillesDelPrograma(ProvaSessio& p, const QTemporaryDir& docs)
{
    p.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
    // The folder is deleted along with `docs`, which must therefore outlive the making and reading
    // of the documents.
    p.sessio.config.DocBase = docs.path() + '/';
}

QStringList valorsDe(const MergeData& d, int fila, const QStringList& esperats)
{
    QStringList valors;
    for (const QString& esperat : esperats) {
        // Only the name before the first "=" is taken from the expected text; the value comes from
        // the record. Comparing both lists then shows the field beside a wrong value.
        const QString camp = esperat.section('=', 0, 0);
        valors.append(camp + '=' + d.value(fila, d.fieldIndex(camp)));
    }
    return valors;
}

QStringList CampsRegistres(const MergeData& d, const QStringList& camps)
{
    QStringList files;
    for (int fila = 0; fila < d.rows.size(); ++fila) {
        QStringList valors;
        for (const QString& camp : camps)
            valors << d.value(fila, d.fieldIndex(camp));
        // Empty values keep their place, so three fields with a blank middle one give "R3||S".
        files << valors.join('|');
    }
    return files;
}

QString TextDocx(const QString& cami)
{
    // Paragraphs are joined by "|", so a test can look for two neighbours as "a|b".
    return fixtures::paragraphs(fixtures::part(cami, "word/document.xml")).join('|');
}
