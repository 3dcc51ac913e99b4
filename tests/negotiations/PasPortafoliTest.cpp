/*
 * Tests turning a negotiation into contracts, one for each layer of its offers. ProvaPortafoli
 * stores a negotiation ready to pass and queues answers to the dialogs; a test adds offers, opens
 * the window, presses cmbPortafoli and compares the messages told, the rows written and the marks
 * on the negotiation and its risk. Two tests call PassaAPortafoli directly on FitxaNegociacio
 * rows, with callbacks of their own, to bring in another user or reuse old rows. Answers must be
 * queued before the press, in the order the questions come.
 */
#include "PasPortafoliTest.h"

#include "AltreUsuariRisc.h"
#include "ProvaNegociacions.h"
#include "db/Connexio.h"
#include "negotiations/FinestresNegociacions.h"
#include "negotiations/FitxaNegociacio.h"
#include "negotiations/PasPortafoli.h"

#include <QComboBox>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Made of N, the risk 45 in seven digits, the offer date 2005-01-07 and the cedent 00031. These
// parts agree with the row the fixture inserts, and a change to one of them there has to be made
// here too.
const QString CodiPas = QStringLiteral("N00000452005010700031");
const QString SenseColocacio =
    QString::fromUtf8("No se puede pasar a portafolio una negociación sin colocación");
const QString AmbTBA =
    QString::fromUtf8("No se puede pasar a portafolio una negociación con una compañía TBA");
const QString AnyContracte = QString::fromUtf8("Año del contrato");
const QString RiscNou = QString::fromUtf8("¿Quiere crear un riesgo nuevo?");
const QString CodiRisc = QString::fromUtf8("Código del riesgo");
const QString JaEnPortafoli = QString::fromUtf8("La negociación ya está en portafolio");

QString confirmacio(int trams)
{
    return QString::fromUtf8("¿Seguro que quiere convertir esta negociación en un contrato con ") +
           QString::number(trams) + " tramo(s)?";
}

// The cedent 00031 "Cedente" (Spain), the reinsurers 00011 "Alfa Re"
// (France), 00012 "Beta Re" (Germany) and 00013 "Gamma Re" (no country), the
// providing intermediary 00021 "Broker Uno" (UK), and the negotiation CodiPas
// of risk 45 "Puerto", type FXL, stored as its window saves it.
struct ProvaPortafoli : ProvaNegociacions {
    ProvaPortafoli()
    {
        executa("INSERT INTO Companyies (CodiCompanyia, NomBreu, TipusCia, Pais) VALUES"
                " ('00031', 'Cedente', 'C', 'España'), ('00011', 'Alfa Re', 'R', 'Francia'),"
                " ('00012', 'Beta Re', 'R', 'Alemania'), ('00013', 'Gamma Re', 'R', NULL),"
                " ('00021', 'Broker Uno', 'B', 'Reino Unido')");
        executa("INSERT INTO Origen (Codi, NomOrigen) VALUES ('MAD', 'Madrid')");
        executa("INSERT INTO Rams (CodiRam, NomRam) VALUES ('INC', 'Incendios')");
        executa("INSERT INTO NegociacionsRiscos (CodiRisc, NomRisc, PortaFoli, DeadOffer,"
                " VeDePortafoli) VALUES (45, 'Puerto', 0, 0, 0)");
        executa("INSERT INTO Negociacions (Codi, CodiRisc, NomRisc, DataOferta, CodiCedent,"
                " NomCedent, ContacteCedent, ReferenciaCedent, CodiDovrel, NomDovrel, CodiOrigen,"
                " NomOrigen, CodiRam, NomRam, Tipus, Ordre, CodiGestor, NomGestor, Observacions,"
                " CarpetaOutlook1, CarpetaOutlook2, PortaFoli, DeadOffer, VeDePortafoli)"
                " VALUES (?, 45, 'Puerto', ?, '00031', 'Cedente', 'Luis', 'R-1', '', '', 'MAD',"
                " 'Madrid', 'INC', 'Incendios', 'FXL', 50, 7, 'Marta', 'Nota', 'carpeta',"
                " 'magatzem', 0, 0, 0)",
                {CodiPas, QDate(2005, 1, 7)});
    }

