/*
 * Merges Word templates with records, then opens the written .docx and compares its parts, chiefly
 * the paragraphs of the main document. letters() supplies the records for the letter tests; others
 * build a template with makeDocx() or swap parts of a sample with copyWithParts(). A merge repeats
 * the whole document, a section per record, unless the template has the Registres bookmark: then
 * just the marked table rows repeat. MergeResult is checked before the output is read, since a
 * failed merge leaves no file. init() gives each run its own folder, so no test sees the files of
 * another.
 */
#include "DocxMergeTest.h"

#include "OfficeFixtures.h"
#include "ResultProva.h"
#include "platform/office/DocxMerge.h"
#include "platform/office/MergeDataFile.h"
#include "platform/office/MergeSortOrder.h"
#include "platform/office/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using namespace fixtures;

namespace {

const QString kDocument = "word/document.xml";
const QString kHeader = "word/header1.xml";
// The paragraphs of record n start at n * 18 in the merged document, so the Code paragraph of the
// third letter is 2 * 18 + 8 = 44. Adding or removing a paragraph in the sample letter means
// changing this number and the positions below.
constexpr int kParagraphsPerLetter = 18;

// Paragraphs of the sample letter that hold fields.
enum Paragraph {
    // Positions count from 0 at the first paragraph of a letter and include the paragraphs inside
    // tables, as paragraphs() lists both.
    Place = 0,
    Cedent = 1,
    Address = 2,
    Town = 3,
    Code = 8,
    Insured = 10,
    Premium = 12,
    Remarks = 15,
};

// Tests reach values by their position in this list: rows[n][0] is Codi, [2] is NomCedent, [3] is
// Dirección. Moving a name means moving the values in letters() and those indexes too.
const QStringList kLetterFields{"Codi",     "DataActual", "NomCedent",  "Dirección",
                                "Població", "Assegurat",  "PrimaTotal", "Observacions"};

// The records are out of order on purpose: codes run 125, 123, 124 and towns Tarragona, Girona,
// Lleida, so neither an ascending nor a descending sort by town leaves them as given. DataActual
// is the same in all three, which makes a tie for the sort tests. The first record carries the
// awkward characters: quotes, angle brackets, an ampersand, accents and a line break.
MergeData letters()
{
    return {kLetterFields,
            {{"0000125/24/01", "05-mar-24", R"(Reaseguros "La Previsora", S.A.)",
              "Calle Mayor, 1 <bajo>", "Tarragona", "Àlex & Cía", "1.250,00 €",
              "Primera línea\r\nSegunda línea"},
             {"0000123/24/01", "05-mar-24", "Mutua Girona", "Plaça Catalunya, 3", "Girona",
              "Hotel Sol", "900,00 €", ""},
             {"0000124/24/01", "05-mar-24", "Seguros Lleida", "Rambla, 7", "Lleida", "Hotel Sol",
              "1.000,00 €", "Sin observaciones"}}};
}

QString letterTemplate()
{
    return templatePath("CartaMostra.docx");
}

// The instruction goes into an XML attribute, so its quotes must be escaped: \b "Sr. " is stored
// with &quot; on both sides. «x» stands for the old result of the field, which must not survive
// the merge.
QString fldSimple(const QString& instruction)
{
    return QString(R"(<w:fldSimple w:instr="%1"><w:r><w:t>«x»</w:t></w:r></w:fldSimple>)")
        .arg(instruction.toHtmlEscaped());
}

// Builds a docProps/custom.xml whose single property, OrdreCombinacio, holds the sort order. The
// order is put in as it is, so it must be text that needs no XML escaping.
QByteArray customProperty(const QString& order)
{
    return QString(
               R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties" )"
               R"(xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
               R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="2" name="OrdreCombinacio">)"
               R"(<vt:lpwstr>%1</vt:lpwstr></property></Properties>)")
        .arg(order)
        .toUtf8();
}

// Builds a word/settings.xml with the query where Word keeps it for a mail merge. The query stands
// in an attribute, hence the escaping.
QByteArray mergeSettings(const QString& query)
{
    return QString(
               R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
               R"(<w:mailMerge><w:mainDocumentType w:val="formLetters"/>)"
               R"(<w:query w:val="%1"/></w:mailMerge></w:settings>)")
        .arg(query.toHtmlEscaped())
        .toUtf8();
}

} // namespace

// Qt Test calls init() before each test function and again before each data row. Assigning the new
// folder destroys the previous QTemporaryDir, which removes the old folder with its files.
void DocxMergeTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
}

// Hidden files are listed too, so that a temporary file with a leading dot would also show.
// Subfolders are not searched.
QStringList DocxMergeTest::leftoverFiles() const
{
    return QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden);
}

// The sample letter is merged without a sort order, so letter n of the output must hold record n
// of the data.
void DocxMergeTest::mergesOneSectionPerRecord()
{
    const MergeData data = letters();
    const MergeResult result = DocxMerge(letterTemplate()).merge(data, path("cartes.docx"));
    QCOMPARE(result.status, MergeStatus::Merged);
    QVERIFY(result.unknownFields.isEmpty());

    const QByteArray xml = part(path("cartes.docx"), kDocument);
    QCOMPARE(countElements(xml, "w:sectPr"), 3);
    // Both ways of writing a field are counted, the simple element and the begin/separate/end
    // characters; either one left over would be a live field in the finished letter.
    QCOMPARE(countElements(xml, "w:fldSimple") + countElements(xml, "w:fldChar"), 0);
    QVERIFY(!xml.contains("MERGEFIELD"));
    const QStringList texts = paragraphs(xml);
    QCOMPARE(texts.size(), 3 * kParagraphsPerLetter);
    for (int row = 0; row < 3; ++row) {
        const int first = row * kParagraphsPerLetter;
        // The town is not compared here because its field has an Upper switch and would not equal
        // the value in the data.
        QCOMPARE(texts.at(first + Cedent), data.rows[row][2]);
        QCOMPARE(texts.at(first + Address), data.rows[row][3]);
        QCOMPARE(texts.at(first + Code), data.rows[row][0]);
    }
}

