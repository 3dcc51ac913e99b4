/*
 * Checks how documents are named, merged from templates, found, opened and printed, and how the
 * company data that goes into their names and addresses is read. A slot ending in _data builds a
 * table, and the slot of the same name runs once per row, so the column names and types of both
 * must agree. Merges go through CombinaDocument, whose DocumentsFets (written paths, failures,
 * notices) is compared with what lies on disk in a temporary folder. Opening and printing go to a
 * LlancadorProva, which records the attempts, and the database tests each build a BaseDadesProva
 * of their own.
 */
#include "DocumentsTest.h"

#include "BaseDadesProva.h"
#include "FallesProva.h"
#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"
#include "ServeisProva.h"
#include "foundation/Companyies.h"
#include "foundation/Documents.h"
#include "foundation/Sessio.h"
#include "foundation/TipusContractes.h"
#include "platform/office/MergeDataFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text looked up, or the failure told, for a comparison to show.
QString textLlegit(const Result<QString>& llegit)
{
    // A failed lookup becomes a text that differs from the expected value, so QCOMPARE stops the
    // test and shows the message instead of dereferencing a result that holds no value.
    return llegit ? *llegit : "failure: " + llegit.failure().message();
}

// Makes a data file for the CombinaDocument calls that take a path. Its callers do not delete it:
// the merge does, whether it writes, omits or fails, and the tests below check that.
QString writeData(const QStringList& fields, const QList<QStringList>& rows)
{
    MergeData data;
    data.fields = fields;
    data.rows = rows;
    const QString path = FitxerTemporal();
    // An empty path, which the test checks, when the file could not be written.
    if (const Result<> written = MergeDataFile::write(path, data); !written) {
        qWarning().noquote() << written.failure().text();
        return {};
    }
    return path;
}

// The warning of a document written with fields of the program's template
// that its records lack ("A, B"), left blank.
Notice campsEnBlanc(const QString& plantilla, const QString& camps, const QString& document)
{
    // A comma in the list decides between singular and plural: "PrimaTotal" gives "el campo ... ha
    // quedado", while "Participacio, PrimaTotal" gives "los campos ... han quedado".
    const bool un = !camps.contains(',');
    // The tests compare this notice whole, so a change in the program's wording, in the order of
    // the fields or in the template's path has to be repeated here.
    return {Notice::Kind::Warning,
            "La plantilla " + QString(DOVREL_SOURCE_DIR) + "/templates/" + plantilla +
                ".docx tiene " + (un ? "el campo " : "los campos ") + camps +
                ", que los datos del documento no traen: " +
                (un ? "ha quedado en blanco en " : "han quedado en blanco en ") + document};
}

// A session with the program's templates that writes its documents under a
// folder of its own.
struct SessioDocuments : ServeisProva {
    // The folder and the documents in it are deleted with the session, so paths taken from a merge
    // are good only while the session lives.
    QTemporaryDir docs;

    SessioDocuments()
    {
        // Templates are looked for in "templates" under this folder, the same path that
        // campsEnBlanc expects in its warning.
        sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        sessio.config.DocBase = docs.path() + '/';
    }
};

} // namespace

void DocumentsTest::initTestCase()
{
    // Qt Test runs this before the other slots and, if it fails or skips, runs none of them.
    DOVREL_REQUIRE_ENGINE();
}

void DocumentsTest::documentPaths_data()
{
    // The expected path has no extension: CamiDocument gives base, folder, document name, "_" and
    // code, and the callers add the rest. The code loses its slashes, so "0000123/24/01" ends the
    // name as "00001232401".
    QTest::addColumn<bool>("yearLevel");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("path");
    QTest::newRow("no year") << false << "DebitNote/"
                             << "0000123/24/01"
                             << "/docs/DebitNote/DebitNote_00001232401";
    // The year goes between the base and the folder, and the folder's leading slash does not
    // produce a doubled one.
    QTest::newRow("year") << true << "/DebitNote/"
                          << "0000123/24/01"
                          << "/docs/2024/DebitNote/DebitNote_00001232401";
    // With no folder the document lies directly in the base.
    QTest::newRow("no slash") << false << ""
                              << "ABC"
                              << "/docs/DebitNote_ABC";
    // A backslash in the folder counts as a separator and comes out as "/".
    QTest::newRow("old separators") << false << "DebitNote\\"
                                    << "1/2"
                                    << "/docs/DebitNote/DebitNote_12";
    // Dropping the slashes turns the code into one file name: "../../etc/x" becomes "....etcx",
    // whose dots no longer lead to a parent folder.
    QTest::newRow("climbing code") << false << ""
                                   << "../../etc/x"
                                   << "/docs/DebitNote_....etcx";
    // A folder may have several levels, so its slashes stay and the ".." parts are replaced
    // instead: "../../etc/" becomes "--/--/etc/".
    QTest::newRow("climbing folder") << false << "../../etc/"
                                     << "1"
                                     << "/docs/--/--/etc/DebitNote_1";
    // Characters that some file systems refuse turn into one dash apiece: the question mark and
    // the quote side by side give the two dashes before "d".
    QTest::newRow("reserved characters") << false << ""
                                         << "a:b*c?\"d"
                                         << "/docs/DebitNote_a-b-c--d";
}

