#include "CoverNoteTest.h"

#include "OfficeFixtures.h"
#include "ProvaDocuments.h"
#include "ResultProva.h"
#include "documents/CoverNote.h"
#include "documents/LayOffSheet.h"
#include "platform/office/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Grafic = QStringLiteral("word/charts/chart1.xml");
const QString LlibreGrafic = QStringLiteral("word/embeddings/Microsoft_Excel_Worksheet.xlsx");

// Three lines of 20, 50 and 30 % in key order: the intermediary B0002 alone
// (observations with a quote), R0002 through B0001 (none) and R0003 alone
// (some); the names the lines keep differ from the companies'. B0002 has no
// logo, R0002 one that is not there, R0003 one that is.
void creaCoverNote(ProvaSessio& p, const QString& logo)
{
    creaOficinaDocuments(p);
    p.executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, "
              "NomReasseguradora, NomDovrel, Percentatge, Observacions) VALUES "
              "(?, '', 'B0002', NULL, 'Broker 2 (línea)', 20, 'Sin \"cláusula\"'), "
              "(?, 'R0002', 'B0001', 'Reaseguros 2 (línea)', 'B1', 50, NULL), "
              "(?, 'R0003', '', 'Reaseguros 3 (línea)', NULL, 30, 'Sujeto a inspección')",
              {CodiDocs, CodiDocs, CodiDocs});
    p.executa("UPDATE Companyies SET Logo = ? WHERE CodiCompanyia = ?", {"", "B0002"});
    p.executa("UPDATE Companyies SET Logo = ? WHERE CodiCompanyia = ?",
              {"/no/existe/logo.png", "R0002"});
    p.executa("UPDATE Companyies SET Logo = ? WHERE CodiCompanyia = ?",
              {QString(logo).replace('/', '\\'), "R0003"});
}

// A session whose templates are the program's, or the given folder's.
struct OficinaCoverNote {
    ProvaSessio p;
    QTemporaryDir docs;
    QString logo = docs.filePath("logo.png");

    explicit OficinaCoverNote(const QString& programa = DOVREL_SOURCE_DIR)
    {
        QImage imatge(4, 4, QImage::Format_RGB32);
        imatge.fill(Qt::red);
        imatge.save(logo);
        creaCoverNote(p, logo);
        p.sessio.CamiPrograma = programa;
        p.sessio.config.DocBase = docs.filePath("out") + '/';
    }
    QString document() const { return docs.filePath("out/CoverNote_00000422401.docx"); }
    // What the user is told, errors marked.
    QStringList genera()
    {
        const DocumentsFets fets = GeneraCoverNote(p.sessio, {CodiDocs, 2024});
        QStringList texts;
        for (const Notice& n : fets.avisos)
            texts << (n.kind == Notice::Kind::Error ? "error: " : "") + n.text;
        // A document not made names its file; the run's own failure none.
        for (const DocumentFet& f : fets.fallits())
            texts << (f.fitxer.isEmpty() ? "failure: " : "error: ") + f.motiu;
        return texts;
    }
};

// The sheet "Dades" of the workbook behind the document's chart.
QList<QVariantList> dadesDelGrafic(const QString& document, const QString& carpeta)
{
    const QString cami = QDir(carpeta).filePath("llibre.xlsx");
    QFile f(cami);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(fixtures::part(document, LlibreGrafic));
    f.close();
    XlsxWorkbook llibre;
    const Result<XlsxSheet*> dades =
        llibre.open(cami) ? llibre.sheet("Dades") : Result<XlsxSheet*>(Failure(QString()));
    return dades ? (*dades)->values() : QList<QVariantList>{};
}

} // namespace

void CoverNoteTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// To the producer's documentation contact's address, under the contact the
// contract holds; per line the company (the intermediary on a line without
// reinsurer) by its short name, its share and the observations so far.
void CoverNoteTest::oneRecordPerLine()
{
    OficinaCoverNote o;
    Result<MergeData> d = DadesCoverNote(o.p.c(), CodiDocs, AvuiDocs);
    QVERIFY(d);
    QCOMPARE(d->fields.join(','),
             "DataActual,Codi,NomCedent,ContacteCedent,AdrecaCedent,CPCedent,PoblacioCedent,"
             "ProvinciaCedent,PaisCedent,Ordre,ObservacionsGlobal,NomReasseguradora,"
             "Percentatge,Darrer");
    const QStringList comuns = {"01-jun-24", CodiDocs, "Productor SL", "Juan",    "Rue 1",
                                "75001",     "Paris",  "IdF",          "Francia", "50,0000%"};
    const QString primer = "Broker Dos\r\n\r\nSin \"cláusula\"\r\n\r\n";
    const QList<QStringList> linies = {
        {primer, "B2", "20,0000%", "N"},
        {primer, "R2", "50,0000%", "N"},
        {primer + "Reaseguros Tres\r\n\r\nSujeto a inspección\r\n\r\n", "R3", "30,0000%", "S"}};
    QCOMPARE(d->rows.size(), linies.size());
    for (int i = 0; i < linies.size(); ++i)
        QCOMPARE(d->rows[i], comuns + linies[i]);
}

void CoverNoteTest::noLineOneRecord()
{
    OficinaCoverNote o;
    o.p.executa("DELETE FROM ColocacioComu");
    o.p.executa("UPDATE CapcaComu SET CodiDovrel = NULL");
    Result<MergeData> d = DadesCoverNote(o.p.c(), CodiDocs, AvuiDocs);
    QVERIFY(d);
    QCOMPARE(d->rows,
             (QList<QStringList>{{"01-jun-24", CodiDocs, "Mutua Cedente", "Pep", "Mayor 1", "28001",
                                  "Madrid", "Madrid", "España", "50,0000%", "", "", "", "S"}}));
}

// The lines by share, largest first, in "Dades" and in the series, the
// names the lines keep; only the slice whose logo file is there bears it,
// the others a colour each.
void CoverNoteTest::chartOfThePlacement()
{
    OficinaCoverNote o;
    QCOMPARE(o.genera(), QStringList{});
    QCOMPARE(dadesDelGrafic(o.document(), o.docs.path()),
             (QList<QVariantList>{{"Compañía", "Participación"},
                                  {"Reaseguros 2 (línea)", 0.5},
                                  {"Reaseguros 3 (línea)", 0.3},
                                  {"Broker 2 (línea)", 0.2}}));
    const QByteArray xml = fixtures::part(o.document(), Grafic);
    QCOMPARE(fixtures::elementTexts(xml, "c:f"),
             (QStringList{"Dades!$B$1", "Dades!$A$2:$A$4", "Dades!$B$2:$B$4"}));
    QCOMPARE(fixtures::elementTexts(xml, "c:v"),
             (QStringList{"Participación", "Reaseguros 2 (línea)", "Reaseguros 3 (línea)",
                          "Broker 2 (línea)", "0.5", "0.3", "0.2"}));
    QCOMPARE(fixtures::attributeValues(xml, "c:idx", "val"), (QStringList{"0", "0", "1", "2"}));
    // The slices without a logo in a colour each, after the series' line;
    // the labels are Spanish percentages.
    QCOMPARE(fixtures::countElements(xml, "a:noFill"), 0);
    QCOMPARE(fixtures::attributeValues(xml, "a:srgbClr", "val"),
             (QStringList{"404040", "4472C4", "A5A5A5"}));
    QCOMPARE(fixtures::countElements(xml, "a:blipFill"), 1);
    QCOMPARE(fixtures::attributeValues(xml, "c:numFmt", "formatCode"),
             QStringList{"[$-C0A]0.00\\ %"});
    const QString rid = fixtures::attributeValues(xml, "a:blip", "r:embed").value(0);
    const QByteArray rels = fixtures::part(o.document(), "word/charts/_rels/chart1.xml.rels");
    const int i = int(fixtures::attributeValues(rels, "Relationship", "Id").indexOf(rid));
    QVERIFY(i >= 0);
    const QString imatge = QDir::cleanPath(
        "word/charts/" + fixtures::attributeValues(rels, "Relationship", "Target")[i]);
    QFile logo(o.logo);
    QVERIFY(logo.open(QIODevice::ReadOnly));
    QCOMPARE(fixtures::part(o.document(), imatge), logo.readAll());
    QVERIFY(fixtures::part(o.document(), "[Content_Types].xml").contains("Extension=\"png\""));
}