// Each row points at one paragraph of the sample letter, whose field is written in a different
// form, and gives the text the first record must produce there.
void DocxMergeTest::fillsEveryFieldForm_data()
{
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<QString>("expected");
    QTest::newRow("simple field after text") << int(Place) << "Madrid, 05-mar-24";
    QTest::newRow("quotes and commas") << int(Cedent) << R"(Reaseguros "La Previsora", S.A.)";
    QTest::newRow("accented name, markup in value") << int(Address) << "Calle Mayor, 1 <bajo>";
    QTest::newRow("instruction split over runs, \\* Upper") << int(Town) << "TARRAGONA";
    QTest::newRow("long form in a table, ampersand") << int(Insured) << "Àlex & Cía";
    // The field has a number picture, but the value is already formatted text and must come
    // through unchanged rather than be parsed and formatted again.
    QTest::newRow("number picture left to the data") << int(Premium) << "1.250,00 €";
    // The \r\n in the value becomes a single line break, which paragraphs() reports as \n.
    QTest::newRow("line break") << int(Remarks) << "Primera línea\nSegunda línea";
}

void DocxMergeTest::fillsEveryFieldForm()
{
    QFETCH(int, paragraph);
    QFETCH(QString, expected);
    MergeData data = letters();
    // With one record left, a position in the letter is also the position in the whole output, so
    // no offset is needed.
    data.rows.resize(1);
    QCOMPARE(DocxMerge(letterTemplate()).merge(data, path("carta.docx")).status,
             MergeStatus::Merged);
    // value() gives an empty string when the paragraph is absent, so a short document fails the
    // comparison instead of stopping on an index out of range.
    QCOMPARE(paragraphs(part(path("carta.docx"), kDocument)).value(paragraph), expected);
}

void DocxMergeTest::keepsTheRestOfTheTemplate()
{
    QCOMPARE(DocxMerge(letterTemplate()).merge(letters(), path("cartes.docx")).status,
             MergeStatus::Merged);
    const QString merged = path("cartes.docx");
    // Merging neither adds nor drops a part: the package lists the same names as the template.
    QCOMPARE(partNames(merged), partNames(letterTemplate()));
    // These parts must come out byte for byte. That holds for the settings of the sample letter;
    // settings with a mail merge block are changed, as sortsRecordsAsTheTemplateSays() checks.
    for (const char* name : {"word/styles.xml", "word/_rels/document.xml.rels",
                             "[Content_Types].xml", "word/settings.xml"})
        QCOMPARE(part(merged, name), part(letterTemplate(), name));
    // The header is one part shared by the three letters, so it can hold the values of one record
    // only: the first, 0000125/24/01.
    QCOMPARE(paragraphs(part(merged, kHeader)),
             QStringList{"KELTO REASEGUROS · Ref. 0000125/24/01"});
    // The letter has one table, so three records give three.
    QCOMPARE(countElements(part(merged, kDocument), "w:tbl"), 3);
}

// The towns are expected in capitals because they are read back from the merged letters, where the
// field applies its Upper switch.
void DocxMergeTest::sortsRecordsAsTheTemplateSays_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("towns");
    const QStringList asGiven{"TARRAGONA", "GIRONA", "LLEIDA"};
    QTest::newRow("no order") << ""
                              << "" << asGiven;
    QTest::newRow("property, ascending") << "Població"
                                         << "" << QStringList{"GIRONA", "LLEIDA", "TARRAGONA"};
    QTest::newRow("property, descending") << "Població DESC"
                                          << "" << QStringList{"TARRAGONA", "LLEIDA", "GIRONA"};
    // DataActual is equal in the three records, so the second field decides: Població descending
    // gives Tarragona, Lleida, Girona.
    QTest::newRow("property, tie on the first field")
        << "DataActual, Població DESC"
        << "" << QStringList{"TARRAGONA", "LLEIDA", "GIRONA"};
    // The keyword is matched whatever its case, and the field name is taken from between
    // backquotes.
    QTest::newRow("Word query, lower case clause")
        << ""
        << "SELECT * FROM `dades.txt` order by `Població` desc"
        << QStringList{"TARRAGONA", "LLEIDA", "GIRONA"};
    QTest::newRow("query without order") << ""
                                         << "SELECT * FROM `dades.txt`" << asGiven;
    // The two sources disagree here. The ascending result shows that the property wins and the
    // query is not applied after it.
    QTest::newRow("property before query") << "Població"
                                           << "SELECT * FROM `d` ORDER BY `Població` DESC"
                                           << QStringList{"GIRONA", "LLEIDA", "TARRAGONA"};
}

