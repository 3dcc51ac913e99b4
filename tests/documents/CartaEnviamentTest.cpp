#include "CartaEnviamentTest.h"

#include "LibreOfficeProva.h"
#include "ProvaDocuments.h"
#include "ProvaDocumentsBorder.h"
#include "documents/CartaEnviament.h"
#include "documents/frmImpressionsBorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Unio = QStringLiteral("Reaseguros \"La Unión\", S.A.");

// Of the cedent 00001 and 31/03/2006 without producer: premiums (1),
// claims (2), reserves (3), type FXL (4), branch 13 (5); of another date
// (6) and of the producer 00002 (7). The reinsurer 00005 has a quote and
// accents in its name and address. Documents are filed under `docs`.
struct ProvaCarta : ProvaDocumentsBorder {
    QTemporaryDir docs;

    ProvaCarta()
    {
        sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        sessio.config.DocBase = docs.path() + '/';
        executa(
            "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, Adreca, CP, "
            "Poblacio, Provincia, Pais) VALUES (?, 'R', ?, 'UNION', ?, '08007', "
            "'Barcelona', 'Barcelona', ?)",
            {"00005", Unio, QString::fromUtf8("Pº de Gràcia, 12"), QString::fromUtf8("España")});
        creaGermansProva(c());
        creaBorderProva(c(), {6, QString(""), QDate(2006, 6, 30)});
        creaBorderProva(c(), {7, QString("00002")});
    }

    // Lines "<bordereau>:<reinsurer>:<intermediary>", each its own movement;
    // the placement lines name their contacts Luis and Ana.
    void linies(const QStringList& linies)
    {
        int id = 0;
        for (const QString& l : linies) {
            const int border = l.section(':', 0, 0).toInt();
            const QString tipusBorder = border == 2 ? "S" : border == 3 ? "R" : "P";
            creaLiniaProva(c(), {border, ++id, "MAD-12/0000001/05/01-FQS", l.section(':', 1, 1),
                                 l.section(':', 2, 2), 2005, tipusBorder});
        }
        executa("UPDATE ColocacioComu SET ContacteReasseguradora = 'Luis', ContacteDovrel = 'Ana'");
    }

    MergeData cartes(const BorderActual& border = BorderProvaActual())
    {
        const Result<MergeData> r = CartesEnviamentBorder(c(), border, sessio.rellotge.avui());
        if (!r) qWarning() << r.failure().message();
        return r ? *r : MergeData{};
    }
};

} // namespace

void CartaEnviamentTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void CartaEnviamentTest::oneLetterPerParty_data()
{
    QTest::addColumn<QStringList>("linies");
    QTest::addColumn<QStringList>("cartes");
    const QString sur = "Sur Re AG|Luis", media = "Media Brokers Ltd|Ana";
    QTest::newRow("premiums and claims of one reinsurer")
        << QStringList{"1:00003: ", "2:00003: ", "1:00003: "} << QStringList{sur};
    QTest::newRow("placed directly and through an intermediary")
        << QStringList{"1:00003:00002", "2:00003: "} << QStringList{sur, media};
    QTest::newRow("an intermediary's reinsurers, and its lines without one")
        << QStringList{"1:00004:00002", "1:00003:00002", "3: :00002"}
        << QStringList{media, media, media};
    QTest::newRow("every kind, type and branch of the date, no other date or producer")
        << QStringList{"4:00004: ", "5:00005: ", "3:00003: ", "6:00001: ", "7:00002: "}
        << QStringList{sur, "Otra Re SE|Luis", Unio + "|Luis"};
}

// One record per intermediary and reinsurer, in their order (those placed
// directly first), each to the intermediary when there is one.
void CartaEnviamentTest::oneLetterPerParty()
{
    QFETCH(QStringList, linies);
    QFETCH(QStringList, cartes);
    ProvaCarta p;
    p.linies(linies);
    QCOMPARE(CampsRegistres(p.cartes(), {"NomReass", "ContacteReass"}), cartes);
}

void CartaEnviamentTest::quarterOfTheDateYearOfTheCode_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("trimestre");
    QTest::addColumn<QString>("any");
    QTest::newRow("2006/3 of 31/03/2006") << "2006/3" << QDate(2006, 3, 31) << "1"
                                          << "2006";
    QTest::newRow("2026/12 of 31/12/2026") << "2026/12" << QDate(2026, 12, 31) << "4"
                                           << "2026";
    QTest::newRow("2026/9 of 01/07/2026") << "2026/9" << QDate(2026, 7, 1) << "3"
                                          << "2026";
}