void CoverNoteTest::chartUnchangedWithoutLines()
{
    OficinaCoverNote o;
    o.p.executa("DELETE FROM ColocacioComu");
    QCOMPARE(o.genera(), QStringList{});
    const QString plantilla = fixtures::templatePath("CoverNote.docx");
    QCOMPARE(fixtures::part(o.document(), Grafic), fixtures::part(plantilla, Grafic));
    QCOMPARE(fixtures::part(o.document(), LlibreGrafic), fixtures::part(plantilla, LlibreGrafic));
}

// The office's other users of a shared documents folder read the cover
// note as they read the lay-off sheet beside it: the chart drawn after the
// merge leaves it the permissions of every document.
void CoverNoteTest::readableAsTheOtherDocuments()
{
    OficinaCoverNote o;
    QCOMPARE(o.genera(), QStringList{});
    const QStringList altre = GeneraLayOffSheet(o.p.sessio, {CodiDocs, 2024}).escrits();
    QCOMPARE(altre.size(), 1);
    QCOMPARE(QFileInfo(altre[0]).path(), QFileInfo(o.document()).path());
    QCOMPARE(QFileInfo(o.document()).permissions(), QFileInfo(altre[0]).permissions());
    QCOMPARE(QDir(QFileInfo(o.document()).path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QFileInfo(o.document()).fileName(), QFileInfo(altre[0]).fileName()}));
}

void CoverNoteTest::workbookWithoutDadesLeavesNoDocument_data()
{
    QTest::addColumn<bool>("dades");
    QTest::addColumn<QString>("missatge");
    QTest::newRow("no sheet Dades") << false << "error: Traza: 3 No existe la hoja Dades";
    // A sheet that cannot be read is told as such, not as one that is missing.
    QTest::newRow("sheet Dades damaged")
        << true << "error: Traza: 3 No se puede leer la hoja Dades: XML incorrecto";
}

// The step is named, and neither the cover note nor its draft is left.
void CoverNoteTest::workbookWithoutDadesLeavesNoDocument()
{
    QFETCH(bool, dades);
    QFETCH(QString, missatge);
    QTemporaryDir programa;
    QVERIFY(QDir(programa.path()).mkpath("templates"));
    const QString fet = programa.filePath("fet.xlsx");
    const QString grafic = programa.filePath("grafic.xlsx");
    XlsxWorkbook llibre;
    if (dades) DOVREL_VERIFY_OK(llibre.addSheet("Dades"));
    DOVREL_VERIFY_OK(llibre.saveAs(fet));
    QHash<QString, QByteArray> danyades;
    if (dades) danyades.insert("xl/worksheets/sheet2.xml", "<worksheet><sheetData/></worksheet");
    QVERIFY(fixtures::copyWithParts(fet, grafic, danyades));
    QFile f(grafic);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(fixtures::copyWithParts(fixtures::templatePath("CoverNote.docx"),
                                    programa.filePath("templates/CoverNote.docx"),
                                    {{LlibreGrafic, f.readAll()}}));
    OficinaCoverNote o(programa.path());
    const QStringList dit = o.genera();
    QCOMPARE(dit.size(), 1);
    QVERIFY2(dit[0].startsWith(missatge), qPrintable(dit[0]));
    QCOMPARE(QDir(o.docs.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList{});
}