    // Adds an offer to CodiPas. The default dovrel is a null QString, which Qt would bind as SQL
    // NULL, so it is swapped for an empty text; a test that wants NULL in a column sets it
    // afterwards with an UPDATE.
    void oferta(const QString& cia, const QString& nomCia, int tram, const QString& resposta,
                double escrit, double signat, const QString& dovrel = {})
    {
        InsereixOferta(*this, {cia, dovrel.isNull() ? QString("") : dovrel, tram, nomCia, resposta,
                               escrit, signat, 0, CodiPas});
    }
    // Stores a bare contract header, enough to make a code or a risk number count as used. Codes
    // such as "R1" stay outside the MAD-INC/ pattern by which the tests find the contracts a
    // passage makes.
    void contracte(const QString& codi, int risc)
    {
        executa("INSERT INTO CapcaComu (Codi, CodiRisc, Tipus) VALUES (?, ?, 'FXL')", {codi, risc});
    }
    // Flattens the result into one list, row after row and column after column: two rows of two
    // columns give four texts. A NULL reads as an empty text, so the two cannot be told apart
    // here, and a query without rows gives an empty list.
    QStringList fila(const QString& sql, const QVariantList& valors = {})
    {
        QSqlQuery q = ConsultaProva(c(), sql, valors);
        QStringList out;
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << q.value(i).toString();
        return out;
    }
    // The negotiation's and its risk's marks: PortaFoli, CodiContractePortaFoli, the risk's
    // PortaFoli.
    QStringList marques()
    {
        return fila("SELECT n.PortaFoli, n.CodiContractePortaFoli, r.PortaFoli FROM Negociacions n"
                    " JOIN NegociacionsRiscos r ON r.CodiRisc = n.CodiRisc WHERE n.Codi = ?",
                    {CodiPas});
    }
    // Counts by the origin and branch that start the code, so headers planted as "R1" are left
    // out, while one planted under a MAD-INC/ code is counted along with those the passage makes.
    qint64 contractesNous()
    {
        return compta("SELECT COUNT(*) FROM CapcaComu WHERE Codi LIKE 'MAD-INC/%'");
    }
    // Fills two separate queues, one for buttons and one for typed answers, where an empty
    // optional stands for a cancelled prompt. Calls add to what is queued, so a test may give its
    // answers in several steps.
    void respon(std::initializer_list<Dialegs::Boto> respostes,
                std::initializer_list<std::optional<QString>> entrades = {})
    {
        for (Dialegs::Boto r : respostes)
            dialegs.respostes.enqueue(r);
        for (const std::optional<QString>& e : entrades)
            dialegs.entrades.enqueue(e);
    }
};

const QStringList MarquesInicials{"0", "", "0"};

// Why an answer that is no whole number is refused.
QString refusEnter(const char* resposta)
{
    return QString("El valor «%1» no es un número entero válido").arg(resposta);
}

// QComboBox sends activated only when a user picks an item, not on setCurrentIndex, so the signal
// is emitted by hand after the index is set; otherwise a slot connected to it would not run.
void triaTramPas(QWidget& w, int index)
{
    auto* c = w.findChild<QComboBox*>("comboFields_1");
    c->setCurrentIndex(index);
    emit c->activated(index);
}

} // namespace

void PasPortafoliTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresNegociacions();
}