void DocumentsTest::documentPaths()
{
    QFETCH(bool, yearLevel);
    QFETCH(QString, folder);
    QFETCH(QString, code);
    QFETCH(QString, path);
    DadesConfiguracio config;
    config.DocBase = "/docs/";
    config.DocAfegirAny = yearLevel;
    QCOMPARE(CamiDocument(config, code, "DebitNote", folder, 2024), path);
    // Looks at the table's own expected path: cleanPath resolves any ".." left in it, so a row
    // that expected a path outside the base would fail here.
    QVERIFY(QDir::cleanPath(path).startsWith("/docs/"));

    // A session without a base folder writes into its data folder's Documents.
    ServeisProva s;
    // The session's overload needs somewhere to write even when DocBase is not set, so the same
    // row is expected under /dades/Documents/, with the year level where the row asks for it.
    s.sessio.CamiDades = "/dades";
    s.sessio.config.DocAfegirAny = yearLevel;
    QCOMPARE(CamiDocument(s.sessio, code, "DebitNote", folder, 2024),
             QString(path).replace("/docs/", "/dades/Documents/"));
    // Once a base folder is set it wins over the data folder, and both overloads agree.
    s.sessio.config.DocBase = "/docs/";
    QCOMPARE(CamiDocument(s.sessio, code, "DebitNote", folder, 2024), path);
}

// Each name of the path fits a file system's 255 bytes with the extension
// and the temporary suffix the document is written under; the code, which
// tells documents apart, is kept before the document's name.
void DocumentsTest::longNamesCutToWhatTheFileSystemTakes()
{
    DadesConfiguracio config;
    config.DocBase = "/docs/";
    // This letter takes two bytes in UTF-8, so a limit counted in characters would let through
    // twice the bytes the file system takes: the 300 below are 600 bytes.
    const QString enye = QString(QChar(0x00F1));
    const QString path =
        CamiDocument(config, "0000123/24/01", enye.repeated(300), QString(300, 'c') + '/', 2024);
    QVERIFY(path.startsWith("/docs/" + QString(200, 'c')));
    // Skips the six characters of "/docs/", which leaves the folder and the file name.
    const QStringList parts = path.mid(6).split('/');
    QCOMPARE(parts.size(), 2);
    // The extension and the suffix add 12 bytes, so a part may take up to 243 bytes by itself.
    for (const QString& part : parts)
        QVERIFY(part.toUtf8().size() + QByteArray(".docx.XXXXXX").size() <= 255);
    // At least 200 bytes of the document's name survive the cut, and the whole code still follows
    // it. Cutting the end of the joined name instead would lose the code, and two contracts could
    // then share a file.
    QVERIFY(parts[1].startsWith(enye.repeated(100)));
    QVERIFY(parts[1].endsWith("_00001232401"));

    // The same limit against a real file system: a code of 400 digits is too long for a name by
    // itself, yet the document has to be written, and in the base folder rather than in some other
    // one.
    SessioDocuments s;
    const QString data = writeData({"Codi"}, {{"1"}});
    QVERIFY(!data.isEmpty());
    const DocumentsFets fet =
        CombinaDocument(s.sessio, QString(400, '9'), "CartaMostra", "", data, 2024, false, true);
    QCOMPARE(fet.escrits().size(), 1);
    const QString document = fet.escrits().first();
    QVERIFY(QFile::exists(document));
    QCOMPARE(QFileInfo(document).absolutePath(), QFileInfo(s.docs.path()).absoluteFilePath());
}

void DocumentsTest::temporaryFileIsPrivateAndNew()
{
    const QString a = FitxerTemporal();
    const QString b = FitxerTemporal();
    // Both calls come before any removal, so the first file still exists when the second name is
    // chosen.
    QVERIFY(!a.isEmpty() && a != b);
    // The file is created along with its name, which keeps another process from taking the name
    // between the choice and the writing.
    QVERIFY(QFile::exists(a));
    // Masks the two read bits, which must both be off: the file holds the records of a merge.
    QCOMPARE(QFile::permissions(a) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // FitxerTemporal leaves the removal to its caller.
    QFile::remove(a);
    QFile::remove(b);
}

// The records reach the document as they are, whatever quotes, commas,
// line breaks or characters outside ASCII they hold; the private data file
// written for them is gone afterwards.
void DocumentsTest::mergeMakesTheDocumentAndDropsTheData()
{
    SessioDocuments s;
    // TMPDIR points at this empty folder during the merge, so a data file left behind would show
    // in its listing. The session is built before the change, which keeps its own documents folder
    // out of it.
    QTemporaryDir temporals;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporals.path()));
    const MergeData dades{
        {"Codi", "NomCedent", "Assegurat", "Població", "Observacions"},
        {{"ESP-IN/0000042/24/01-FQS", "Mutua \"La Fe\", S.A.", "Ñandú", "león", "1.500,00 €"},
         {"ESP-IN/0000043/24/01-FQS", "Otra", "X", "vic", "primera\r\nsegunda, \"y\" más"}}};
    const DocumentsFets fet = CombinaDocument(s.sessio, "0000042/24/01", "CartaMostra", "Cartes/",
                                              dades, 2024, true, true);
    // Put back before the first check: a failing QCOMPARE returns at once, and the tests that
    // follow would be left with a temporary folder that no longer exists.
    qputenv("TMPDIR", tmpdir);
    const QString document = s.docs.path() + "/Cartes/CartaMostra_00000422401.docx";
    QCOMPARE(fet.escrits(), QStringList{document});
    // Both records lack the same three fields, yet one notice is expected for the document, not
    // one per record.
    QCOMPARE(fet.avisos,
             Notices{campsEnBlanc("CartaMostra", "DataActual, Dirección, PrimaTotal", document)});
    // The records were passed in memory, so a file found here could only be one that the merge
    // itself made and did not remove.
    QCOMPARE(QDir(temporals.path()).entryList(QDir::Files), QStringList());
    const QStringList text = fixtures::paragraphs(fixtures::part(document, "word/document.xml"));
    const QString tot = text.join('|');
    // Two values are not looked for as they were given: the town "león" has to come out as "LEÓN",
    // capital accent included, and the "\r\n" inside a remark is read back as "\n".
    for (const QString& valor :
         {QString("Mutua \"La Fe\", S.A."), QString("Ñandú"), QString("LEÓN"),
          QString("1.500,00 €"), QString("primera\nsegunda, \"y\" más")})
        QVERIFY2(tot.contains(valor), qPrintable(valor + " in " + tot));
}