// The record whole: today, the quarter of the bordereau's date and the
// year of its code, the cedent and the addressee with its quote and accents
// as stored.
void CartaEnviamentTest::quarterOfTheDateYearOfTheCode()
{
    QFETCH(QString, codi);
    QFETCH(QDate, data);
    QFETCH(QString, trimestre);
    QFETCH(QString, any);
    ProvaCarta p;
    p.linies({"1:00005: "});
    BorderActual border = BorderProvaActual();
    border.CodiBordero = codi;
    border.DataBorder = data;
    p.executa("UPDATE Borders SET DataBorder = ?", {data});
    const MergeData d = p.cartes(border);
    QCOMPARE(d.fields.join(','), "DataActual,Trimestre,Ann,NomCedent,NomReass,ContacteReass,"
                                 "AdrecaReass,CPReass,PoblacioReass,ProvinciaReass,PaisReass");
    QCOMPARE(d.rows, QList<QStringList>({{"01-jun-24", trimestre, any, "Norte Seguros SA", Unio,
                                          "Luis", QString::fromUtf8("Pº de Gràcia, 12"), "08007",
                                          "Barcelona", "Barcelona", QString::fromUtf8("España")}}));
}

// The window's option, on a bordereau not yet finalised, merges both
// letters into one document filed with the bordereaux, named after the
// cedent and the date, and opens it; the user is told where it went. A
// second run makes it again in its place. Word's format and LibreOffice
// read the values intact.
void CartaEnviamentTest::writtenIntoTheDocumentsFolderAndOpened()
{
    ProvaCarta p;
    p.sessio.config.DocBordereauxPrimes = "Primas/";
    p.linies({"1:00005: ", "2:00003:00002"});
    const auto w = obreImpressionsBorder(p);
    prem(*w, "optFields_6");
    prem(*w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(), QStringList{"Proceso finalizado"});
    const QString carta = p.docs.filePath("Primas/CartaEnvioBordero_NORTE.20060331.docx");
    QCOMPARE(p.llancador.oberts, QStringList{carta});
    QCOMPARE(p.dialegs.missatges.last().detall,
             "Se ha escrito 1 documento en la carpeta " +
                 QDir::toNativeSeparators(p.docs.filePath("Primas")));
    prem(*w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(), QStringList({"Proceso finalizado", "Proceso finalizado"}));
    QCOMPARE(p.llancador.oberts, QStringList({carta, carta}));
    QCOMPARE(QDir(p.docs.filePath("Primas")).entryList(QDir::Files),
             QStringList{QFileInfo(carta).fileName()});
    const QString text = TextDocx(carta);
    const qsizetype unio = text.indexOf(Unio), media = text.indexOf("Media Brokers Ltd");
    QVERIFY2(unio >= 0 && media > unio, qPrintable(text));
    QVERIFY2(text.contains(QString::fromUtf8("1º trimestre de 2005")), qPrintable(text));
    QVERIFY2(text.contains(QString::fromUtf8("Pº de Gràcia, 12")), qPrintable(text));

    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QString llegit = textLibreOffice(carta, p.docs.filePath("txt"), &error);
    QVERIFY2(!llegit.isEmpty(), qPrintable(error));
    for (const QString& valor : {Unio, QString("Media Brokers Ltd"), QString("Norte Seguros SA")})
        QVERIFY2(llegit.contains(valor), qPrintable(llegit));
}

// No lines: the merge's word and nothing made. A missing template: one
// failed entry, nothing opened. A letter the desktop cannot open: made
// under the documents' folder, and told with its path.
void CartaEnviamentTest::nothingMadeOrNotOpened()
{
    ProvaCarta p;
    Notices avisos;
    QVERIFY(documentsDe(GeneraCartaEnviament(p.sessio, BorderProvaActual()), avisos).isEmpty());
    QCOMPARE(avisos,
             Notices({{Notice::Kind::Information, "No hay datos para generar el documento"}}));

    p.linies({"1:00003: "});
    const QString programa = p.sessio.CamiPrograma;
    QTemporaryDir sensePlantilles;
    p.sessio.CamiPrograma = sensePlantilles.path();
    avisos.clear();
    QList<DocumentFet> fets =
        documentsDe(GeneraCartaEnviament(p.sessio, BorderProvaActual()), avisos);
    QCOMPARE(fets.size(), 1);
    QVERIFY(fets[0].estat == DocumentFet::Estat::Fallit);
    QCOMPARE(fets[0].motiu, "Documento inexistente: " + sensePlantilles.path() +
                                "/templates/CartaEnvioBordero.docx");
    QVERIFY(avisos.isEmpty());

    p.sessio.CamiPrograma = programa;
    p.llancador.obreOk = false;
    fets = documentsDe(GeneraCartaEnviament(p.sessio, BorderProvaActual()), avisos);
    QCOMPARE(fets.size(), 1);
    QVERIFY(fets[0].estat == DocumentFet::Estat::Escrit);
    QVERIFY(fets[0].fitxer.startsWith(p.docs.path() + '/'));
    QCOMPARE(p.llancador.oberts, QStringList{fets[0].fitxer});
    QCOMPARE(avisos.size(), 1);
    QCOMPARE(avisos[0].kind, Notice::Kind::Error);
    QVERIFY2(avisos[0].text.endsWith(fets[0].fitxer), qPrintable(avisos[0].text));
}
