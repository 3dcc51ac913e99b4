#include "DocumentsTest.h"

#include "BaseDadesProva.h"
#include "ServeisProva.h"
#include "foundation/Companyies.h"
#include "foundation/Documents.h"
#include "foundation/Sessio.h"
#include "platform/office/MergeDataFile.h"
#include "platform/office/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString writeData(const QStringList& fields, const QList<QStringList>& rows)
{
    MergeData data;
    data.fields = fields;
    data.rows = rows;
    const QString path = FitxerTemporal();
    MergeDataFile::write(path, data);
    return path;
}

QString documentXml(const QString& docx)
{
    office::ZipPackage zip;
    if (!zip.open(docx)) return {};
    return QString::fromUtf8(zip.part("word/document.xml"));
}

} // namespace

void DocumentsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void DocumentsTest::documentPaths_data()
{
    QTest::addColumn<bool>("yearLevel");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("path");
    QTest::newRow("no year") << false << "DebitNote/"
                             << "0000123/24/01"
                             << "/docs/DebitNote/DebitNote_00001232401";
    QTest::newRow("year") << true << "/DebitNote/"
                          << "0000123/24/01"
                          << "/docs/2024/DebitNote/DebitNote_00001232401";
    QTest::newRow("no slash") << false << ""
                              << "ABC"
                              << "/docs/DebitNote_ABC";
    QTest::newRow("old separators") << false << "DebitNote\\"
                                    << "1/2"
                                    << "/docs/DebitNote/DebitNote_12";
    QTest::newRow("climbing code") << false << ""
                                   << "../../etc/x"
                                   << "/docs/DebitNote_....etcx";
    QTest::newRow("climbing folder") << false << "../../etc/"
                                     << "1"
                                     << "/docs/--/--/etc/DebitNote_1";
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
    QVERIFY(QDir::cleanPath(path).startsWith("/docs/"));

    // A session without a base folder writes into its data folder's Documents.
    ServeisProva s;
    s.sessio.CamiDades = "/dades";
    s.sessio.config.DocAfegirAny = yearLevel;
    QCOMPARE(CamiDocument(s.sessio, code, "DebitNote", folder, 2024),
             QString(path).replace("/docs/", "/dades/Documents/"));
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
    const QString enye = QString(QChar(0x00F1));
    const QString path =
        CamiDocument(config, "0000123/24/01", enye.repeated(300), QString(300, 'c') + '/', 2024);
    QVERIFY(path.startsWith("/docs/" + QString(200, 'c')));
    const QStringList parts = path.mid(6).split('/');
    QCOMPARE(parts.size(), 2);
    for (const QString& part : parts)
        QVERIFY(part.toUtf8().size() + QByteArray(".docx.XXXXXX").size() <= 255);
    QVERIFY(parts[1].startsWith(enye.repeated(100)));
    QVERIFY(parts[1].endsWith("_00001232401"));

    ServeisProva s;
    QTemporaryDir docs;
    s.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
    s.sessio.config.DocBase = docs.path() + '/';
    const QString data = writeData({"Codi"}, {{"1"}});
    QString made;
    QVERIFY(CombinaDocument(s.sessio, QString(400, '9'), "CartaMostra", "", data, 2024, false, true,
                            &made));
    QVERIFY(QFile::exists(made));
    QCOMPARE(QFileInfo(made).absolutePath(), QFileInfo(docs.path()).absoluteFilePath());
    QVERIFY(s.dialegs.missatges.isEmpty());
}