void DocxMergeTest::sortsRecordsAsTheTemplateSays()
{
    QFETCH(QString, property);
    QFETCH(QString, query);
    QFETCH(QStringList, towns);
    QHash<QString, QByteArray> parts;
    // A part is replaced only when the row gives a value for it; otherwise the copy keeps what the
    // sample letter has.
    if (!property.isEmpty()) parts.insert("docProps/custom.xml", customProperty(property));
    if (!query.isEmpty()) parts.insert("word/settings.xml", mergeSettings(query));
    QVERIFY(copyWithParts(letterTemplate(), path("plantilla.docx"), parts));

    const MergeResult result = DocxMerge(path("plantilla.docx")).merge(letters(), path("out.docx"));
    QCOMPARE(result.status, MergeStatus::Merged);
    const QStringList texts = paragraphs(part(path("out.docx"), kDocument));
    QStringList merged;
    // Reads one town per letter, at paragraphs 3, 21 and 39, so the list shows the order in which
    // the records were merged.
    for (int first = 0; first < texts.size(); first += kParagraphsPerLetter)
        merged.append(texts.at(first + Town));
    QCOMPARE(merged, towns);
    // The mail merge block must not reach the output, whichever source gave the order: Word would
    // take the letters for a main document still tied to its data source.
    QVERIFY(!part(path("out.docx"), "word/settings.xml").contains("mailMerge"));
}

// The rows give one order in different spellings and are checked on MergeSortOrder alone, without
// a document.
void DocxMergeTest::sortOrderReadsItsForms_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("expected");
    // Values that are numbers compare as numbers; as text the order would be 10, 100, 9. A value
    // that is not a number comes after them, and DESC reverses the whole list, so there x comes
    // first.
    QTest::newRow("numbers by value") << "Import" << QStringList{"9", "10", "100", "x"};
    QTest::newRow("descending") << "Import DESC" << QStringList{"x", "100", "10", "9"};
    QTest::newRow("explicit ascending") << "`Import` ASC" << QStringList{"9", "10", "100", "x"};
    QTest::newRow("query, brackets and semicolon")
        << "SELECT * FROM d ORDER BY [Import] DESC;" << QStringList{"x", "100", "10", "9"};
}

void DocxMergeTest::sortOrderReadsItsForms()
{
    QFETCH(QString, order);
    QFETCH(QStringList, expected);
    // The text of the row chooses the parser: one that starts with SELECT is read as a query,
    // anything else as the field list a template property holds.
    const office::MergeSortOrder sort = order.startsWith("SELECT")
                                            ? office::MergeSortOrder::fromQuery(order)
                                            : office::MergeSortOrder::fromList(order);
    MergeData data{{"Import"}, {{"10"}, {"x"}, {"9"}, {"100"}}};
    // apply() reorders data.rows in place, so the rows are read back from the same object.
    QVERIFY(sort.apply(data));
    QStringList sorted;
    for (const QStringList& row : data.rows)
        sorted.append(row.first());
    QCOMPARE(sorted, expected);
}

// An order on a field the data lacks must stop the merge, not fall back to the given order. The
// reason names the field, so the user can tell what to correct in the template.
void DocxMergeTest::sortOnAMissingFieldFails()
{
    QVERIFY(copyWithParts(letterTemplate(), path("plantilla.docx"),
                          {{"docProps/custom.xml", customProperty("Provincia")}}));
    const MergeResult result = DocxMerge(path("plantilla.docx")).merge(letters(), path("out.docx"));
    QCOMPARE(result.status, MergeStatus::Failed);
    QVERIFY2(result.reason.contains("Provincia"), qPrintable(result.reason));
    QVERIFY(!QFile::exists(path("out.docx")));
}

// Field names without records are not an error: the status is NothingToMerge, distinct from
// Failed. The folder must stay empty, so neither a target nor a temporary file may be left.
void DocxMergeTest::noRecordsMergeNothing()
{
    const MergeData onlyNames{kLetterFields, {}};
    const MergeResult result = DocxMerge(letterTemplate()).merge(onlyNames, path("out.docx"));
    QCOMPARE(result.status, MergeStatus::NothingToMerge);
    QVERIFY(leftoverFiles().isEmpty());
}

// The kind tells brokenTemplateFails() how to prepare the template, and the reason is a piece of
// text the failure must contain. A kind with a slash is the name of the part to damage; after
// "forbidden " comes the name of the part that gets the character.
void DocxMergeTest::brokenTemplateFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "missing"
                                  << "";
    QTest::newRow("not a zip") << "text"
                               << "";
    QTest::newRow("zip without a main document") << "empty zip"
                                                 << "";
    QTest::newRow("damaged main document") << "damaged"
                                           << "";
    QTest::newRow("a workbook") << "workbook"
                                << "";
    // A small file whose main document inflates past what any letter holds.
    QTest::newRow("inflates past the bounds") << "bomb"
                                              << "no es un documento de Word";
    // Each part declares exactly the largest size allowed for one, so it is the sum of the
    // declared sizes that goes past the bounds.
    QTest::newRow("declares parts past the bounds together") << "parts"
                                                             << "MB";
    QTest::newRow("holds less than it declares") << "less"
                                                 << "dañada";
    QTest::newRow("holds more than it declares") << "more"
                                                 << "dañada";
    // Parts the template may lack, but not have damaged: a damaged one is
    // not taken for a template without a sort order or merge settings.
    QTest::newRow("damaged sort property") << "docProps/custom.xml"
                                           << "La parte docProps/custom.xml de la plantilla";
    QTest::newRow("damaged merge settings") << "word/settings.xml"
                                            << "La parte word/settings.xml de la plantilla";
    // A reference to a character XML cannot hold, which a lenient parser
    // takes: the document written from it would be no XML at all.
    QTest::newRow("forbidden character in the body")
        << "forbidden " + kDocument << "La parte word/document.xml del documento no es XML";
    QTest::newRow("forbidden character in the header")
        << "forbidden " + kHeader << "La parte word/header1.xml del documento no es XML";
}

