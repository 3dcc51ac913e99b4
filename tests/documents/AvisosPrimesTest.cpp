#include "AvisosPrimesTest.h"

#include "FallesProva.h"
#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"
#include "ProvaAvisos.h"
#include "documents/AvisosPrimes.h"
#include "documents/RegistresContracte.h"
#include "platform/Regional.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(FiltreAvisosPrimes)

namespace {

const QDate GenerAvisos(2007, 1, 1), FinalGenerAvisos(2007, 1, 31);

FiltreAvisosPrimes gener()
{
    return {GenerAvisos, FinalGenerAvisos, {}, {}, {}};
}

QList<PrimaPendent> pendents(ProvaSessio& p, const FiltreAvisosPrimes& f)
{
    const Result<QList<PrimaPendent>> r = PrimesPendents(p.c(), f);
    if (!r) qWarning() << r.failure().message();
    return r ? *r : QList<PrimaPendent>{};
}

QStringList movimentsDe(const QList<PrimaPendent>& primes)
{
    QStringList out;
    for (const PrimaPendent& p : primes)
        out << p.Codi + '/' + QString::number(p.NumMoviment);
    return out;
}

const QList<MovimentAvisat> TotsAvisos{{CodiDocs, 1}, {CodiComa, 1}, {CodiSenseCedent, 7}};

QStringList reclamatsAvui(const QList<MovimentAvisat>& moviments)
{
    QStringList out;
    for (const MovimentAvisat& m : moviments)
        out << m.Codi + '/' + QString::number(m.NumMoviment) + " 01/06/2024";
    out.sort();
    return out;
}

QString textCarta(const QString& document)
{
    return fixtures::paragraphs(fixtures::part(document, "word/document.xml")).join('|');
}

} // namespace

void AvisosPrimesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The uncollected rows of each movement summed into one line; the insured of
// a facultative contract, the observations of another, each up to its line
// break; the producer's name where the contract has no cedent.
void AvisosPrimesTest::oneLinePerMovement()
{
    ProvaAvisos p;
    QStringList linies;
    for (const PrimaPendent& l : pendents(p, gener()))
        linies << QStringList{l.Codi,
                              QString::number(l.NumMoviment),
                              FormataData(l.DataInicial),
                              l.Assegurat,
                              l.Companyia,
                              l.Pendent.formata(FormatImportDocument)}
                      .join('|');
    QCOMPARE(linies, QStringList({
                         CodiDocs + "|1|01/12/2006|Hotel \"Sol\", S.A.|Mutua Cedente|1.080,00 €",
                         CodiSenseCedent + "|7|07/12/2006||Productor SL|400,00 €",
                         CodiComa + "|1|01/12/2006|Regularización \"anual\"|Mutua Cedente|270,00 €",
                     }));
}

void AvisosPrimesTest::filters_data()
{
    QTest::addColumn<FiltreAvisosPrimes>("filtre");
    QTest::addColumn<QStringList>("moviments");
    const QString docs = CodiDocs + "/1", coma = CodiComa + "/1", sense = CodiSenseCedent + "/7";
    const auto fila = [](const char* nom, const FiltreAvisosPrimes& f, const QStringList& m) {
        QTest::newRow(nom) << f << m;
    };
    auto f = gener();
    fila("every type", f, {docs, sense, coma});
    f.tipus = "CQS";
    fila("one type", f, {coma});
    f = gener();
    f.contracte = CodiComa;
    fila("contract with a quote", f, {coma});
    f.contracte = "' OR ''='";
    fila("typed text is a value", f, {});
    f = gener();
    f.companyia = "D0001";
    fila("producer", f, {docs, sense});
    f.companyia = "C0001";
    fila("cedent", f, {docs, coma});
    f.tipus = "FQS";
    fila("cedent of one type", f, {docs});
    f = gener();
    f.fins = QDate(2007, 2, 28);
    fila("two months", f, {docs, CodiDocs + "/4", sense, coma});
    f = {FinalGenerAvisos, FinalGenerAvisos, {}, {}, {}};
    fila("one day, both ends in", f, {sense});
    f = {FinalGenerAvisos, GenerAvisos, {}, {}, {}};
    fila("ends reversed", f, {});
}

void AvisosPrimesTest::filters()
{
    QFETCH(FiltreAvisosPrimes, filtre);
    ProvaAvisos p;
    QTEST(movimentsDe(pendents(p, filtre)), "moviments");
}

