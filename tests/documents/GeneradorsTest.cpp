#include "GeneradorsTest.h"

#include "FallesProva.h"
#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"
#include "ProvaDocuments.h"
#include "documents/frmImpressions.h"
#include "platform/Dialegs.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The kinds made from the contract documents window, by their option, with
// paragraphs their document must hold.
void tipusGenerats()
{
    QTest::addColumn<int>("opcio");
    QTest::addColumn<QStringList>("paragrafs");
    const QString observacions = "Reaseguros Dos\n\nSujeto a \"inspección\"\nprevia\n\n";
    QTest::newRow("lay-off sheet") << 0
                                   << QStringList{"Hotel \"Sol\", S.A.\nPlaya",
                                                  "Juan",
                                                  "Re---B-",
                                                  "B1-Ltd",
                                                  "Reino Unido",
                                                  "12,5000%",
                                                  "BRK-9",
                                                  "Francia",
                                                  observacions};
    QTest::newRow("cover note") << 2
                                << QStringList{"Productor SL",
                                               "Att. Juan",
                                               "Rue 1",
                                               "Contrato / Contract: " + CodiDocs,
                                               "Orden / Order: 50,0000%",
                                               "Re---B-",
                                               "R2",
                                               "R3",
                                               "10,0000%",
                                               observacions};
    QTest::newRow("debit note's letter")
        << 3 << QStringList{"Productor SL", "Att. Marie",       "Rue 1", "75001 Paris", "IdF",
                            "Francia",      "Ref.: " + CodiDocs};
}

struct OficinaGenerada {
    ProvaSessio p;
    QTemporaryDir docs;

    OficinaGenerada()
    {
        creaOficinaDocuments(p);
        creaColocacioDocuments(p);
        plantillesDelPrograma(p, docs);
    }
    // Where the window's kind files its document.
    QString document(int opcio) const
    {
        return docs.filePath(QString(TipusDocumentsContracte()[opcio].nom) + "_00000422401.docx");
    }
    // Creates the kind's document from the window, as the user does.
    QStringList crea(int opcio)
    {
        p.dialegs.neteja();
        frmImpressions w(p.sessio);
        w.CodiContracte = CodiDocs;
        w.CodiAny = 2024;
        w.show();
        prem(w, QString("optFields_%1").arg(opcio));
        prem(w, "cmbImprimir_2");
        return p.dialegs.texts();
    }
};

// The kind made from the window with `taula` unreadable: the engine's word
// about it with the error icon, no contract said missing, nothing written.
void comprovaTaulaIllegible(int opcio, const QString& taula)
{
    OficinaGenerada o;
    // SQLite empties a dropped table first, which the rows referring to it forbid.
    if (o.p.c().motor() == Motor::SQLite) o.p.executa("PRAGMA foreign_keys = OFF");
    TallaLectura(o.p.c(), taula);
    const QStringList texts = o.crea(opcio);
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].startsWith("No se ha podido generar el documento: ") &&
                 texts[0].contains(taula, Qt::CaseInsensitive) &&
                 !texts[0].contains("No existe el contrato"),
             qPrintable(texts[0]));
    QCOMPARE(o.p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QCOMPARE(texts[1], "Proceso finalizado");
    QVERIFY(QDir(o.docs.path()).isEmpty());
}

} // namespace

void GeneradorsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void GeneradorsTest::madeOnceFromTheWindow_data()
{
    tipusGenerats();
}

// Made from the window, the document holds the values merged and is not
// opened, and the user is told where it went; made again, it is left alone
// and the user told, and that nothing was written.
void GeneradorsTest::madeOnceFromTheWindow()
{
    QFETCH(int, opcio);
    QFETCH(QStringList, paragrafs);
    OficinaGenerada o;
    QCOMPARE(o.crea(opcio), QStringList{"Proceso finalizado"});
    QCOMPARE(o.p.dialegs.missatges.last().detall,
             "Se ha escrito 1 documento en la carpeta " +
                 QDir::toNativeSeparators(QFileInfo(o.document(opcio)).absolutePath()));
    const QByteArray xml = fixtures::part(o.document(opcio), "word/document.xml");
    const QStringList text = fixtures::paragraphs(xml);
    for (const QString& v : paragrafs)
        QVERIFY2(text.contains(v), qPrintable(v + " in " + text.join('|')));
    QVERIFY(o.p.llancador.oberts.isEmpty());

    QCOMPARE(o.crea(opcio), (QStringList{"El documento ya existe", "Proceso finalizado"}));
    QCOMPARE(o.p.dialegs.missatges.last().detall, "No se ha escrito ningún documento");
    QCOMPARE(fixtures::part(o.document(opcio), "word/document.xml"), xml);
}