void DocumentsTest::mergedDocumentReadByLibreOffice_data()
{
    // Each row names three fields because the test's records hold three values, matched by
    // position. The values need not suit the field: with the second template the contract's code
    // goes into NomCia.
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<QStringList>("camps");
    QTest::newRow("one section per record")
        << "CartaMostra" << QStringList{"Codi", "NomCedent", "Observacions"};
    QTest::newRow("records in rows")
        << "RegistresMostra" << QStringList{"NomCia", "Prima", "Observacions"};
}

// LibreOffice headless, which prints the documents, reads a merged one.
void DocumentsTest::mergedDocumentReadByLibreOffice()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    QFETCH(QString, plantilla);
    QFETCH(QStringList, camps);
    SessioDocuments s;
    // The fields of the template missing here would give notices, which this test leaves to
    // missingFieldsTold; what matters is that another program reads the file.
    const MergeData dades{camps,
                          {{"ESP-IN/0000042/24/01-FQS", "Mutua \"La Fe\", S.A.", "1.500,00 €"},
                           {"ESP-IN/0000043/24/01-FQS", "Ñandú", "primera\r\nsegunda"},
                           {"ESP-IN/0000044/24/01-FQS", "Tercera", "-300,00 €"}}};
    const DocumentsFets fet =
        CombinaDocument(s.sessio, "1", plantilla, "", dades, 2024, true, true);
    QCOMPARE(fet.escrits().size(), 1);
    QString error;
    // The text file is written beside the document, so it goes away with the session's folder; an
    // empty path means that the conversion failed, with the cause in error.
    const QString txt =
        ConverteixAmbLibreOffice(fet.escrits().first(), "txt:Text", s.docs.path(), &error);
    QVERIFY2(!txt.isEmpty(), qPrintable(error));
    QFile f(txt);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Values are looked for line by line, since the converted text may break lines in its own way:
    // "primera\r\nsegunda" is searched as "primera" and then as "segunda".
    for (const QStringList& registre : dades.rows)
        for (const QString& valor : registre)
            for (const QString& linia : valor.split("\r\n"))
                QVERIFY2(text.contains(linia), qPrintable(linia + " in " + text));
}

void DocumentsTest::missingFieldsTold_data()
{
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<QStringList>("camps");
    QTest::addColumn<QString>("enBlanc"); // none when empty
    // Seven of the letter's fields, PrimaTotal left out. The next row adds it and expects no
    // warning, so a field added to the template has to be added here too.
    const QStringList carta{"Codi",         "NomCedent",  "Assegurat", "Dirección",
                            "Observacions", "DataActual", "Població"};
    QTest::newRow("one section per record, one field") << "CartaMostra" << carta << "PrimaTotal";
    QTest::newRow("every field") << "CartaMostra" << carta + QStringList{"PrimaTotal"} << QString();
    QTest::newRow("records in rows, two fields")
        << "RegistresMostra"
        << QStringList{"NomCia", "Prima", "Observacions", "DataActual", "NomCedent", "Codi"}
        << "Participacio, PrimaTotal";
}

// A field of the template that the records lack is left blank in the
// document, which is written; the run tells which, and of which template,
// for the office to mend it.
void DocumentsTest::missingFieldsTold()
{
    QFETCH(QString, plantilla);
    QFETCH(QStringList, camps);
    QFETCH(QString, enBlanc);
    SessioDocuments s;
    // One record with an "x" for every field named, so a blank can only come from a field that is
    // not in the list.
    const MergeData dades{camps, {QStringList(camps.size(), "x")}};
    const DocumentsFets fet =
        CombinaDocument(s.sessio, "1", plantilla, "", dades, 2024, true, true);
    const QString document = s.docs.path() + '/' + plantilla + "_1.docx";
    QCOMPARE(fet.escrits(), QStringList{document});
    // The whole list is compared, so a row with nothing missing also proves that no other notice
    // is given.
    QCOMPARE(fet.avisos,
             enBlanc.isEmpty() ? Notices() : Notices{campsEnBlanc(plantilla, enBlanc, document)});
}