void DocumentsTest::temporaryFileIsPrivateAndNew()
{
    const QString a = FitxerTemporal();
    const QString b = FitxerTemporal();
    QVERIFY(!a.isEmpty() && a != b);
    QVERIFY(QFile::exists(a));
    QCOMPARE(QFile::permissions(a) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    QFile::remove(a);
    QFile::remove(b);
}

void DocumentsTest::mergeMakesTheDocumentAndDropsTheData()
{
    ServeisProva s;
    QTemporaryDir docs;
    s.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
    s.sessio.config.DocBase = docs.path() + '/';
    const QString data =
        writeData({"Codi", "NomCedent", "Assegurat", "Població", "Observacions"},
                  {{"ESP-IN/0000042/24/01-FQS", "Mutua \"La Fe\", S.A.", "Ñandú", "león", "a\nb"},
                   {"ESP-IN/0000043/24/01-FQS", "Otra", "X", "vic", ""}});
    QString made;
    QVERIFY(CombinaDocument(s.sessio, "0000042/24/01", "CartaMostra", "Cartes/", data, 2024, true,
                            true, &made));
    QVERIFY(!QFile::exists(data));
    QCOMPARE(made, docs.path() + "/Cartes/CartaMostra_00000422401.docx");
    const QString xml = documentXml(made);
    QVERIFY(xml.contains("Mutua &quot;La Fe&quot;, S.A.") || xml.contains("Mutua \"La Fe\", S.A."));
    QVERIFY(xml.contains(QString("Ñandú")));
    QVERIFY(xml.contains(QString("LEÓN")));
    QVERIFY(xml.contains("Otra"));
    QVERIFY(s.dialegs.missatges.isEmpty());
}

void DocumentsTest::existingDocumentIsLeftAlone()
{
    ServeisProva s;
    QTemporaryDir docs;
    s.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
    s.sessio.config.DocBase = docs.path() + '/';
    const QString target = docs.path() + "/CartaMostra_1.docx";
    QFile f(target);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    for (bool warn : {false, true}) {
        const QString data = writeData({"Codi"}, {{"1"}});
        QVERIFY(!CombinaDocument(s.sessio, "1", "CartaMostra", "", data, 2024, true, warn));
        QVERIFY(!QFile::exists(data));
        QCOMPARE(s.dialegs.missatges.size(), warn ? 1 : 0);
    }
    QCOMPARE(s.dialegs.missatges[0].text, "El documento ya existe");
    QFile again(target);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("old"));
    // Without the check the document is made again over the old one.
    const QString data = writeData({"Codi"}, {{"1"}});
    QVERIFY(CombinaDocument(s.sessio, "1", "CartaMostra", "", data, 2024, false, true));
    QVERIFY(QFileInfo(target).size() > 3);
}

void DocumentsTest::missingTemplateIsReported()
{
    ServeisProva s;
    QTemporaryDir docs;
    s.sessio.CamiPrograma = docs.path();
    s.sessio.config.DocBase = docs.path() + '/';
    const QString data = writeData({"Codi"}, {{"1"}});
    QVERIFY(!CombinaDocument(s.sessio, "1", "NoHiEs", "", data, 2024, true, true));
    QVERIFY(!QFile::exists(data));
    QCOMPARE(s.dialegs.texts(), QStringList{"Documento inexistente"});
    QVERIFY(!QFile::exists(docs.path() + "/NoHiEs_1.docx"));
}

void DocumentsTest::documentThatCannotStartIsReported_data()
{
    QTest::addColumn<bool>("imprimeix");
    QTest::addColumn<QString>("missatge");
    QTest::newRow("open") << false << "No se puede abrir el documento";
    // The second copy is not tried once the first could not start.
    QTest::newRow("print two copies") << true << "No se puede imprimir el documento";
}

void DocumentsTest::documentThatCannotStartIsReported()
{
    QFETCH(bool, imprimeix);
    QFETCH(QString, missatge);
    ServeisProva s;
    QTemporaryDir docs;
    const QString cami = docs.filePath("Carta.docx");
    QFile f(cami);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    s.llancador.obreOk = false;
    s.llancador.imprimeixOk = false;
    QVERIFY(imprimeix ? !ImprimeixDocumentWord(s.sessio, cami, 2)
                      : !ObreDocumentWord(s.sessio, cami));
    QCOMPARE(imprimeix ? s.llancador.impresos : s.llancador.oberts, QStringList{cami});
    // Opening names the document, for the user to find it.
    QCOMPARE(s.dialegs.texts(), QStringList{imprimeix ? missatge : missatge + "\r\n" + cami});
}