void DocxMergeTest::brokenTemplateFails()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString templ = path("plantilla.docx");
    // The main document, followed by blanks that a part cut short would lose unseen.
    const QByteArray padded = part(letterTemplate(), kDocument) + QByteArray(64, ' ');
    if (kind == "text") {
        QFile file(templ);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Esto no es un documento");
    } else if (kind == "empty zip") {
        // The archive itself is well formed, so the failure has to come from looking for the main
        // document, not from opening the zip.
        office::ZipPackage zip;
        zip.setPart("[Content_Types].xml", "<Types/>");
        DOVREL_VERIFY_OK(zip.save(templ));
    } else if (kind == "damaged") {
        QVERIFY(copyWithParts(letterTemplate(), templ, {{kDocument, "<w:document><w:body>"}}));
    } else if (kind.startsWith("forbidden ")) {
        // Takes all after the first space, so "forbidden word/header1.xml" gives word/header1.xml.
        // This branch has to stand before the test for a slash, which these kinds would also meet.
        const QString name = kind.section(' ', 1);
        QVERIFY(copyWithParts(letterTemplate(), templ,
                              {{name, withForbiddenCharacter(part(letterTemplate(), name))}}));
    } else if (kind.contains('/')) {
        // The kind is itself the part name. The same unclosed XML serves for either part, since it
        // is damaged whatever root the reader expects.
        QVERIFY(copyWithParts(letterTemplate(), templ, {{kind, "<Properties><w:settings>"}}));
    } else if (kind == "workbook") {
        templ = templatePath("LlibreMostra.xlsx");
    } else if (kind == "bomb") {
        office::ZipPackage zip;
        DOVREL_VERIFY_OK(zip.open(letterTemplate()));
        zip.setPartWriter(kDocument, [](QIODevice& out) {
            // The part is written in blocks of 1 MiB until it passes the bound. Because the loop
            // runs while n <= kMaxPartSize, the total always exceeds it: with a bound of 3 MiB, n
            // takes 0, 1, 2 and 3 MiB and four blocks are written.
            const QByteArray blanks(1 << 20, ' ');
            for (qint64 n = 0; n <= office::ZipPackage::kMaxPartSize; n += blanks.size())
                if (out.write(blanks) != blanks.size()) return false;
            return true;
        });
        DOVREL_VERIFY_OK(zip.save(templ));
        // The shift binds tighter than the comparison, so the limit is 2 << 20, or 2,097,152
        // bytes. The check proves that the blanks compressed well and that the size of the file
        // says nothing about what it inflates to.
        QVERIFY(QFileInfo(templ).size() < 2 << 20);
    } else if (kind == "parts") {
        QHash<QString, QByteArray> parts;
        for (int i = 1; i <= 5; ++i)
            parts.insert(QString("word/media/image%1.png").arg(i), "x");
        QVERIFY(copyWithParts(letterTemplate(), templ, parts));
        // The parts hold one byte each; only the sizes declared in the archive are altered, after
        // the copy is saved, so a reader must add up declarations to notice.
        for (int i = 1; i <= 5; ++i)
            QVERIFY(setDeclaredSize(templ, QString("word/media/image%1.png").arg(i),
                                    quint32(office::ZipPackage::kMaxPartSize)));
    } else {
        QVERIFY(copyWithParts(letterTemplate(), templ, {{kDocument, padded}}));
        // "less" declares 32 bytes more than the part holds, otherwise 32 fewer are declared. With
        // a part of 10,064 bytes that is 10,096 or 10,032. The 32 bytes cut off fall within the 64
        // blanks at the end, so the XML would still parse and only comparing sizes can reveal the
        // damage.
        const qint64 lie = kind == "less" ? 32 : -32;
        QVERIFY(setDeclaredSize(templ, kDocument, quint32(padded.size() + lie)));
    }
    const MergeResult result = DocxMerge(templ).merge(letters(), path("out.docx"));
    QCOMPARE(result.status, MergeStatus::Failed);
    // However the template was spoilt, the outcome is the same: a failure with a reason to show,
    // and no target file, not even a partial one.
    QVERIFY(!result.reason.isEmpty());
    QVERIFY2(result.reason.contains(reason), qPrintable(result.reason));
    QVERIFY(!QFile::exists(path("out.docx")));
}

// Characters XML cannot hold, pasted into a value, are left out of the
// body and the header alike; tabs and line breaks stay.
void DocxMergeTest::leavesOutWhatXmlCannotHold()
{
    QString forbidden;
    // Takes the control characters from 1 to 31 except tab, line feed and carriage return, which
    // is 28; with the two noncharacters added below, 30 in all.
    for (char16_t c = 1; c < 0x20; ++c)
        if (c != u'\t' && c != u'\n' && c != u'\r') forbidden += QChar(c);
    forbidden += QChar(0xFFFE);
    forbidden += QChar(0xFFFF);
    MergeData data = letters();
    data.rows = {data.rows.first()};
    // Codi appears in the body and in the header, so this one value checks both parts. The
    // characters sit inside the text, which must close up again to 0000125/24/01.
    data.rows[0][0] = "0000125/" + forbidden + "24/01";
    data.rows[0][2] = "Reaseguros" + forbidden + " La\tPrevisora\r\nS.A.";
    QCOMPARE(DocxMerge(letterTemplate()).merge(data, path("carta.docx")).status,
             MergeStatus::Merged);
    for (const QString& name : {kDocument, kHeader}) {
        // QXmlStreamReader stops with an error at a character XML does not allow, so reaching the
        // end of the part without one shows it is well formed.
        QXmlStreamReader reader(part(path("carta.docx"), name));
        while (!reader.atEnd())
            reader.readNext();
        QVERIFY2(!reader.hasError(), qPrintable(name + ": " + reader.errorString()));
    }
    const QStringList texts = paragraphs(part(path("carta.docx"), kDocument));
    QCOMPARE(texts.at(Cedent), "Reaseguros La\tPrevisora\nS.A.");
    QCOMPARE(texts.at(Code), "0000125/24/01");
    QVERIFY(paragraphs(part(path("carta.docx"), kHeader)).join('|').contains("0000125/24/01"));
}