void DocumentsTest::existingDocumentIsLeftAlone()
{
    SessioDocuments s;
    // The name that the merge will arrive at by itself for code "1" and no folder; were it
    // different, the merge would find nothing in its way and write a second file.
    const QString target = s.docs.path() + "/CartaMostra_1.docx";
    QFile f(target);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    const Notices avis = {{Notice::Kind::Information, "El documento ya existe"}};
    // The document is left out in both passes; the last argument decides only whether the user is
    // told.
    for (bool warn : {false, true}) {
        // A new data file for each pass, since the merge deletes it even when it leaves the
        // document alone.
        const QString data = writeData({"Codi"}, {{"1"}});
        QVERIFY(!data.isEmpty());
        const DocumentsFets fet =
            CombinaDocument(s.sessio, "1", "CartaMostra", "", data, 2024, true, warn);
        QVERIFY(fet.darrer() == DocumentFet::Estat::Omes);
        QCOMPARE(fet.avisos, warn ? avis : Notices());
        QVERIFY(!QFile::exists(data));
    }
    QFile again(target);
    QVERIFY(again.open(QIODevice::ReadOnly));
    // The merge reported the document as omitted; this confirms that its content was not touched
    // either.
    QCOMPARE(again.readAll(), QByteArray("old"));
    // Without the check the document is made again over the old one.
    const QString data = writeData({"Codi"}, {{"1"}});
    QVERIFY(!data.isEmpty());
    QVERIFY(CombinaDocument(s.sessio, "1", "CartaMostra", "", data, 2024, false, true).darrer() ==
            DocumentFet::Estat::Escrit);
    // The old content was three bytes long, so a larger file shows that it was replaced.
    QVERIFY(QFileInfo(target).size() > 3);
}

void DocumentsTest::failedMergeIsReported_data()
{
    // An empty template means that no file is made for it. The message is compared by its
    // beginning, because the second one goes on after the line break with a cause that the table
    // does not fix.
    QTest::addColumn<QByteArray>("plantilla");
    QTest::addColumn<QString>("avis");
    QTest::newRow("missing template") << QByteArray() << "Documento inexistente";
    QTest::newRow("no Word document")
        << QByteArray("not a zip") << "No se pudo generar el documento\r\n";
}