// Layers in the order they first appear among the offers by company name;
// each header with the negotiation's data, the layer's signed total, its
// accepted offers and a link to every file; the new risk is the lowest one
// no contract uses, and the counter keeps it.
void PasPortafoliTest::contractsPerLayerWithPlacementAndFiles()
{
    // By company name the offers run Alfa Re (layer 2), Beta Re (1), Gamma Re (2) and Reas Uno
    // (3), so the layers come as 2, 1, 3 and the codes are expected in that order.
    ProvaPortafoli p;
    // Risks 1 to 5 and 7 are taken, which leaves 6 as the lowest free number; a rule of "highest
    // plus one" would give 8 and fail.
    for (const int risc : {1, 2, 3, 4, 5, 7})
        p.contracte(QString("R%1").arg(risc), risc);
    p.oferta("00011", "Alfa Re", 2, QString::fromUtf8("Sí"), 30, 30);
    p.oferta("00012", "Beta Re", 1, QString::fromUtf8("Sí"), 20, 20, "00021");
    p.oferta("00013", "Gamma Re", 2, "No", 10, 10);
    p.oferta("00001", "Reas Uno", 3, QString::fromUtf8("Sí"), 0, 0);
    QTemporaryDir dir;
    const QString slip = CreaFitxerOferta(dir, "slip.pdf");
    // The counters 3 and 5 leave a gap on purpose of the comparison below: the links of each
    // contract must keep them, not be numbered again from 1.
    p.executa("INSERT INTO NegociacionsFitxers (Codi, Comptador, URLFitxer, DescripcioFitxer)"
              " VALUES (?, 3, ?, 'Slip'), (?, 5, ?, 'Oferta')",
              {CodiPas, slip, CodiPas, dir.filePath("oferta.doc")});
    FinestraNegociacio w(p, CodiPas);
    // The type list is not the stored type: the code takes the stored one.
    w->findChild<QComboBox*>("comboFields_0")->setCurrentText("CQS");
    // 2023 is typed over the proposed 2024, so the 23 in the codes shows that the answer was used
    // and not the proposal.
    p.respon({Dialegs::Si, Dialegs::Si}, {"2023"});
    prem(*w, "cmbPortafoli");

    const QStringList codis{"MAD-INC/0000006/23/02-FXL", "MAD-INC/0000006/23/01-FXL",
                            "MAD-INC/0000006/23/03-FXL"};
    QCOMPARE(p.dialegs.texts(),
             QStringList({confirmacio(3), AnyContracte, RiscNou,
                          "Se han generado los contratos siguientes: \r\n" + codis.join("\r\n") +
                              QString::fromUtf8("\r\nRepase toda la información que contienen")}));
    // The list of messages holds the typed prompts as well: 0 is the confirmation, 1 the year, 2
    // the new risk and 3 the closing message.
    QCOMPARE(p.dialegs.missatges[0].perDefecte, Dialegs::No);
    QCOMPARE(p.dialegs.missatges[3].icona, Dialegs::Icona::Informacio);
    QCOMPARE(p.dialegs.proposades, QStringList{"2024"});
    // The signed total of a layer takes in refused offers too: layer 2 has 30 from Alfa Re and 10
    // from Gamma Re, whose reply is No, hence 40. Layer 3 has an accepted offer signed at 0 and
    // still gets its header.
    QCOMPARE(p.fila("SELECT Codi, Colocat FROM CapcaComu WHERE CodiRisc = 6 ORDER BY Tram"),
             QStringList({codis[1], "20", codis[0], "40", codis[2], "0"}));
    // The year typed goes to CodiAny, while the start and end dates expected stay in 2024. The
    // insured name is the risk's, "Puerto", and the intermediary's country is empty because the
    // negotiation has no CodiDovrel.
    QCOMPARE(p.fila("SELECT CodiOrigen, NomOrigen, CodiRam, NomRam, CodiAny, Tipus, CodiCedent,"
                    " NomCedent, PaisCedent, ContacteCedent, ReferenciaCedent, PaisDovrel,"
                    " ComisioCedent, CodiMoneda, NomMoneda, Ordre, Observacions, Assegurat,"
                    " CodiGestor, NomGestor, ClausulaPagament, TeMoviments, CarpetaOutlook1,"
                    " CarpetaOutlook2, DataEfecte, DataVenciment, HoraEfecte, HoraVenciment"
                    " FROM CapcaComu WHERE Codi = ?",
                    {codis[0]}),
             QStringList({"MAD",        "Madrid",     "INC",    "Incendios", "2023",    "FXL",
                          "00031",      "Cedente",    "España", "Luis",      "R-1",     "",
                          "0",          "EU",         "EURO",   "50",        "Nota",    "Puerto",
                          "7",          "Marta",      "0",      "0",         "carpeta", "magatzem",
                          "2024-01-01", "2024-12-31", "00:00",  "24:00"}));
    QCOMPARE(p.valor("SELECT PrimaTotal FROM CapcaComu WHERE Codi = ?", {codis[0]}).toDouble(),
             0.0);
    // Two lines come out of four offers: Gamma Re is left out for its reply and Reas Uno for its
    // signed share of 0. The countries are not in the offers; they are those stored for the
    // companies, and stay empty where there is no intermediary.
    QCOMPARE(p.fila("SELECT Codi, CodiReasseguradora, PaisReasseguradora, CodiDovrel, PaisDovrel,"
                    " Percentatge, ComisioReasseguradora, CorretatgeMaxim FROM ColocacioComu"
                    " ORDER BY Codi"),
             QStringList({codis[1], "00012", "Alemania", "00021", "Reino Unido", "20", "0", "0",
                          codis[0], "00011", "Francia", "", "", "30", "0", "0"}));
    for (const QString& codi : codis)
        QCOMPARE(p.fila("SELECT Comptador, URLFitxer, DescripcioFitxer FROM LlistaFitxers"
                        " WHERE Codi = ? ORDER BY Comptador",
                        {codi}),
                 QStringList({"3", slip, "Slip", "5", dir.filePath("oferta.doc"), "Oferta"}));
    // The contracts only link to the file, so it must still be at its old path with its content
    // unchanged.
    QFile fitxer(slip);
    QVERIFY(fitxer.open(QIODevice::ReadOnly));
    QCOMPARE(fitxer.readAll(), QByteArray("oferta"));
    // One mark has room for one code, and the last contract made keeps it, here that of layer 3.
    QCOMPARE(p.marques(), QStringList({"1", codis[2], "1"}));
    // No counter row is inserted by this test beforehand, so the passage has to leave the
    // parameter with the number it took.
    QCOMPARE(p.valor("SELECT Valor FROM Configuracio WHERE Parametre = 'ComptadorRisc'").toString(),
             "6");
    for (const char* taula : {"CapcaComu", "ColocacioComu", "LlistaFitxers"})
        QVERIFY2(
            p.compta("SELECT COUNT(*) FROM HistoricModificacions WHERE NomTaula = ?", {taula}) > 0,
            taula);
}