void DocxMergeTest::replacesAnExistingTargetWhole()
{
    {
        QFile old(path("carta.docx"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // If the new document were written over the old bytes without truncating, a shorter one
        // would leave x's after its end.
        old.write(QByteArray(100000, 'x'));
    }
    QCOMPARE(DocxMerge(letterTemplate()).merge(letters(), path("carta.docx")).status,
             MergeStatus::Merged);
    QCOMPARE(paragraphs(part(path("carta.docx"), kDocument)).size(), 3 * kParagraphsPerLetter);
    // The target alone may remain: a temporary file used while saving must be gone by now.
    QCOMPARE(leftoverFiles(), QStringList{"carta.docx"});
}

void DocxMergeTest::mergesFromTheDataFile()
{
    // The records go through a text file and back. Remarks is compared because its value contains
    // a line break, which must not be taken for the end of a record.
    QVERIFY(MergeDataFile::write(path("dades.txt"), letters()));
    const MergeResult result =
        DocxMerge(letterTemplate()).mergeFile(path("dades.txt"), path("carta.docx"));
    QCOMPARE(result.status, MergeStatus::Merged);
    QCOMPARE(paragraphs(part(path("carta.docx"), kDocument)).value(Remarks),
             "Primera línea\nSegunda línea");
    // A data file that does not exist is a failure, not an empty set of records.
    QCOMPARE(DocxMerge(letterTemplate()).mergeFile(path("cap.txt"), path("x.docx")).status,
             MergeStatus::Failed);
}

void DocxMergeTest::appliesFieldSwitches_data()
{
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper") << R"( MERGEFIELD Nom \* Upper )"
                           << "ana pérez"
                           << "ANA PÉREZ";
    // MERGEFORMAT changes nothing and must not hide the switch beside it, whether it comes before,
    // as here, or after, as in the next row.
    QTest::newRow("lower after mergeformat") << R"( MERGEFIELD Nom \* MERGEFORMAT \* Lower )"
                                             << "ANA"
                                             << "ana";
    QTest::newRow("upper before mergeformat") << R"( MERGEFIELD Nom \* Upper \* MERGEFORMAT )"
                                              << "ana"
                                              << "ANA";
    // FirstCap raises the first letter of the value only, while Caps in the next row raises the
    // first letter of each word.
    QTest::newRow("first capital") << R"( MERGEFIELD Nom \* FirstCap )"
                                   << "ana pérez"
                                   << "Ana pérez";
    QTest::newRow("capitals") << R"( MERGEFIELD Nom \* Caps )"
                              << "ana pérez"
                              << "Ana Pérez";
    // \b gives text to put before the value and \f text to put after it: "Sr. " + "Pi" + "." makes
    // "Sr. Pi."
    QTest::newRow("text around") << R"( MERGEFIELD Nom \b "Sr. " \f "." )"
                                 << "Pi"
                                 << "Sr. Pi.";
    QTest::newRow("no text around an empty value") << R"( MERGEFIELD Nom \b "Sr. " )"
                                                   << ""
                                                   << "";
    // The value is text, not a date, so the picture is accepted but not applied; converting it
    // would give 05/03/2024.
    QTest::newRow("date picture") << R"( MERGEFIELD Nom \@ "dd/MM/yyyy" )"
                                  << "05-mar-24"
                                  << "05-mar-24";
    // The column is called Nom and the instruction asks for "nom": both the keyword and the field
    // name match without regard to case.
    QTest::newRow("quoted name, lower case keyword") << R"( mergefield "nom" )"
                                                     << "Pi"
                                                     << "Pi";
    QTest::newRow("tab") << " MERGEFIELD Nom "
                         << "a\tb"
                         << "a\tb";
}

void DocxMergeTest::appliesFieldSwitches()
{
    QFETCH(QString, instruction);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QVERIFY(makeDocx(path("t.docx"), "<w:p>" + fldSimple(instruction) + "</w:p>"));
    const MergeResult result =
        DocxMerge(path("t.docx")).merge({{"Nom"}, {{value}}}, path("o.docx"));
    QCOMPARE(result.status, MergeStatus::Merged);
    // The template has one paragraph and there is one record, so comparing the whole list also
    // shows that no paragraph was added.
    QCOMPARE(paragraphs(part(path("o.docx"), kDocument)), QStringList{expected});
}

void DocxMergeTest::splitsRunsHoldingFieldPieces()
{
    // The first paragraph is a single italic run that holds text, a complete field and more text.
    // The field cannot be replaced as a run of its own, so the run has to be divided around it.
    const QString body =
        R"(<w:p><w:r><w:rPr><w:i/></w:rPr><w:t xml:space="preserve">Hola </w:t>)"
        R"(<w:fldChar w:fldCharType="begin"/><w:instrText> MERGEFIELD Nom </w:instrText>)"
        R"(<w:fldChar w:fldCharType="separate"/><w:t>«Nom»</w:t><w:fldChar w:fldCharType="end"/>)"
        R"(<w:t>, adiós</w:t></w:r></w:p><w:p>)" +
        fldSimple(" MERGEFIELD Falta ") + "</w:p>";
    QVERIFY(makeDocx(path("t.docx"), body));
    const MergeResult result =
        DocxMerge(path("t.docx")).merge({{"Nom"}, {{"Ana"}}}, path("o.docx"));
    QCOMPARE(result.status, MergeStatus::Merged);
    // A field the data lacks does not fail the merge: it is listed in unknownFields and leaves its
    // place blank, which is why the second paragraph comes out empty.
    QCOMPARE(result.unknownFields, QStringList{"Falta"});
    const QByteArray xml = part(path("o.docx"), kDocument);
    QCOMPARE(paragraphs(xml), (QStringList{"Hola Ana, adiós", ""}));
    // The run becomes three, "Hola ", "Ana" and ", adiós", and each needs its own copy of the run
    // properties to stay italic.
    QCOMPARE(countElements(xml, "w:i"), 3);
}

// NEXT moves to the following record inside the same copy of the template, so each copy uses two
// records here.
void DocxMergeTest::nextFieldTakesTheFollowingRecord()
{
    const QString codi = fldSimple(" MERGEFIELD Codi ");
    QVERIFY(makeDocx(path("t.docx"),
                     "<w:p>" + codi + "</w:p><w:p>" + fldSimple(" NEXT ") + codi + "</w:p>"));
    const MergeData data{{"Codi"}, {{"1"}, {"2"}, {"3"}}};
    QCOMPARE(DocxMerge(path("t.docx")).merge(data, path("o.docx")).status, MergeStatus::Merged);
    const QByteArray xml = part(path("o.docx"), kDocument);
    // Records 1 and 2 fill the first copy and 3 begins the second, where NEXT finds no record left
    // and the field after it comes out empty. Three records therefore give two sections, not
    // three.
    QCOMPARE(paragraphs(xml), (QStringList{"1", "2", "3", ""}));
    QCOMPARE(countElements(xml, "w:sectPr"), 2);
}

// Repeating the body repeats its ids and names, which have to be unique within a document:
// drawings get a new id per copy, while the bookmark is kept in one copy only, since its name
// would clash.
void DocxMergeTest::copiesGetTheirOwnDrawingIds()
{
    const QString body =
        R"(<w:p><w:bookmarkStart w:id="0" w:name="Inici"/><w:r><w:drawing><wp:inline>)"
        R"(<wp:docPr id="7" name="Logo"/></wp:inline></w:drawing></w:r>)"
        R"(<w:bookmarkEnd w:id="0"/></w:p>)";
    QVERIFY(makeDocx(path("t.docx"), body));
    const MergeData data{{"Codi"}, {{"1"}, {"2"}, {"3"}}};
    QCOMPARE(DocxMerge(path("t.docx")).merge(data, path("o.docx")).status, MergeStatus::Merged);
    const QByteArray xml = part(path("o.docx"), kDocument);
    const QStringList ids = attributeValues(xml, "wp:docPr", "id");
    QCOMPARE(ids.size(), 3);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 3);
    QCOMPARE(countElements(xml, "w:bookmarkStart"), 1);
}

// One document: the rows from the bookmark's start to its end once per
// record, everything else, the header too, with the last record's values.
void DocxMergeTest::recordsFillTheMarkedRows()
{
    // The columns from NomCia to Observacions fill the marked rows; the others stand outside them.
    // Values outside differ between records, so it shows which record filled them.
    const MergeData data{
        {"Codi", "DataActual", "NomCedent", "NomCia", "Participacio", "Prima", "Observacions",
         "PrimaTotal"},
        {{"0000042/24/01", "01-ene-24", "Cedente 1", "Rea A", "10,0000", "100,00 €", "Uno", "1"},
         {"0000042/24/02", "02-feb-24", "Cedente 2", "Rea B", "20,0000", "200,00 €", "", "2"},
         {"0000042/24/03", "03-mar-24", "Cedente 3", "Rea C", "30,0000", "300,00 €", "Tres",
          "600,00 €"}}};
    const QString merged = path("o.docx");
    const MergeResult result = DocxMerge(templatePath("RegistresMostra.docx")).merge(data, merged);
    QCOMPARE(result.status, MergeStatus::Merged);
    QVERIFY(result.unknownFields.isEmpty());

    const QByteArray xml = part(merged, kDocument);
    QStringList expected{"Madrid, 03-mar-24", "Cedente 3",     "Contrato 0000042/24/03",
                         "Reaseguradora",     "Participación", "Prima"};
    // mid(3, 4) takes NomCia, Participacio, Prima and Observacions, which are the four paragraphs
    // of one record in the table, in the order of the columns.
    for (const QStringList& record : data.rows)
        expected << record.mid(3, 4);
    expected << "Total"
             << "600,00 €"
             << "Atentamente,";
    QCOMPARE(paragraphs(xml), expected);
    // One heading row, two rows for each of the three records and one row for the total: 1 + 3 * 2
    // + 1 = 8.
    QCOMPARE(countElements(xml, "w:tr"), 1 + 3 * 2 + 1);
    QCOMPARE(countElements(xml, "w:sectPr"), 1);
    // Both ends of the bookmark must go; copied with the rows, it would appear once per record.
    QCOMPARE(countElements(xml, "w:bookmarkStart") + countElements(xml, "w:bookmarkEnd"), 0);
    // With marked rows the header takes the last record, whereas a merge into one letter per
    // record gives it the first, as keepsTheRestOfTheTemplate() checks.
    QCOMPARE(paragraphs(part(merged, kHeader)),
             QStringList{"KELTO REASEGUROS · Ref. 0000042/24/03"});
}

// The record before the last is held on the page of the last, so that a
// table never ends with one record alone on a page; the others may break.
void DocxMergeTest::lastRecordNeverAlone()
{
    // Only two of the columns the template uses are given; the rest count as unknown fields, which
    // do not stop the merge.
    MergeData data{{"NomCia", "Prima"}, {}};
    for (const char* cia : {"Rea A", "Rea B", "Rea C"})
        data.rows.append(QStringList{cia, "100,00 €"});
    const QString merged = path("o.docx");
    QCOMPARE(DocxMerge(templatePath("RegistresMostra.docx")).merge(data, merged).status,
             MergeStatus::Merged);
    // The bracket after w:tr accepts a space or the end of the tag, so that <w:trPr> is not taken
    // for the start of a row.
    static const QRegularExpression row(QStringLiteral("<w:tr[ >]"));
    QList<int> held;
    // mid(1) drops the text before the first row. Each remaining piece runs from one row to the
    // next, and the last also includes what follows the table.
    for (const QString& text : QString::fromUtf8(part(merged, kDocument)).split(row).mid(1))
        held << int(text.count(QStringLiteral("<w:keepNext/>")) > 0);
    // Position 0 is the heading, 1 and 2 the first record, 3 and 4 the second, 5 and 6 the third,
    // 7 the total. Only the second, next to last, is held to what follows it.
    QCOMPARE(held, (QList<int>{0, 0, 0, 1, 1, 0, 0, 0}));
}

void DocxMergeTest::listsKeepTheirHeadingWithTheirRows_data()
{
    QTest::addColumn<QString>("plantilla");
    for (const char* nom : {"DebitNote", "DebitNoteSupl", "CreditNoteSupl", "RIEndorsement",
                            "LayOffSheet", "CoverNote", "CuentasTecnica2", "CuentasFinancierasRea2",
                            "AvisoPagoPrima", "RebutComissionsSubAgent"})
        QTest::newRow(nom) << QString(nom) + ".docx";
}

// The lists' heading repeats on each page and keeps with the first record;
// no row is split across pages.
void DocxMergeTest::listsKeepTheirHeadingWithTheirRows()
{
    // Nothing is merged: the XML of the template itself is searched as text, so the test depends
    // on how its tags are written, for instance on rows opening with a plain <w:tr>.
    QFETCH(QString, plantilla);
    const QString xml = QString::fromUtf8(part(templatePath(plantilla), kDocument));
    const qsizetype marca = xml.indexOf(QStringLiteral("w:name=\"Registres\""));
    QVERIFY(marca > 0);
    // Searching back from the bookmark finds the row it starts in, the first of the record.
    // Searching back again from just before that row finds the one above it, the heading.
    const qsizetype registre = xml.lastIndexOf(QStringLiteral("<w:tr>"), marca);
    const qsizetype capcalera = xml.lastIndexOf(QStringLiteral("<w:tr>"), registre - 1);
    QVERIFY(capcalera >= 0);
    const QString titols = xml.mid(capcalera, registre - capcalera);
    const QString files = xml.mid(registre, xml.indexOf(QStringLiteral("</w:tr>"), marca) - registre);
    QVERIFY(titols.contains(QStringLiteral("<w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>")));
    // Every paragraph of the heading must carry keepNext, so the two counts have to agree; a
    // paragraph without it would make them differ.
    QCOMPARE(titols.count(QStringLiteral("<w:keepNext/>")), titols.count(QStringLiteral("<w:p>")));
    QVERIFY(files.contains(QStringLiteral("<w:trPr><w:cantSplit/></w:trPr>")));
}

void DocxMergeTest::markedRowsWhereverTheBookmarkStands_data()
{
    const QString field = fldSimple(" MERGEFIELD Codi ");
    // Each row shows its letter followed by the Codi of the record that filled it, so "b2" reads
    // as row b with record 2. The bookmark marks go in before or after, inside the paragraph of
    // the cell.
    const auto row = [&field](const QString& text, const QString& before = {},
                              const QString& after = {}) {
        return "<w:tr><w:tc><w:p>" + before + "<w:r><w:t>" + text + "</w:t></w:r>" + field + after +
               "</w:p></w:tc></w:tr>";
    };
    const QString start = R"(<w:bookmarkStart w:id="3" w:name="Registres"/>)";
    const QString end = R"(<w:bookmarkEnd w:id="3"/>)";
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("expected");
    // Marks inside cells stand for their whole rows: a and b repeat together for each record, and
    // c, outside, appears once with the last record.
    QTest::newRow("from a cell to a cell")
        << "<w:tbl>" + row("a", start) + row("b", {}, end) + row("c") + "</w:tbl>"
        << QStringList{"a1", "b1", "a2", "b2", "c2"};
    // Here the marks stand between rows, not in cells, and the name is in lower case, which must
    // still be recognised. Row c before the marked rows also takes the last record.
    QTest::newRow("around whole rows, lower case")
        << "<w:tbl>" + row("c") + QString(start).replace("Registres", "registres") + row("a") +
               row("b") + end + row("c") + "</w:tbl>"
        << QStringList{"c2", "a1", "b1", "a2", "b2", "c2"};
    // When the end lies outside the table, only the row where the bookmark starts is repeated; row
    // c appears once although the bookmark covers it. The paragraph that holds the end mark
    // remains.
    QTest::newRow("ending past the table")
        << "<w:tbl>" + row("a", start) + row("c") + "</w:tbl><w:p>" + end + "</w:p>"
        << QStringList{"a1", "a2", "c2", ""};
    QTest::newRow("outside any table") << "<w:p>" + start + field + end + "</w:p>" << QStringList{};
}

void DocxMergeTest::markedRowsWhereverTheBookmarkStands()
{
    QFETCH(QString, body);
    QFETCH(QStringList, expected);
    QVERIFY(makeDocx(path("t.docx"), body));
    const MergeResult result =
        DocxMerge(path("t.docx")).merge({{"Codi"}, {{"1"}, {"2"}}}, path("o.docx"));
    // An empty list marks the case that must fail: without a table there are no rows to repeat, so
    // the reason names the bookmark and no file is written.
    if (expected.isEmpty()) {
        QCOMPARE(result.status, MergeStatus::Failed);
        QVERIFY2(result.reason.contains("Registres"), qPrintable(result.reason));
        QVERIFY(!QFile::exists(path("o.docx")));
        return;
    }
    QCOMPARE(result.status, MergeStatus::Merged);
    QCOMPARE(paragraphs(part(path("o.docx"), kDocument)), expected);
}

// A large body is compiled a piece at a time: a field whose runs go on into
// the next paragraph is never cut in two, wherever a piece would end.
void DocxMergeTest::fieldsGoOnAcrossParagraphsOfALargeBody()
{
    // Opens a field without closing it. The matching end goes into the following paragraph, so
    // nearly every paragraph of the first half closes one field and opens another.
    const QString begin =
        R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r>)"
        R"(<w:r><w:instrText xml:space="preserve"> MERGEFIELD Codi </w:instrText></w:r>)";
    const QString end =
        R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r>)"
        R"(<w:r><w:t>«Codi»</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)";
    // Hundreds of kilobytes of fields that end in the paragraph after the
    // one they begin in, then as many of fields of one paragraph.
    constexpr int kSpanning = 1000;
    QString body = "<w:p>" + begin + "</w:p>";
    // The %1 is left in the expected texts and filled with the value of each record at the end.
    // The value shows in the paragraph where its field begins.
    QStringList texts{"%1"};
    for (int i = 1; i < kSpanning; ++i) {
        // Paragraph i closes the previous field, which leaves no text, then writes its number and
        // opens the next: with value A, paragraph 5 reads "5:A".
        body += "<w:p>" + end + QString("<w:r><w:t>%1:</w:t></w:r>").arg(i) + begin + "</w:p>";
        texts << QString::number(i) + ":%1";
    }
    body += "<w:p>" + end + "</w:p>";
    // The last paragraph only closes a field, so it stays in the document with no text.
    texts << "";
    for (int i = 0; i < 2 * kSpanning; ++i) {
        body += "<w:p>" + fldSimple(" MERGEFIELD Codi ") + "</w:p>";
        texts << "%1";
    }
    QVERIFY(makeDocx(path("t.docx"), body));
    const MergeData data{{"Codi"}, {{"A"}, {"B"}}};
    QCOMPARE(DocxMerge(path("t.docx")).merge(data, path("o.docx")).status, MergeStatus::Merged);
    const QByteArray xml = part(path("o.docx"), kDocument);
    QStringList expected;
    // Each record yields 1 + 999 + 1 + 2000 = 3001 paragraphs, so 6002 are compared and a single
    // one lost or misplaced where the body is divided would show.
    for (const char* value : {"A", "B"})
        for (const QString& text : texts)
            expected << text.arg(value);
    QCOMPARE(paragraphs(xml), expected);
    QCOMPARE(countElements(xml, "w:fldChar") + countElements(xml, "w:instrText"), 0);
    QCOMPARE(countElements(xml, "w:sectPr"), 2);
}