// No document, the merge's own message to tell, and no data file left.
void DocumentsTest::failedMergeIsReported()
{
    QFETCH(QByteArray, plantilla);
    QFETCH(QString, avis);
    // Not a SessioDocuments, whose templates are the program's own: here the program folder is a
    // temporary one, where the test can place a broken template.
    ServeisProva s;
    QTemporaryDir docs;
    s.sessio.CamiPrograma = docs.path();
    s.sessio.config.DocBase = docs.path() + '/';
    if (!plantilla.isEmpty()) {
        QVERIFY(QDir(docs.path()).mkpath("templates"));
        // The file is closed on leaving this block, so its bytes are on disk before the merge
        // reads the template.
        QFile f(docs.filePath("templates/Trencada.docx"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(plantilla);
    }
    const QString data = writeData({"Codi"}, {{"1"}});
    QVERIFY(!data.isEmpty());
    const DocumentsFets fet =
        CombinaDocument(s.sessio, "1", "Trencada", "", data, 2024, true, true);
    QVERIFY(fet.darrer() == DocumentFet::Estat::Fallit);
    QVERIFY(fet.escrits().isEmpty());
    QCOMPARE(fet.fallits().size(), 1);
    // The cause travels in the failure itself; repeated among the notices, the user would be told
    // twice.
    QVERIFY(fet.avisos.isEmpty());
    const QString motiu = fet.fallits().first().motiu;
    QVERIFY2(motiu.startsWith(avis), qPrintable(motiu));
    QVERIFY(!QFile::exists(data));
    // No partly made document stays under the final name, where a later run that checks for
    // existing ones would take it for finished and leave it alone.
    QVERIFY(!QFile::exists(docs.path() + "/Trencada_1.docx"));
}

void DocumentsTest::writtenDocumentsSummed_data()
{
    QTest::addColumn<QStringList>("escrits");
    QTest::addColumn<QString>("resum");
    QTest::newRow("none") << QStringList{} << "No se ha escrito ningún documento";
    QTest::newRow("one") << QStringList{"/docs/Notas/A.docx"}
                         << "Se ha escrito 1 documento en la carpeta /docs/Notas";
    QTest::newRow("three in one folder")
        << QStringList{"/docs/Notas/A.docx", "/docs/Notas/B.docx", "/docs/Notas/C.docx"}
        << "Se han escrito 3 documentos en la carpeta /docs/Notas";
    // Folders are told once, in the order they first appear: the third document goes back to 2023,
    // so the count is three and the list has two lines.
    QTest::newRow("in two folders")
        << QStringList{"/docs/2023/A.docx", "/docs/2024/B.docx", "/docs/2023/C.docx"}
        << "Se han escrito 3 documentos en las carpetas:\n/docs/2023\n/docs/2024";
}

// How many documents a run wrote and where, whatever else it left alone or
// could not make.
void DocumentsTest::writtenDocumentsSummed()
{
    QFETCH(QStringList, escrits);
    QFETCH(QString, resum);
    DocumentsFets fets;
    // One document omitted before and one failed after the written ones, both in a folder of their
    // own: if either were counted, the number would be wrong or /docs/Otros would appear in the
    // summary.
    fets.omes("/docs/Otros/Z.docx");
    for (const QString& fitxer : escrits)
        fets.escrit(fitxer);
    fets.falla("/docs/Otros/Y.docx", "Permiso denegado");
    QCOMPARE(ResumDocumentsEscrits(fets), resum);
}

void DocumentsTest::documentThatCannotStartIsReported_data()
{
    // The row picks the call (print or open) and whether the file exists. A missing file gets the
    // same message from both, since it is noticed before the launcher is asked.
    QTest::addColumn<bool>("imprimeix");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QString>("missatge");
    QTest::newRow("open") << false << false << "No se puede abrir el documento";
    // The second copy is not tried once the first could not start.
    QTest::newRow("print two copies") << true << false << "No se puede imprimir el documento";
    QTest::newRow("open, file gone") << false << true << "Documento inexistente";
    QTest::newRow("print, file gone") << true << true << "Documento inexistente";
}

void DocumentsTest::documentThatCannotStartIsReported()
{
    QFETCH(bool, imprimeix);
    QFETCH(bool, gone);
    QFETCH(QString, missatge);
    LlancadorProva llancador;
    QTemporaryDir docs;
    const QString cami = docs.filePath("Carta.docx");
    QFile f(cami);
    // With gone set, the open is never evaluated and no file is made; closing a QFile that is not
    // open does nothing.
    QVERIFY(gone || f.open(QIODevice::WriteOnly));
    f.close();
    // The launcher refuses both actions, so a missing file has to be told by its own message and
    // not by the launcher's refusal.
    llancador.obreOk = false;
    llancador.imprimeixOk = false;
    const Result<> r = imprimeix ? ImprimeixDocumentWord(llancador, cami, 2, "Oficina")
                                 : ObreDocumentWord(llancador, cami);
    QVERIFY(!r);
    // Opening names the document, for the user to find it.
    QCOMPARE(r.failure().text(), imprimeix || gone ? missatge : missatge + "\r\n" + cami);
    // The launcher records refused attempts too. A missing file must leave none, and two copies
    // asked for must leave one.
    const QStringList tried = gone ? QStringList() : QStringList{cami};
    if (imprimeix)
        QCOMPARE(llancador.impresos.size(), tried.size());
    else
        QCOMPARE(llancador.oberts, tried);
}

void DocumentsTest::documentsThatCannotBeOpenedToldOnce_data()
{
    QTest::addColumn<bool>("obre");           // whether the desktop has a program for them
    QTest::addColumn<QStringList>("fitxers"); // "-" before a file gone meanwhile
    QTest::addColumn<QString>("missatge");    // "<d>" for the folder; none when empty
    // An empty message stands for success, as the comparison at the end of the test turns a result
    // without failure into an empty text.
    QTest::newRow("all opened") << true << QStringList{"A.docx", "B.docx"} << QString();
    QTest::newRow("one gone") << true << QStringList{"A.docx", "-B.docx"}
                              << "Documento inexistente";
    QTest::newRow("no program, one")
        << false << QStringList{"A.docx"} << "No se puede abrir el documento\r\n<d>/A.docx";
    // With several documents in one folder the folder is named once, in the heading, and the lines
    // carry bare file names. In different folders, as in the next row, each line needs its full
    // path.
    QTest::newRow("no program, three")
        << false << QStringList{"A.docx", "B.docx", "C.xlsx"}
        << "No se pueden abrir estos documentos de la carpeta <d>:\r\nA.docx\r\nB.docx\r\nC.xlsx";
    QTest::newRow("no program, two folders")
        << false << QStringList{"2023/A.docx", "2024/B.docx"}
        << "No se pueden abrir estos documentos:\r\n<d>/2023/A.docx\r\n<d>/2024/B.docx";
}

// Documents opened one after another, as after a run: those that cannot be
// opened are told in one message, with where they are, not one box each.
void DocumentsTest::documentsThatCannotBeOpenedToldOnce()
{
    QFETCH(bool, obre);
    QFETCH(QStringList, fitxers);
    QFETCH(QString, missatge);
    LlancadorProva llancador;
    llancador.obreOk = obre;
    QTemporaryDir docs;
    QStringList camins;
    for (const QString& fitxer : fitxers) {
        // The dash is a mark of the table and is cut off before the path is made; the file's
        // folder is created all the same, so that only the file is missing.
        const bool gone = fitxer.startsWith('-');
        camins << docs.filePath(gone ? fitxer.mid(1) : fitxer);
        QVERIFY(QDir().mkpath(QFileInfo(camins.last()).path()));
        // Closed at the end of each turn, so no file is still held open when the documents are
        // opened together.
        QFile f(camins.last());
        QVERIFY(gone || f.open(QIODevice::WriteOnly));
    }
    const Result<> oberts = ObreDocuments(llancador, camins);
    // The temporary folder's name is known only at run time, so "<d>" in the expected text is
    // replaced here.
    QCOMPARE(oberts ? QString() : oberts.failure().text(),
             QString(missatge).replace("<d>", docs.path()));
}

// Each copy goes to the printer named.
void DocumentsTest::copiesPrintedOnThePrinterNamed()
{
    LlancadorProva llancador;
    QTemporaryDir docs;
    const QString cami = docs.filePath("Carta.docx");
    QFile f(cami);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(ImprimeixDocumentWord(llancador, cami, 2, "Oficina"));
    const LlancadorProva::Impres copia{cami, "Oficina"};
    // The outer parentheses keep the comma between the braces from being read as a separator of
    // the macro's arguments.
    QCOMPARE(llancador.impresos, (QList<LlancadorProva::Impres>{copia, copia}));
}

// The patterns use "*" for any run of characters and "?" for one, and the code loses its slashes
// just as when a document is written: "0000042/24/01.*" looks for "00000422401.*". The files found
// are compared as a list, so their order counts too.
void DocumentsTest::documentsFoundByPattern_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QStringList>("found");
    const QStringList word = {".docx", ".doc"};
    const QString supl = "DebitNoteSupl_00000422401.";
    QTest::newRow("every supplement, any case")
        << "0000042/24/01.*"
        << "DebitNoteSupl" << word
        << QStringList{supl + "1.docx", supl + "2.doc", "debitnotesupl_00000422401.3.DOCX"};
    // Without a wildcard the name has to match whole, so the supplements, which also begin with
    // "DebitNote", stay out.
    QTest::newRow("one document") << "0000042/24/01"
                                  << "DebitNote" << word
                                  << QStringList{"DebitNote_00000422401.docx"};
    // The four marks stand for "Supl"; the plain DebitNote file has nothing in their place and is
    // not found.
    QTest::newRow("one character in the name")
        << "0000042/24/01.2"
        << "DebitNote????" << word << QStringList{supl + "2.doc"};
    // "000004?" takes in contracts 0000042 and 0000043, both with supplement 1; the PDF of the
    // same name is kept out by its extension.
    QTest::newRow("one character in the code")
        << "000004?/24/01.1"
        << "DebitNoteSupl" << word
        << QStringList{supl + "1.docx", "DebitNoteSupl_00000432401.1.docx"};
    // ".doc" has to match the end of the name: taken as a beginning, it would bring in the .docx
    // files as well.
    QTest::newRow("old documents only")
        << "0000042/24/01.*"
        << "DebitNoteSupl" << QStringList{".doc"} << QStringList{supl + "2.doc"};
    QTest::newRow("none") << "0000099/24/01.*"
                          << "DebitNoteSupl" << word << QStringList();
}

// The documents of the year's folder only, whatever other kinds, contracts,
// extensions and years lie about.
void DocumentsTest::documentsFoundByPattern()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, extensions);
    QFETCH(QStringList, found);
    QTemporaryDir docs;
    const QString folder = docs.path() + "/2024/Notas/";
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(docs.path() + "/2023/Notas"));
    // Files that differ from one another in one thing at a time: supplement, case, contract,
    // extension, kind or year. The one in 2023 would match the "*" rows if the search left the
    // year's folder.
    const QStringList files = {"2024/Notas/DebitNoteSupl_00000422401.1.docx",
                               "2024/Notas/DebitNoteSupl_00000422401.2.doc",
                               "2024/Notas/debitnotesupl_00000422401.3.DOCX",
                               "2024/Notas/DebitNoteSupl_00000432401.1.docx",
                               "2024/Notas/DebitNoteSupl_00000422401.1.pdf",
                               "2024/Notas/DebitNote_00000422401.docx",
                               "2023/Notas/DebitNoteSupl_00000422401.9.docx"};
    for (const QString& file : files) {
        QFile f(docs.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    DadesConfiguracio config;
    config.DocBase = docs.path() + '/';
    config.DocAfegirAny = true;
    QStringList paths;
    // The expected paths have a single slash between year and folder, although the folder is
    // passed as "/Notas/".
    for (const QString& file : found)
        paths << folder + file;
    QCOMPARE(CercaDocuments(config, code, name, "/Notas/", 2024, extensions), paths);
}

void DocumentsTest::contractDocumentCode_data()
{
    // The code wanted is the number, year and layer, without what stands before and after. The
    // branch, the origin and the layer vary in length between rows, so cutting at fixed positions
    // would not serve them all.
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QString>("code");
    QTest::newRow("usual") << "ESP-IN/0000042/24/01-FQS"
                           << "0000042/24/01";
    QTest::newRow("three-character branch") << "ESP-INC/0000042/24/01-FQS"
                                            << "0000042/24/01";
    QTest::newRow("three-digit layer") << "ESP-IN/0000042/24/100-CXL"
                                       << "0000042/24/100";
    QTest::newRow("both") << "ESP-INC/0000042/24/100-CXL"
                          << "0000042/24/100";
    QTest::newRow("short origin") << "ES-IN/0000042/24/01-FQS"
                                  << "0000042/24/01";
    // No dashes and no slash before the number; the code begins at the eighth character, as it
    // does in the usual form.
    QTest::newRow("another form") << "ABCDEFG0000042/24/01XYZ"
                                  << "0000042/24/01";
}

void DocumentsTest::contractDocumentCode()
{
    QFETCH(QString, contract);
    QFETCH(QString, code);
    QCOMPARE(CodiDocumentContracte(contract), code);
}

void DocumentsTest::companyLookups()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, Nom, Pais, Logo) VALUES ('00001', "
                  "'Mutua', 'España', '/l.png')");
    QCOMPARE(textLlegit(NomCompanyia(c, "00001")), "Mutua");
    QCOMPARE(textLlegit(PaisCompanyia(c, "00001")), QString("España"));
    QCOMPARE(textLlegit(LogoCompanyia(c, "00001")), "/l.png");
    // An unknown code is an empty name and not a failure, which textLlegit would have shown as
    // text.
    QCOMPARE(textLlegit(NomCompanyia(c, "99999")), QString());
    // The quotes have to stay part of the value searched for. Read as SQL, the condition would be
    // true for the company above and the answer would be "Mutua".
    QCOMPARE(textLlegit(NomCompanyia(c, "0' OR '1'='1")), QString());
}