// The filter's layer alone is read: only it gets a contract, and the mark.
void PasPortafoliTest::layerFilterPassesOnlyItsLayer()
{
    ProvaPortafoli p;
    p.oferta("00011", "Alfa Re", 2, QString::fromUtf8("Sí"), 30, 30);
    p.oferta("00012", "Beta Re", 1, QString::fromUtf8("Sí"), 20, 20);
    FinestraNegociacio w(p, CodiPas);
    // Item 1 of the filter is layer 1, so Beta Re's 20 is the only share read and the confirmation
    // speaks of one layer. With no contract stored, the new risk is number 1.
    triaTramPas(*w, 1);
    p.respon({Dialegs::Si, Dialegs::Si}, {"2024"});
    prem(*w, "cmbPortafoli");
    QCOMPARE(p.dialegs.texts().value(0), confirmacio(1));
    QCOMPARE(p.fila("SELECT Codi, Colocat FROM CapcaComu WHERE Codi LIKE 'MAD-INC/%'"),
             QStringList({"MAD-INC/0000001/24/01-FXL", "20"}));
    QCOMPARE(p.marques(), QStringList({"1", "MAD-INC/0000001/24/01-FXL", "1"}));
}

// Each offer written but not signed asks; No to the second writes nothing,
// not even the record's save.
void PasPortafoliTest::writtenButUnsignedAsksEachOffer()
{
    ProvaPortafoli p;
    p.oferta("00011", "Alfa Re", 1, QString::fromUtf8("Sí"), 10, 0);
    // An empty reply asks like an accepted one: what counts is 5 written against 0 signed. Gamma
    // Re, signed at 20, brings no question.
    p.oferta("00012", "Beta Re", 1, "", 5, 0);
    p.oferta("00013", "Gamma Re", 1, QString::fromUtf8("Sí"), 20, 20);
    FinestraNegociacio w(p, CodiPas);
    // Leaves an unsaved edit in the window, 60 over the stored 50. Reading 50 at the end proves
    // that these questions come before the record is saved.
    escriuA(*w, "txtFields_0", "60");
    p.respon({Dialegs::Si, Dialegs::No});
    prem(*w, "cmbPortafoli");
    const auto pregunta = [](const QString& cia) {
        return "La compañía " + cia +
               " tiene un porcentaje escrito pero no un porcentaje firmado\r\n" +
               QString::fromUtf8("¿Seguro que quiere seguir?");
    };
    QCOMPARE(p.dialegs.texts(), QStringList({pregunta("Alfa Re"), pregunta("Beta Re")}));
    QCOMPARE(p.dialegs.missatges[1].icona, Dialegs::Icona::Pregunta);
    QCOMPARE(p.contractesNous(), 0);
    QCOMPARE(p.valor("SELECT Ordre FROM Negociacions WHERE Codi = ?", {CodiPas}).toInt(), 50);
    QCOMPARE(p.marques(), MarquesInicials);
}

void PasPortafoliTest::refusals_data()
{
    // This column is a key that refusals turns into offers: empty adds none, "no" adds two that do
    // not count as accepted, and "yes" adds one that does.
    QTest::addColumn<QString>("ofertes");
    QTest::addColumn<QString>("cedent");
    QTest::addColumn<QString>("missatge");
    QTest::newRow("no offer") << ""
                              << "00031" << SenseColocacio;
    QTest::newRow("none accepted") << "no"
                                   << "00031" << SenseColocacio;
    QTest::newRow("cedent TBA") << "yes"
                                << "00000" << AmbTBA;
    // A blank cedent is treated like the code 00000 and gets the same message.
    QTest::newRow("blank cedent") << "yes"
                                  << " " << AmbTBA;
}