// Every row of the movement, collected or not, in its order: the producer
// with its contact for documents, the insured without quotes, the total
// over all the rows, the intermediary where a row has no reinsurer.
void AvisosPrimesTest::letterListsEveryRow()
{
    ProvaAvisos p;
    const Result<std::optional<CartaAvisPrima>> carta = DadesAvisPrima(p.c(), {CodiDocs, 1});
    QVERIFY2(carta && *carta, carta ? "no rows" : qPrintable(carta.failure().message()));
    QCOMPARE((*carta)->CodiAny, 2024);
    const MergeData& d = (*carta)->dades;
    QCOMPARE(d.fields.join(','),
             "NomCedent,ContacteCedent,AdrecaCedent,CPCedent,PoblacioCedent,ProvinciaCedent,"
             "PaisCedent,Codi,DataVenciment,Assegurat,PrimaTotal,NomReass,PrimaReass,Darrer");
    QCOMPARE(d.rows.size(), 3);
    QCOMPARE(d.rows[0].mid(0, 11),
             QStringList({"Productor SL", "Marie", "Rue 1", "75001", "Paris", "IdF", "Francia",
                          CodiDocs, "15/01/2007", "Hotel Sol, S.A.", "1.530,00 €"}));
    QStringList files;
    for (const QStringList& r : d.rows) {
        QCOMPARE(r.mid(0, 11), d.rows[0].mid(0, 11));
        files << r.mid(11).join('|');
    }
    QCOMPARE(files, QStringList({"Reaseguros Uno|900,00 €|N", "Broker Uno|450,00 €|N",
                                 "Reaseguros Tres|180,00 €|S"}));

    const Result<std::optional<CartaAvisPrima>> cedent = DadesAvisPrima(p.c(), {CodiComa, 1});
    QVERIFY(cedent && *cedent);
    QCOMPARE((*cedent)->dades.rows[0].mid(0, 10),
             QStringList({"Mutua Cedente", "Pep", "Mayor 1", "28001", "Madrid", "Madrid", "España",
                          CodiComa, "01/01/2007", "Regularización anual"}));
}

// One letter a movement under the notices' folder, opened as written; each
// movement claimed today, nothing else changed.
void AvisosPrimesTest::runWritesAndStamps()
{
    ProvaAvisos p;
    const DocumentsFets fets = GeneraAvisosPrimes(p.sessio, TotsAvisos, true);
    QCOMPARE(fets.avisos, Notices());
    QCOMPARE(fets.escrits(), QStringList({p.carta(CodiDocs, 1), p.carta(CodiComa, 1),
                                          p.carta(CodiSenseCedent, 7)}));
    for (const QString& document : fets.escrits())
        QVERIFY2(QFile::exists(document), qPrintable(document));
    QCOMPARE(p.reclamats(), reclamatsAvui(TotsAvisos));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics WHERE Modificable <> 1"), 0);
    const QString text = textCarta(p.carta(CodiDocs, 1));
    for (const char* valor : {"Productor SL", "Marie", "Hotel Sol, S.A.", "Broker Uno",
                              "Reaseguros Tres", "1.530,00 €"})
        QVERIFY2(text.contains(QString::fromUtf8(valor)), qPrintable(text));
    QCOMPARE(MissatgeAvisosFets(fets.escrits().size()),
             "Se han generado 3 cartas  de aviso de pago de primas");
}