// A company table that cannot be read is a failure with the engine's word,
// never a company without a name; a run keeps the names it read already.
void DocumentsTest::companyLookupsUnreadable()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, Nom, NomBreu) "
                  "VALUES ('00001', 'Mutua', 'Mut')");
    NomsCompanyies noms(c);
    // Read while the table still works, so that noms has this name before the reads are cut.
    QCOMPARE(textLlegit(noms.nom("00001")), "Mutua");
    TallaLectura(c, "Companyies");
    // The kept full name does not help the short one: noms has to read the table for the short
    // name of 00001, and for 00002, which it was never asked about, so both fail like the direct
    // lookups.
    const QList<Result<QString>> llegits = {NomCompanyia(c, "00001"),    PaisCompanyia(c, "00001"),
                                            LogoCompanyia(c, "00001"),   NomBreuFitxer(c, "00001"),
                                            noms.nomBreuFitxer("00001"), noms.nom("00002")};
    for (const Result<QString>& llegit : llegits) {
        QVERIFY(!llegit);
        QVERIFY2(llegit.failure().text().contains("Companyies", Qt::CaseInsensitive),
                 qPrintable(llegit.failure().message()));
    }
    // Comes from what noms kept, since the table can no longer be read.
    QCOMPARE(textLlegit(noms.nom("00001")), "Mutua");
}