// Told with the error icon; nothing saved or marked.
void PasPortafoliTest::refusals()
{
    QFETCH(QString, ofertes);
    QFETCH(QString, cedent);
    QFETCH(QString, missatge);
    ProvaPortafoli p;
    // Covers both ways of not being accepted: a reply of No with 30 signed, and a reply of Sí with
    // nothing signed. The second has nothing written either, so it does not raise the question
    // about unsigned shares and the refusal is the sole message.
    if (ofertes == "no") {
        p.oferta("00011", "Alfa Re", 1, "No", 30, 30);
        p.oferta("00012", "Beta Re", 1, QString::fromUtf8("Sí"), 0, 0);
    } else if (ofertes == "yes") {
        p.oferta("00011", "Alfa Re", 1, QString::fromUtf8("Sí"), 30, 30);
    }
    FinestraNegociacio w(p, CodiPas);
    escriuA(*w, "txtFields_5", cedent);
    prem(*w, "cmbPortafoli");
    QCOMPARE(p.dialegs.texts(), QStringList{missatge});
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    QCOMPARE(p.contractesNous(), 0);
    // The two cedent rows type another code in the window, so finding 00031 here shows that the
    // refusal came before the save.
    QCOMPARE(p.valor("SELECT CodiCedent FROM Negociacions WHERE Codi = ?", {CodiPas}).toString(),
             "00031");
    QCOMPARE(p.marques(), MarquesInicials);
}

void PasPortafoliTest::contractYear_data()
{
    QTest::addColumn<std::optional<QString>>("any");
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("refus"); // told; empty: nothing
    const QString cap;
    // Both ends of the range 2000 to 2100 pass, and as the code keeps only the last two digits of
    // the year, both give /00/. The blanks around 2100 are dropped before it is read.
    QTest::newRow("2000") << std::optional<QString>("2000") << "MAD-INC/0000001/00/01-FXL" << cap;
    QTest::newRow("2100") << std::optional<QString>(" 2100 ") << "MAD-INC/0000001/00/01-FXL" << cap;
    QTest::newRow("1999") << std::optional<QString>("1999") << "" << cap;
    QTest::newRow("2101") << std::optional<QString>("2101") << "" << cap;
    QTest::newRow("blank") << std::optional<QString>("  ") << "" << cap;
    QTest::newRow("cancelled") << std::optional<QString>() << "" << cap;
    // No number read from the start of the answer, nor rounded.
    QTest::newRow("a number, then letters")
        << std::optional<QString>(" 2050 x") << "" << refusEnter("2050 x");
    QTest::newRow("a decimal point")
        << std::optional<QString>("2050.5") << "" << refusEnter("2050.5");
    QTest::newRow("decimals") << std::optional<QString>("2050,4") << "" << refusEnter("2050,4");
    QTest::newRow("no number") << std::optional<QString>("dos mil") << "" << refusEnter("dos mil");
}

// A year out of range ends without a word, one that is no whole number is
// refused, after the record was saved.
void PasPortafoliTest::contractYear()
{
    QFETCH(std::optional<QString>, any);
    QFETCH(QString, codi);
    QFETCH(QString, refus);
    ProvaPortafoli p;
    p.oferta("00011", "Alfa Re", 1, QString::fromUtf8("Sí"), 30, 30);
    FinestraNegociacio w(p, CodiPas);
    escriuA(*w, "txtFields_0", "60");
    p.respon({Dialegs::Si}, {any});
    // The question about a new risk is reached only with a year that is accepted, so its answer is
    // queued just for those rows.
    if (!codi.isEmpty()) p.respon({Dialegs::Si});
    prem(*w, "cmbPortafoli");
    // The edit is stored in all rows, even those that end at the year: the save comes after the
    // confirmation and does not wait for the year.
    QCOMPARE(p.valor("SELECT Ordre FROM Negociacions WHERE Codi = ?", {CodiPas}).toInt(), 60);
    QCOMPARE(p.fila("SELECT Codi FROM CapcaComu WHERE Codi LIKE 'MAD-INC/%'"),
             codi.isEmpty() ? QStringList() : QStringList{codi});
    if (codi.isEmpty()) {
        // Skips the confirmation and the year prompt; what is left is the refusal, or nothing for
        // a blank, cancelled or out of range year.
        QCOMPARE(p.dialegs.texts().mid(2), refus.isEmpty() ? QStringList() : QStringList{refus});
        QCOMPARE(p.marques(), MarquesInicials);
    } else {
        // Confirmation, year, new risk and closing message.
        QCOMPARE(p.dialegs.texts().size(), 4);
    }
}