void DocumentsTest::companyLookups()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    QVERIFY(c.executaOk("INSERT INTO Companyies (CodiCompanyia, Nom, Pais, Logo) VALUES ('00001', "
                        "'Mutua', 'España', '/l.png')"));
    QCOMPARE(NomCompanyia(c, "00001"), "Mutua");
    QCOMPARE(PaisCompanyia(c, "00001"), QString("España"));
    QCOMPARE(LogoCompanyia(c, "00001"), "/l.png");
    QCOMPARE(NomCompanyia(c, "99999"), QString());
    QCOMPARE(NomCompanyia(c, "0' OR '1'='1"), QString());
}

void DocumentsTest::shortNameForFiles()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    QVERIFY(c.executaOk("INSERT INTO Companyies (CodiCompanyia, NomBreu) VALUES ('00001', ?)",
                        {QString("Cía. Seguros")}));
    QVERIFY(
        c.executaOk("INSERT INTO Companyies (CodiCompanyia, NomBreu) VALUES ('00002', 'Abc123')"));
    QVERIFY(c.executaOk("INSERT INTO Companyies (CodiCompanyia) VALUES ('00003')"));
    QCOMPARE(NomBreuFitxer(c, "00001"), "C-a--Seguros");
    QCOMPARE(NomBreuFitxer(c, "00002"), "Abc123");
    QCOMPARE(NomBreuFitxer(c, "00003"), QString());
}

void DocumentsTest::contractTypeNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("facOblig");
    QTest::addColumn<QString>("spanish");
    QTest::addColumn<QString>("english");
    QTest::newRow("CQS") << "ESP-IN/0000042/24/01-CQS" << false
                         << "Contrato de reaseguro Quota-Share"
                         << "Quota-Share Reinsurance Treaty";
    QTest::newRow("CQS fac-oblig")
        << "X-CQS" << true << "Contrato de reaseguro Fac-Oblig Proporcional"
        << "Fac-Oblig Quota-Share Reinsurance Treaty";
    QTest::newRow("FAY") << "FAY" << false << "Facility"
                         << "Facility";
    QTest::newRow("CXL") << "X-CXL" << true << "Contrato de reaseguro Excess Of Loss"
                         << "Excess of Loss Reinsurance Treaty";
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
    QVERIFY(c.executaOk("INSERT INTO Companyies (CodiCompanyia, Nom, NomBreu, Adreca, CP, "
                        "Poblacio, Provincia, Pais) "
                        "VALUES ('00001', 'Cedente', 'CED', 'Calle 1', '08001', 'Barcelona', "
                        "'Barcelona', 'España')"));
    QVERIFY(c.executaOk("INSERT INTO Companyies (CodiCompanyia, Nom, Adreca, Pais) VALUES "
                        "('00002', 'Corredor', 'Av. 2', 'Francia')"));
    QVERIFY(c.executaOk("INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte, "
                        "Adreca, EnviamentDocumentacio) "
                        "VALUES ('00002', 3, 'Tres', 'Rue 3', 1)"));
    QVERIFY(c.executaOk("INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte, "
                        "EnviamentDocumentacio) "
                        "VALUES ('00002', 1, 'Uno', 1)"));
    AdrecaEnviament a;
    DadesEnviament(c, "00001", "Sr. Pérez", "", "otro", a);
    QCOMPARE(a.Codi, "00001");
    QCOMPARE(a.Contacte, QString("Sr. Pérez"));
    QCOMPARE(a.Adreca, "Calle 1");
    DadesEnviament(c, "00001", "Sr. Pérez", "00002", "Sra. Ruiz", a);
    QCOMPARE(a.Codi, "00002");
    QCOMPARE(a.Nom, "Corredor");
    QCOMPARE(a.Contacte, "Uno");   // the lowest documentation contact
    QCOMPARE(a.Adreca, QString()); // its empty address wins over the company's
    QCOMPARE(a.Pais, "Francia");   // the country stays the company's
    DadesEnviament(c, "99999", "Nadie", "", "", a);
    QCOMPARE(a.Codi, "99999");
    QCOMPARE(a.Contacte, "Nadie");
    QCOMPARE(a.Nom, QString());
}