void DocumentsTest::shortNameForFiles()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, NomBreu) VALUES ('00001', ?)",
               {QString("Cía. Seguros")});
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, NomBreu) VALUES ('00002', 'Abc123')");
    // A company without a short name gives an empty text below, not a failure.
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia) VALUES ('00003')");
    // What is not a plain letter or digit becomes a dash, one for one: the accented letter gives
    // the first, the full stop and the space the two together.
    QCOMPARE(textLlegit(NomBreuFitxer(c, "00001")), "C-a--Seguros");
    QCOMPARE(textLlegit(NomBreuFitxer(c, "00002")), "Abc123");
    QCOMPARE(textLlegit(NomBreuFitxer(c, "00003")), QString());
}

// Every company gets a text of its own in the name of its documents,
// whatever its short name and its code: the short name's text while no
// other company's makes it, else with the code between brackets, where a
// "/" of the code, which a file name drops, cannot make it another's. A
// name as stored keeps its form by the same rule; one that is no longer the
// company's takes the code, one of no company's code only where a company's
// makes its text.
void DocumentsTest::companyFileNamesNeverShared()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    // Code, short name and expected text. Two companies called SURRE both take their code, in
    // brackets: joined by a dash, 00006 would get "SURRE-00006", which is the short name of 00007.
    // P/1 and P1 share ZZ, and since a file name drops the slash, the first has its own written as
    // %2F.
    const QList<QStringList> companyies = {{"00003", "SURRE", "SURRE(00003)"},
                                           {"00006", "SURRE", "SURRE(00006)"},
                                           {"00007", "SURRE-00006", "SURRE-00006"},
                                           {"00008", "Sur Re.", "Sur-Re-"},
                                           {"X-1", "AB", "AB(X-1)"},
                                           {"X", "AB", "AB(X)"},
                                           {"P/1", "ZZ", "ZZ(P%2F1)"},
                                           {"P1", "ZZ", "ZZ(P1)"},
                                           {"00009", "A/B", "A-B"}};
    for (const QStringList& cia : companyies)
        ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, NomBreu) VALUES (?, ?)",
                   {cia[0], cia[1]});
    // Built after all the companies are in, because whether a short name is shared depends on the
    // whole table.
    NomsCompanyies noms(c);
    DadesConfiguracio config;
    config.DocBase = "/docs/";
    QHash<QString, QString> deQui; // a document's file name, as looked for, and its company
    for (const QStringList& cia : companyies) {
        QCOMPARE(textLlegit(noms.nomFitxer(cia[0])), cia[2]);
        // A document may be named from the company's present short name or from one stored
        // earlier, so both forms have to stay apart from those of other companies.
        for (const Result<QString>& nom :
             {noms.nomFitxer(cia[0]), noms.nomFitxer(cia[0], cia[1])}) {
            // Names are compared as they end up on disk, after CamiDocument has dropped or
            // replaced characters, and without regard to case, since the search for documents
            // ignores it.
            const QString fitxer = QFileInfo(CamiDocument(config, textLlegit(nom), "Doc", "", 2024))
                                       .fileName()
                                       .toCaseFolded();
            // A name not seen before falls back to this company's own code and passes; both forms
            // of one company may therefore coincide, but not those of two.
            QVERIFY2(deQui.value(fitxer, cia[0]) == cia[0],
                     qPrintable(fitxer + " of " + deQui.value(fitxer) + " and " + cia[0]));
            deQui.insert(fitxer, cia[0]);
        }
    }
    // A code that belongs to no company has no short name, which leaves the code in its brackets.
    QCOMPARE(textLlegit(noms.nomFitxer("99999")), "(99999)");
    // Code, stored name and expected text. "A/B" would lose its slash and read "AB", the short
    // name of X and X-1, so it takes the code. SURRE stored for 00007 is other companies' name and
    // takes it too, as does "Sur Re." for the unknown code 5. "Antigua" and "AGENTE" are no
    // company's name now and stay as they are.
    const QList<QStringList> comArxivats = {
        {"00008", "Sur Re.", "Sur Re."},    {"00009", "A/B", "A/B(00009)"},
        {"00006", "SURRE", "SURRE(00006)"}, {"00007", "SURRE-00006", "SURRE-00006"},
        {"00007", "SURRE", "SURRE(00007)"}, {"00008", "Antigua", "Antigua"},
        {"5", "AGENTE", "AGENTE"},          {"5", "Sur Re.", "Sur Re.(5)"}};
    for (const QStringList& nom : comArxivats)
        QCOMPARE(textLlegit(noms.nomFitxer(nom[0], nom[1])), nom[2]);
}