void PasPortafoliTest::typedRisk_data()
{
    QTest::addColumn<std::optional<QString>>("risc");
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("refus"); // told; empty: nothing
    const QString cap;
    // With the counter at 6 the numbers from 1 to 6 are open to typing, so 6 passes and 7 does
    // not. No contract needs to use the number yet: 3 passes with none stored.
    QTest::newRow("the counter's")
        << std::optional<QString>("6") << "MAD-INC/0000006/24/01-FXL" << cap;
    QTest::newRow("blanks around")
        << std::optional<QString>(" 3 ") << "MAD-INC/0000003/24/01-FXL" << cap;
    QTest::newRow("above the counter") << std::optional<QString>("7") << "" << cap;
    QTest::newRow("zero") << std::optional<QString>("0") << "" << cap;
    QTest::newRow("negative") << std::optional<QString>("-2") << "" << cap;
    QTest::newRow("blank") << std::optional<QString>("") << "" << cap;
    QTest::newRow("cancelled") << std::optional<QString>() << "" << cap;
    // No number read from the start of the answer, nor rounded.
    QTest::newRow("a number, then letters")
        << std::optional<QString>(" 3x") << "" << refusEnter("3x");
    QTest::newRow("a decimal point") << std::optional<QString>("5.6") << "" << refusEnter("5.6");
    QTest::newRow("decimals") << std::optional<QString>("0,4") << "" << refusEnter("0,4");
}

// No to a new risk asks for its number, proposing the year typed; one the
// counter has not handed out yet ends the passage. The counter stays.
void PasPortafoliTest::typedRisk()
{
    QFETCH(std::optional<QString>, risc);
    QFETCH(QString, codi);
    QFETCH(QString, refus);
    ProvaPortafoli p;
    p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES ('ComptadorRisc', '6')");
    p.oferta("00011", "Alfa Re", 1, QString::fromUtf8("Sí"), 30, 30);
    FinestraNegociacio w(p, CodiPas);
    // The button No belongs to the new risk question, and the second typed answer is then the risk
    // number.
    p.respon({Dialegs::Si, Dialegs::No}, {"2024", risc});
    prem(*w, "cmbPortafoli");
    QCOMPARE(p.dialegs.texts().mid(0, 4),
             QStringList({confirmacio(1), AnyContracte, RiscNou, CodiRisc}));
    QCOMPARE(p.dialegs.proposades, QStringList({"2024", "2024"}));
    QCOMPARE(p.fila("SELECT Codi FROM CapcaComu WHERE Codi LIKE 'MAD-INC/%'"),
             codi.isEmpty() ? QStringList() : QStringList{codi});
    // After the four prompts a number out of range, a blank or a cancelled prompt adds no message,
    // while text that is no whole number adds its refusal.
    if (codi.isEmpty())
        QCOMPARE(p.dialegs.texts().mid(4), refus.isEmpty() ? QStringList() : QStringList{refus});
    QCOMPARE(p.valor("SELECT Valor FROM Configuracio WHERE Parametre = 'ComptadorRisc'").toString(),
             "6");
}

// A layer whose code a contract holds already undoes the whole passage: no
// header, line or link of any layer, no mark. The window's record is then
// as stored, and a passage once the code is free goes through.
void PasPortafoliTest::existingCodeRollsEverythingBack()
{
    ProvaPortafoli p;
    // A negotiation that comes from the portfolio brings its risk number with it: 42 goes into the
    // codes and the question about a new risk is not asked, so one button and one typed answer are
    // enough.
    p.executa("UPDATE Negociacions SET VeDePortafoli = 1, CodiRiscPortafoli = 42 WHERE Codi = ?",
              {CodiPas});
    // Takes the code of layer 2. Alfa Re's layer 1 sorts first, so its contract is already under
    // way when the clash is met and has to be undone.
    p.contracte("MAD-INC/0000042/24/02-FXL", 42);
    p.oferta("00011", "Alfa Re", 1, QString::fromUtf8("Sí"), 30, 30);
    p.oferta("00012", "Beta Re", 2, QString::fromUtf8("Sí"), 20, 20);
    FinestraNegociacio w(p, CodiPas);
    p.respon({Dialegs::Si}, {"2024"});
    prem(*w, "cmbPortafoli");
    QCOMPARE(p.dialegs.texts(),
             QStringList({confirmacio(2), AnyContracte,
                          QString::fromUtf8("Código de contrato ya existente: ") +
                              "MAD-INC/0000042/24/02-FXL"}));
    QCOMPARE(p.dialegs.missatges[2].icona, Dialegs::Icona::Error);
    // The one counted is the contract planted above; layer 1 must have left none.
    QCOMPARE(p.contractesNous(), 1);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM ColocacioComu"), 0);
    // The change history must be undone with the contracts, or it would tell of headers that do
    // not exist.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions WHERE NomTaula = 'CapcaComu'"),
             0);
    QCOMPARE(p.marques(), MarquesInicials);

    p.executa("DELETE FROM CapcaComu WHERE CodiRisc = 42");
    // Clears the first attempt's messages, so that the count below is only that of the second
    // press: confirmation, year and closing message.
    p.dialegs.neteja();
    p.respon({Dialegs::Si}, {"2024"});
    prem(*w, "cmbPortafoli");
    QCOMPARE(p.dialegs.texts().size(), 3);
    QCOMPARE(p.contractesNous(), 2);
    QCOMPARE(p.marques(), QStringList({"1", "MAD-INC/0000042/24/02-FXL", "1"}));
}