void GeneradorsTest::readByLibreOffice_data()
{
    tipusGenerats();
}

void GeneradorsTest::readByLibreOffice()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    QFETCH(int, opcio);
    QFETCH(QStringList, paragrafs);
    OficinaGenerada o;
    o.crea(opcio);
    QString error;
    const QString text = textLibreOffice(o.document(opcio), o.docs.path(), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    for (const QString& v : paragrafs)
        for (const QString& linia : v.split('\n', Qt::SkipEmptyParts))
            QVERIFY2(text.contains(linia), qPrintable(linia + " in " + text));
}

void GeneradorsTest::contractDeletedMeanwhile_data()
{
    tipusGenerats();
}

// Nothing is written; the window names the contract, with the error icon.
void GeneradorsTest::contractDeletedMeanwhile()
{
    QFETCH(int, opcio);
    OficinaGenerada o;
    o.p.executa("DELETE FROM ColocacioComu");
    o.p.executa("DELETE FROM CapcaComu WHERE Codi = ?", {CodiDocs});
    QCOMPARE(o.crea(opcio), (QStringList{"No se ha podido generar el documento: "
                                         "No existe el contrato " +
                                             CodiDocs,
                                         "Proceso finalizado"}));
    QCOMPARE(o.p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QVERIFY(QDir(o.docs.path()).isEmpty());
}

void GeneradorsTest::contractUnreadable_data()
{
    tipusGenerats();
}

// Contracts that cannot be read are told with the engine's word, never as a
// contract that does not exist; nothing is written.
void GeneradorsTest::contractUnreadable()
{
    QFETCH(int, opcio);
    comprovaTaulaIllegible(opcio, "CapcaComu");
}

void GeneradorsTest::companiesUnreadable_data()
{
    tipusGenerats();
}

// Companies that cannot be read stop the document with the engine's word,
// never a document whose names are blank.
void GeneradorsTest::companiesUnreadable()
{
    QFETCH(int, opcio);
    comprovaTaulaIllegible(opcio, "Companyies");
}

// The kinds that list the placement lines.
void GeneradorsTest::placementLinesCutShort_data()
{
    QTest::addColumn<int>("opcio");
    QTest::newRow("lay-off sheet") << 0;
    QTest::newRow("cover note") << 2;
}

// Placement lines whose reading stops half-way stop the document with the
// engine's word, never a document with fewer reinsurers.
void GeneradorsTest::placementLinesCutShort()
{
    QFETCH(int, opcio);
    OficinaGenerada o;
    TallaLecturaA(o.p.sessio.connexio(), "ColocacioComu", "CodiReasseguradora = 'R0003'",
                  "Lectura tallada");
    const QStringList texts = o.crea(opcio);
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].startsWith("No se ha podido generar el documento: ") &&
                 texts[0].contains("Lectura tallada"),
             qPrintable(texts[0]));
    QCOMPARE(o.p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QCOMPARE(texts[1], "Proceso finalizado");
    QVERIFY(QDir(o.docs.path()).isEmpty());
}

// The kinds that read the contract's premium.
void GeneradorsTest::premiumThatDoesNotFit_data()
{
    QTest::addColumn<int>("opcio");
    QTest::newRow("lay-off sheet") << 0;
    QTest::newRow("debit note") << 1;
}

// A stored premium that cannot be read stops the document with the reason,
// never a document of another premium.
void GeneradorsTest::premiumThatDoesNotFit()
{
    QFETCH(int, opcio);
    OficinaGenerada o;
    o.p.executa("UPDATE CapcaComu SET PrimaTotal = 999999999999999");
    QCOMPARE(o.crea(opcio),
             (QStringList{QString::fromUtf8("No se ha podido generar el documento: Desbordamiento: "
                                            "el importe está fuera de límites"),
                          "Proceso finalizado"}));
    QVERIFY(QDir(o.docs.path()).isEmpty());
}