void DocumentsTest::contractTypeNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("facOblig");
    QTest::addColumn<QString>("spanish");
    QTest::addColumn<QString>("english");
    // The type is told by the last three letters, whatever comes before them: a whole contract
    // code, "X-" or nothing at all.
    QTest::newRow("CQS") << "ESP-IN/0000042/24/01-CQS" << false
                         << "Contrato de reaseguro Quota-Share"
                         << "Quota-Share Reinsurance Treaty";
    QTest::newRow("CQS fac-oblig")
        << "X-CQS" << true << "Contrato de reaseguro Fac-Oblig Proporcional"
        << "Fac-Oblig Quota-Share Reinsurance Treaty";
    QTest::newRow("FAY") << "FAY" << false << "Facility"
                         << "Facility";
    // The fac-oblig flag is set here and changes nothing, unlike in the quota-share row above.
    QTest::newRow("CXL") << "X-CXL" << true << "Contrato de reaseguro Excess Of Loss"
                         << "Excess of Loss Reinsurance Treaty";
    // Capitals matter: "cqs" is as unknown as "ABC", and both give an empty text in the two
    // languages.
    QTest::newRow("lower case") << "x-cqs" << false << ""
                                << "";
    QTest::newRow("unknown") << "X-ABC" << false << ""
                             << "";
}

void DocumentsTest::contractTypeNames()
{
    QFETCH(QString, code);
    QFETCH(bool, facOblig);
    QFETCH(QString, spanish);
    QFETCH(QString, english);
    QCOMPARE(DescripcioNegoci(code, facOblig), spanish);
    QCOMPARE(DescripcioNegociAngles(code, facOblig), english);
}

void DocumentsTest::mailingAddress()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, Nom, NomBreu, Adreca, CP, "
                  "Poblacio, Provincia, Pais) "
                  "VALUES ('00001', 'Cedente', 'CED', 'Calle 1', '08001', 'Barcelona', "
                  "'Barcelona', 'España')");
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, Nom, Adreca, Pais) VALUES "
                  "('00002', 'Corredor', 'Av. 2', 'Francia')");
    // Contact 3 goes in before contact 1, so taking the first row inserted would give the wrong
    // one. It also has an address, which must not fill the gap left by contact 1.
    ExecutaSQL(c, "INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte, "
                  "Adreca, EnviamentDocumentacio) "
                  "VALUES ('00002', 3, 'Tres', 'Rue 3', 1)");
    ExecutaSQL(c, "INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte, "
                  "EnviamentDocumentacio) "
                  "VALUES ('00002', 1, 'Uno', 1)");
    // Without an intermediary the letter goes to the company itself, and the last argument, the
    // contact for the intermediary, plays no part.
    Result<AdrecaEnviament> a = DadesEnviament(c, "00001", "Sr. Pérez", "", "otro");
    QVERIFY(a);
    QCOMPARE(a->Codi, "00001");
    QCOMPARE(a->Contacte, QString("Sr. Pérez"));
    QCOMPARE(a->Adreca, "Calle 1");
    // A blank intermediary is none.
    a = DadesEnviament(c, "00001", "Sr. Pérez", "  ", "otro");
    QCOMPARE(a->Codi, "00001");
    QCOMPARE(a->Contacte, QString("Sr. Pérez"));
    // The code's trailing blank is dropped before the search. The letter then goes to the
    // intermediary, and its contact in the table wins over the "Sra. Ruiz" passed in.
    a = DadesEnviament(c, "00001", "Sr. Pérez", "00002 ", "Sra. Ruiz");
    QCOMPARE(a->Codi, "00002");
    QCOMPARE(a->Nom, "Corredor");
    QCOMPARE(a->Contacte, "Uno");   // the lowest documentation contact
    QCOMPARE(a->Adreca, QString()); // its empty address wins over the company's
    QCOMPARE(a->Pais, "Francia");   // the country stays the company's
    // A company that is not in the table is no failure: the code and the contact given come back,
    // with the name empty.
    a = DadesEnviament(c, "99999", "Nadie", "", "");
    QCOMPARE(a->Codi, "99999");
    QCOMPARE(a->Contacte, "Nadie");
    QCOMPARE(a->Nom, QString());
}

void DocumentsTest::mailingAddressCutShort_data()
{
    QTest::addColumn<QString>("taula");
    QTest::newRow("company") << "Companyies";
    QTest::newRow("contact") << "ContactesCompanyies";
}

// A company or a contact whose row cannot be read is a failure, never an
// address without its name or its contact.
void DocumentsTest::mailingAddressCutShort()
{
    QFETCH(QString, taula);
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, Nom) VALUES ('00001', 'Mutua')");
    // The company has a documentation contact, so there is a row to read in both tables and
    // cutting either one has to be noticed.
    ExecutaSQL(c, "INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte, "
                  "EnviamentDocumentacio) VALUES ('00001', 1, 'Uno', 1)");
    // Cuts the reading of this company's row in the table under test, with a message of its own
    // that can be recognised below.
    TallaLecturaA(c, taula, "CodiCompanyia = '00001'", "Lectura tallada");
    const Result<AdrecaEnviament> a = DadesEnviament(c, "00001", "Sr. Pérez", "", "");
    // The address goes into the message only when there is one; on the expected path the result
    // holds a failure and has no fields to read.
    QVERIFY2(!a, a ? qPrintable(a->Nom + " / " + a->Contacte) : "");
    // The cause has to arrive unchanged from the database, so that this failure is not mistaken
    // for another one.
    QVERIFY2(a.failure().text().contains("Lectura tallada"), qPrintable(a.failure().message()));
}