// The risk number is held from the moment it is taken until the passage
// ends: another user taking one meanwhile makes this one wait, then take
// the next free number.
void PasPortafoliTest::twoPassagesTakeDifferentRisks()
{
    ProvaPortafoli p;
    // Risks 1 and 2 are in use, so the other user takes 3 and this passage has to go on to 4.
    p.contracte("R1", 1);
    p.contracte("R2", 2);
    p.oferta("00011", "Alfa Re", 1, QString::fromUtf8("Sí"), 30, 30);
    FitxaNegociacio fitxa(p.sessio.connexio(), CodiPas);
    // The order matters: the record is opened, the offers are read with no layer filter, and the
    // header is set on its first row before PassaAPortafoli is given the three sets.
    QVERIFY(fitxa.obre());
    QVERIFY(fitxa.llegeixColocacio(std::nullopt));
    fitxa.capcalera().moveFirst();

    // Declared outside the callback so that the other user is still there after the passage, when
    // its number is compared.
    std::optional<AltreUsuariRisc> altre;
    // The other user takes its number when this passage is about to take one.
    const auto pregunta = [&](const Question& q) {
        if (q.text != RiscNou) return true;
        altre.emplace(p.db.parametres()).numero();
        return true;
    };
    const Result<std::optional<PortafoliFet>> fet = PassaAPortafoli(
        p.sessio, {fitxa.capcalera(), fitxa.colocacio(), fitxa.fitxers(), "00031"},
        {pregunta, [](const QString&, const QString&) { return std::optional<QString>("2024"); },
         [] { return true; }});
    // The condition keeps failure() from being called on a success, where there is none to read.
    QVERIFY2(fet, qPrintable(fet ? QString() : fet.failure().message()));
    // The Result may succeed and still hold an empty optional, so both levels are checked before
    // codis is read.
    QVERIFY(*fet);
    QVERIFY(altre);
    QCOMPARE(altre->numero(), 3);
    QCOMPARE((*fet)->codis, QStringList{"MAD-INC/0000004/24/01-FXL"});
}

// Once passed, a negotiation passes no more: neither again from the rows
// that passed it nor from rows another user read before the passage. No
// contract, risk number or mark is added.
void PasPortafoliTest::passesOnlyOnce()
{
    ProvaPortafoli p;
    p.oferta("00011", "Alfa Re", 1, QString::fromUtf8("Sí"), 30, 30);
    // Both records are read before any passage, so altra goes on holding rows that say the
    // negotiation has not passed; its refusal cannot come from its own rows.
    FitxaNegociacio primera(p.sessio.connexio(), CodiPas);
    FitxaNegociacio altra(p.sessio.connexio(), CodiPas);
    for (FitxaNegociacio* f : {&primera, &altra}) {
        QVERIFY(f->obre());
        QVERIFY(f->llegeixColocacio(std::nullopt));
        f->capcalera().moveFirst();
    }
    // Gives the same answers each time, so a different outcome can come only from the rows or from
    // what is stored.
    const auto passa = [&p](FitxaNegociacio& f) {
        return PassaAPortafoli(
            p.sessio, {f.capcalera(), f.colocacio(), f.fitxers(), "00031"},
            {[](const Question&) { return true; },
             [](const QString&, const QString&) { return std::optional<QString>("2024"); },
             [] { return true; }});
    };
    const Result<std::optional<PortafoliFet>> fet = passa(primera);
    QVERIFY2(fet, qPrintable(fet ? QString() : fet.failure().message()));
    const QStringList marques = p.marques();
    QCOMPARE(marques, QStringList({"1", "MAD-INC/0000001/24/01-FXL", "1"}));
    for (FitxaNegociacio* f : {&primera, &altra}) {
        const Result<std::optional<PortafoliFet>> altre = passa(*f);
        QVERIFY(!altre);
        QCOMPARE(altre.failure().message(), JaEnPortafoli);
    }
    QCOMPARE(p.contractesNous(), 1);
    QCOMPARE(p.marques(), marques);
    // A refused attempt must not use up a risk number: the counter stays at the 1 taken by the
    // passage that went through.
    QCOMPARE(p.valor("SELECT Valor FROM Configuracio WHERE Parametre = 'ComptadorRisc'").toString(),
             "1");
}