// Box ticked, an earlier letter is replaced without a word; cleared, it
// stays, is told, is not counted, and its movement is claimed all the same.
void AvisosPrimesTest::existingLetters()
{
    ProvaAvisos p;
    GeneraAvisosPrimes(p.sessio, TotsAvisos, true);
    const QString primera = p.carta(CodiDocs, 1);
    QFile vella(primera);
    QVERIFY(vella.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vella.write("antiga");
    vella.close();
    p.executa("UPDATE MovimentsEconomics SET DataReclamacio = NULL WHERE NumMoviment <> 2");
    const DocumentsFets substituides = GeneraAvisosPrimes(p.sessio, {{CodiDocs, 1}}, true);
    QCOMPARE(substituides.avisos, Notices());
    QCOMPARE(substituides.escrits(), QStringList{primera});
    QVERIFY(textCarta(primera).contains("Broker Uno"));

    p.executa("UPDATE MovimentsEconomics SET DataReclamacio = NULL WHERE NumMoviment <> 2");
    const DocumentsFets refusades = GeneraAvisosPrimes(p.sessio, TotsAvisos, false);
    QCOMPARE(refusades.escrits(), QStringList());
    QCOMPARE(refusades.avisos,
             Notices(3, Notice{Notice::Kind::Information, "El documento ya existe"}));
    QCOMPARE(p.reclamats(), reclamatsAvui(TotsAvisos));
    QCOMPARE(MissatgeAvisosFets(0), "No se ha generado ninguna carta de aviso de pago de primas "
                                    "para el intervalo de fechas indicado");
}

// A letter that could not be made leaves its movement to the next run; a
// missing template is told once, with where it was looked for.
void AvisosPrimesTest::missingTemplateStampsNothing()
{
    ProvaAvisos p;
    QTemporaryDir buida;
    p.sessio.CamiPrograma = buida.path();
    const DocumentsFets fets = GeneraAvisosPrimes(p.sessio, TotsAvisos, true);
    QCOMPARE(fets.escrits(), QStringList());
    QCOMPARE(fets.documents.size(), 1);
    QCOMPARE(fets.documents[0].motiu,
             "Documento inexistente: " + buida.path() + "/templates/AvisoPagoPrima.docx");
    QVERIFY(fets.avisos.isEmpty());
    QCOMPARE(p.reclamats(), QStringList());
}

// A movement whose rows, or itself, went since the list was read: told, and
// the run goes on.
void AvisosPrimesTest::rowsGoneSinceTheListing()
{
    ProvaAvisos p;
    p.executa("DELETE FROM MovimentsEconomicsDesglos WHERE Codi = ?", {CodiComa});
    p.executa("DELETE FROM MovimentsEconomics WHERE Codi = ?", {CodiSenseCedent});
    const DocumentsFets fets = GeneraAvisosPrimes(p.sessio, TotsAvisos, true);
    QCOMPARE(fets.escrits(), QStringList{p.carta(CodiDocs, 1)});
    QCOMPARE(fets.avisos,
             Notices({{Notice::Kind::Information,
                       "El movimiento 1 del contrato " + CodiComa + " ya no tiene desglose"},
                      {Notice::Kind::Information, "El movimiento 7 del contrato " +
                                                      CodiSenseCedent + " ya no tiene desglose"}}));
    QCOMPARE(p.reclamats(), reclamatsAvui({{CodiDocs, 1}}));
}

// A run of more movements than one statement reads: each letter with its
// own movement's rows, in the run's order, those without rows told where
// they stand.
void AvisosPrimesTest::manyMovementsInTheirOrder()
{
    ProvaAvisos p;
    const int primer = 101, darrer = 152;
    const QList<int> senseFiles{112, 102};
    QList<MovimentAvisat> moviments, escrits;
    QStringList cartes;
    for (int numero = darrer; numero >= primer; --numero) {
        const bool ambFiles = !senseFiles.contains(numero);
        p.afegeixPrima(numero, ambFiles);
        moviments.append({CodiDocs, numero});
        if (!ambFiles) continue;
        escrits.append({CodiDocs, numero});
        cartes << p.carta(CodiDocs, numero);
    }
    const DocumentsFets fets = GeneraAvisosPrimes(p.sessio, moviments, true);
    Notices avisos;
    for (const int numero : senseFiles)
        avisos << Notice{Notice::Kind::Information, "El movimiento " + QString::number(numero) +
                                                        " del contrato " + CodiDocs +
                                                        " ya no tiene desglose"};
    QCOMPARE(fets.avisos, avisos);
    QCOMPARE(fets.escrits(), cartes);
    for (const MovimentAvisat& m : std::as_const(escrits)) {
        const QString import = QString::number(m.NumMoviment) + ",00 €";
        QVERIFY2(textCarta(p.carta(CodiDocs, m.NumMoviment)).contains(import), qPrintable(import));
    }
    QCOMPARE(p.reclamats(), reclamatsAvui(escrits));
}

// A claim the database refuses keeps its letter, counted, and the run goes
// on; a database that cannot be read stops it.
void AvisosPrimesTest::failuresTold()
{
    ProvaAvisos p;
    RefusaEscriptura(p.c(), "MovimentsEconomics", "UPDATE", "NEW.NumMoviment = 7", "bloqueado");
    DocumentsFets fets = GeneraAvisosPrimes(p.sessio, TotsAvisos, true);
    QCOMPARE(fets.escrits().size(), 3);
    QCOMPARE(fets.avisos.size(), 1);
    QCOMPARE(fets.avisos[0].kind, Notice::Kind::Error);
    const QString prefix = "No se ha podido marcar como reclamado el movimiento 7 del contrato " +
                           CodiSenseCedent + ": ";
    QVERIFY2(fets.avisos[0].text.startsWith(prefix) && fets.avisos[0].text.contains("bloqueado"),
             qPrintable(fets.avisos[0].text));
    QCOMPARE(p.reclamats(), reclamatsAvui({{CodiDocs, 1}, {CodiComa, 1}}));

    TallaLectura(p.c(), "MovimentsEconomicsDesglos");
    fets = GeneraAvisosPrimes(p.sessio, TotsAvisos, true);
    QCOMPARE(fets.escrits(), QStringList());
    QCOMPARE(fets.avisos.size(), 1);
    QVERIFY2(fets.avisos[0].text.startsWith("No se ha podido leer el movimiento 1 del contrato " +
                                            CodiDocs + ": "),
             qPrintable(fets.avisos[0].text));
}

void AvisosPrimesTest::amountThatDoesNotFit_data()
{
    QTest::addColumn<QString>("imports");
    QTest::newRow("a premium that cannot be read") << "ImportMov = 999999999999999";
    // Both read, but the premium less the commission does not fit.
    QTest::newRow("a net beyond the range")
        << "ImportMov = 900000000000000, RetencioCed = -900000000000000";
}

// A stored premium that cannot be read, or whose net is beyond what an
// amount holds, is no zero: the listing fails, and the run tells the
// movement's letter unmade and claims it not.
void AvisosPrimesTest::amountThatDoesNotFit()
{
    QFETCH(QString, imports);
    ProvaAvisos p;
    p.executa("UPDATE MovimentsEconomicsDesglos SET " + imports + " WHERE NumMoviment = 7");
    const QString desbordament =
        QString::fromUtf8("Desbordamiento: el importe está fuera de límites");
    const Result<QList<PrimaPendent>> llista = PrimesPendents(p.c(), gener());
    QVERIFY(!llista);
    QCOMPARE(llista.failure().message(), desbordament);

    const DocumentsFets fets = GeneraAvisosPrimes(p.sessio, TotsAvisos, true);
    QCOMPARE(fets.escrits().size(), 2);
    QCOMPARE(fets.avisos.size(), 1);
    QCOMPARE(fets.avisos[0].text, "No se ha podido leer el movimiento 7 del contrato " +
                                      CodiSenseCedent + ": " + desbordament);
    QCOMPARE(p.reclamats(), reclamatsAvui({{CodiDocs, 1}, {CodiComa, 1}}));
}

void AvisosPrimesTest::letterOpensInLibreOffice()
{
    ProvaAvisos p;
    const DocumentsFets fets = GeneraAvisosPrimes(p.sessio, {{CodiDocs, 1}}, true);
    QCOMPARE(fets.escrits().size(), 1);
    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QString text = textLibreOffice(fets.escrits()[0], p.docs.filePath("txt"), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    for (const char* valor : {"Productor SL", "Reaseguros Uno", "180,00 €", "15/01/2007"})
        QVERIFY2(text.contains(QString::fromUtf8(valor)), qPrintable(text));
}

// A name and an insured pasted with characters XML cannot hold make a
// letter all the same, without them, and the movement is claimed.
void AvisosPrimesTest::forbiddenCharactersLeftOut()
{
    ProvaAvisos p;
    p.executa("UPDATE Companyies SET Nom = ? WHERE CodiCompanyia = 'D0001'",
              {QString("Produc\x01tor\x0B SL") + QChar(0xFFFE)});
    p.executa("UPDATE CapcaComu SET Assegurat = ? WHERE Codi = ?",
              {QString("Hotel\x1F Sol, S.A.\x02"), CodiDocs});
    const DocumentsFets fets = GeneraAvisosPrimes(p.sessio, {{CodiDocs, 1}}, true);
    QCOMPARE(fets.avisos, Notices());
    QCOMPARE(fets.escrits(), QStringList{p.carta(CodiDocs, 1)});
    QCOMPARE(p.reclamats(), reclamatsAvui({{CodiDocs, 1}}));
    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QString text = textLibreOffice(fets.escrits()[0], p.docs.filePath("txt"), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    for (const char* valor : {"Productor SL", "Hotel Sol, S.A."})
        QVERIFY2(text.contains(QString::fromUtf8(valor)), qPrintable(text));
}

// A letter that no reader could open is not made, and claims nothing.
void AvisosPrimesTest::malformedLetterStampsNothing()
{
    ProvaAvisos p;
    QTemporaryDir programa;
    QVERIFY(fixtures::copyTemplateWithForbiddenCharacter("AvisoPagoPrima.docx", programa.path()));
    p.sessio.CamiPrograma = programa.path();
    const DocumentsFets fets = GeneraAvisosPrimes(p.sessio, {{CodiDocs, 1}}, true);
    QCOMPARE(fets.escrits(), QStringList());
    const QList<DocumentFet> fallits = fets.fallits();
    QCOMPARE(fallits.size(), 1);
    QVERIFY2(fallits[0].motiu.contains("no es XML correcto"), qPrintable(fallits[0].motiu));
    QVERIFY(!QFile::exists(p.carta(CodiDocs, 1)));
    QCOMPARE(p.reclamats(), QStringList());
}