// The bookmark of the record rows is found however far into a large
// template it stands.
void DocxMergeTest::markedRowsFarIntoALargeTemplate()
{
    const QString source = templatePath("RegistresMostra.docx");
    QByteArray xml = part(source, kDocument);
    QByteArray filler;
    QStringList expected;
    for (int i = 0; i < 5000; ++i) {
        expected << QString("Relleno %1").arg(i);
        // Each paragraph takes about 45 bytes, so the 5000 push the bookmark some 220,000 bytes
        // further into the part.
        filler += "<w:p><w:r><w:t>" + expected.last().toUtf8() + "</w:t></w:r></w:p>";
    }
    // The filler goes right after the opening tag of the body, ahead of everything the template
    // holds. The search expects that tag without attributes.
    xml.insert(xml.indexOf("<w:body>") + qsizetype(strlen("<w:body>")), filler);
    QVERIFY(copyWithParts(source, path("t.docx"), {{kDocument, xml}}));
    MergeData data{{"NomCia", "Prima"}, {}};
    for (const char* cia : {"Rea A", "Rea B", "Rea C"})
        data.rows.append(QStringList{cia, "100,00 €"});
    QCOMPARE(DocxMerge(path("t.docx")).merge(data, path("o.docx")).status, MergeStatus::Merged);
    const QByteArray merged = part(path("o.docx"), kDocument);
    // Only the first 5000 paragraphs are compared, as the rest come from the sample. The filler
    // must appear once, not once per record, since it stands outside the marked rows.
    QCOMPARE(paragraphs(merged).mid(0, expected.size()), expected);
    // The same eight rows as with the small template: had the bookmark been missed, the whole
    // document would repeat per record, giving other counts of rows and sections.
    QCOMPARE(countElements(merged, "w:tr"), 1 + 3 * 2 + 1);
    QCOMPARE(countElements(merged, "w:sectPr"), 1);
}