// The window shows the passage at once: the contract in its state, the
// withdrawal in place of the passage. So does a window that made the
// negotiation, from its first save.
void PasPortafoliTest::windowFollowsThePassage()
{
    ProvaPortafoli p;
    p.oferta("00011", "Alfa Re", 1, QString::fromUtf8("Sí"), 30, 30);
    FinestraNegociacio w(p, CodiPas);
    p.respon({Dialegs::Si, Dialegs::Si}, {"2024"});
    prem(*w, "cmbPortafoli");
    QCOMPARE(p.contractesNous(), 1);
    // isVisibleTo tells whether the button would show once the window does, so the check does not
    // depend on the window being on screen.
    QVERIFY(!w->findChild<QWidget*>("cmbPortafoli")->isVisibleTo(w.w));
    QVERIFY(w->findChild<QWidget*>("cmbTreurePortafoli")->isVisibleTo(w.w));
    QVERIFY(activat(*w, "cmbTreurePortafoli"));
    QCOMPARE(textDe(*w, "lblFields_6"), QString("PORTAFOLIO: MAD-INC/0000001/24/01-FXL"));

    FinestraNegociacio nova(p, {});
    // Has to be set before the press that opens the list. Row 0 is the risk 45, as the code
    // expected after the save confirms.
    alObrirModal([](QWidget* llista) { dobleClicFila(*llista, "grdLlista", 0); });
    prem(*nova, "cmbNavega_4");
    escriuA(*nova, "mtxtFields_0", "08/01/2005");
    for (const auto& [caixa, text] : {std::pair{"txtFields_5", "00031"},
                                      {"txtFields_1", "MAD"},
                                      {"txtFields_2", "INC"},
                                      {"txtFields_7", "7"},
                                      {"txtFields_0", "50"}})
        escriuA(*nova, caixa, text);
    // An unsaved negotiation has no code yet and cannot pass; the save gives it one and turns the
    // button on.
    QVERIFY(!activat(*nova, "cmbPortafoli"));
    prem(*nova, "cmbGravar");
    // Risk 45, the date typed, 2005-01-08, and the cedent 00031 make up the code.
    QCOMPARE(nova->Codi, QString("N00000452005010800031"));
    QVERIFY(activat(*nova, "cmbPortafoli"));
    QVERIFY(nova->findChild<QWidget*>("cmbPortafoli")->isVisibleTo(nova.w));
}

// An offer without a name comes first on both engines: its layer's
// contract is made first and the last layer's code is the mark.
void PasPortafoliTest::unnamedOfferSortsFirst()
{
    ProvaPortafoli p;
    p.oferta("00011", "Alfa Re", 1, QString::fromUtf8("Sí"), 30, 30);
    p.oferta("", "", 2, QString::fromUtf8("Sí"), 20, 20, "00021");
    // The helper stores an empty name, so NULL is set here. Database engines differ on whether
    // NULL sorts first or last, and this row shows whether the order depends on that.
    p.executa("UPDATE NegociacionsColocacio SET NomCia = NULL WHERE CodiCia = ''");
    FinestraNegociacio w(p, CodiPas);
    p.respon({Dialegs::Si, Dialegs::Si}, {"2024"});
    prem(*w, "cmbPortafoli");
    // Layer 2, the unnamed offer's, comes before Alfa Re's layer 1, so the mark checked at the end
    // is the code of layer 1.
    const QStringList codis{"MAD-INC/0000001/24/02-FXL", "MAD-INC/0000001/24/01-FXL"};
    QCOMPARE(p.dialegs.texts().value(3),
             "Se han generado los contratos siguientes: \r\n" + codis.join("\r\n") +
                 QString::fromUtf8("\r\nRepase toda la información que contienen"));
    QCOMPARE(p.marques(), QStringList({"1", codis[1], "1"}));
}
