/*
 * Drives the linked-file actions of a contract (open, duplicate, move, mail) and the choice of its
 * mail folder against a database and real files in temporary folders. Most tests build the rows
 * and files with the fixture, queue the user's replies, call one action and then compare the
 * dialog texts, the stored paths and the disk. Replies must be queued before the action, because
 * the dialogs take them while it runs. The last test goes through the contract window's own
 * buttons instead.
 */
#include "FitxersEnllacatsTest.h"

#include "ProvaContractes.h"
#include "ProvaResum.h"
#include "contracts/CarpetaCorreu.h"
#include "contracts/FitxersEnllacats.h"
#include "contracts/frmCapcalera.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Contract C1's linked files, each written in `carpeta` unless its name is
// in `absents`; their rows numbered 1, 2, ...
struct Fitxers {
    // A name listed in `absents` still gets its row, so the table points at a file that is not on
    // disk.
    Fitxers(ProvaResum& p, const QStringList& noms, const QStringList& absents = {})
        : p(p)
        , files(p.c(), "SELECT * FROM LlistaFitxers WHERE Codi = ? ORDER BY Comptador", {"C1"})
    {
        int n = 0;
        for (const QString& nom : noms) {
            // The content of a file is its own name, so a test that reads a copy can tell which
            // source it came from.
            if (!absents.contains(nom)) escriu(cami(nom), nom.toUtf8());
            p.executa("INSERT INTO LlistaFitxers (Codi, Comptador, URLFitxer, DescripcioFitxer)"
                      " VALUES ('C1', ?, ?, ?)",
                      {++n, cami(nom), "Doc " + nom});
        }
        // Opened after the inserts, so the set already holds the rows; the first one is left
        // current for the actions that work on a single row.
        ObreFiles(files);
        files.moveFirst();
    }
    QString cami(const QString& nom) const { return QDir(font.path()).filePath(nom); }
    // Static, so the window test can write files without building the fixture. A failed or short
    // write aborts the run, since later checks would mislead.
    static void escriu(const QString& cami, const QByteArray& dades)
    {
        QFile f(cami);
        if (!f.open(QIODevice::WriteOnly) || f.write(dades) != dades.size())
            qFatal("cannot write %s", qPrintable(cami));
    }
    // Returns the bookmarks in the order asked, not in row order, and leaves the row of the last
    // number current: {3, 2, 1} ends on row 1.
    QList<RowSet::Marcador> marca(const QList<int>& comptadors)
    {
        QList<RowSet::Marcador> m;
        for (int c : comptadors) {
            // Restarts from the first row, so the numbers may come in any order.
            files.moveFirst();
            if (!files.cerca(QString("Comptador = %1").arg(c))) qFatal("no file %d", c);
            m << files.bookmark();
        }
        return m;
    }
    // Reads the path from the table and not from `files`, so it shows what was stored and not what
    // the open set remembers.
    QString url(int comptador)
    {
        return p
            .valor("SELECT URLFitxer FROM LlistaFitxers WHERE Codi = 'C1' AND Comptador = ?",
                   {comptador})
            .toString();
    }

    // Held by reference: the fixture must not outlive the ProvaResum it was given.
    ProvaResum& p;
    // Source folder, with `desti` as the target; QTemporaryDir deletes both with their content
    // when the fixture goes.
    QTemporaryDir font;
    QTemporaryDir desti;
    RowSet files;
};

// The end of the missing-file message; the move test checks this part alone.
const QString Pregunta = "¿Quiere que borremos este registro?";

} // namespace

// Qt Test calls this once before the other tests, and a skip or failure here keeps them from
// running.
void FitxersEnllacatsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Open and duplicate have no current row and move and mail get no marks. None of them may reach a
// dialog, the launcher or the mail; duplicate must not even ask for a target name.
void FitxersEnllacatsTest::emptyListDoesNothing()
{
    ProvaResum p;
    Fitxers f(p, {});
    FitxersEnllacats a(p.sessio, f.files, "LlistaFitxers", "C1");
    a.obre();
    a.duplica();
    a.mou({});
    a.envia({});
    QCOMPARE(p.dialegs.texts(), QStringList());
    QVERIFY(p.dialegs.preguntesFitxer.isEmpty());
    QVERIFY(p.llancador.oberts.isEmpty());
    QVERIFY(p.correu.missatges.isEmpty());
}

// `obrir` picks the action and `files` is the number of rows left afterwards. The button travels
// as an int and is cast back to Dialegs::Boto in the test.
void FitxersEnllacatsTest::missingFile_data()
{
    QTest::addColumn<bool>("obrir");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("files");
    QTest::newRow("open, yes deletes") << true << int(Dialegs::Si) << 0;
    QTest::newRow("open, no keeps") << true << int(Dialegs::No) << 1;
    QTest::newRow("duplicate, yes deletes") << false << int(Dialegs::Si) << 0;
    QTest::newRow("duplicate, no keeps") << false << int(Dialegs::No) << 1;
}

// The file is gone: only the question, then nothing is opened or copied.
void FitxersEnllacatsTest::missingFile()
{
    QFETCH(bool, obrir);
    QFETCH(int, resposta);
    QFETCH(int, files);
    ProvaResum p;
    Fitxers f(p, {"a.pdf"}, {"a.pdf"});
    FitxersEnllacats a(p.sessio, f.files, "LlistaFitxers", "C1");
    p.dialegs.respostes.enqueue(Dialegs::Boto(resposta));
    obrir ? a.obre() : a.duplica();
    QCOMPARE(p.dialegs.texts(), QStringList{"El fichero " + f.cami("a.pdf") +
                                            "no existe físicamente en disco.\n " + Pregunta});
    QVERIFY(p.llancador.oberts.isEmpty());
    // Duplicate must stop at the missing source before it asks where to save the copy.
    QVERIFY(p.dialegs.preguntesFitxer.isEmpty());
    QCOMPARE(p.compta("SELECT COUNT(*) FROM LlistaFitxers"), files);
}

// Numbered after the highest of the contract, whatever row is current; the
// copy is whole and keeps the description.
void FitxersEnllacatsTest::duplicateTakesTheContractsNextNumber()
{
    ProvaResum p;
    Fitxers f(p, {"a.pdf", "b.pdf"});
    // C1 now has 1 and 5, and C2 has 9. The copy must get 6: not 2 from the current row, not 3
    // from the row count, not 10 from the other contract.
    p.executa("UPDATE LlistaFitxers SET Comptador = 5 WHERE Comptador = 2");
    p.executa("INSERT INTO LlistaFitxers (Codi, Comptador, URLFitxer) VALUES ('C2', 9, 'x')");
    // The set was opened before the update, so it is read again and put back on a.pdf, the row to
    // be duplicated.
    QVERIFY2(f.files.requery(), qPrintable(f.files.error()));
    f.files.moveFirst();
    const QString copia = f.desti.filePath("copia.pdf");
    p.dialegs.fitxers.enqueue(copia);
    FitxersEnllacats(p.sessio, f.files, "LlistaFitxers", "C1").duplica();
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(f.url(6), copia);
    QCOMPARE(p.valor("SELECT DescripcioFitxer FROM LlistaFitxers WHERE Comptador = 6").toString(),
             "Doc a.pdf");
    QFile c(copia);
    QVERIFY(c.open(QIODevice::ReadOnly));
    // The bytes "a.pdf" show that the file of the current row was copied, whole.
    QCOMPARE(c.readAll(), QByteArray("a.pdf"));
    QVERIFY(QFile::exists(f.cami("a.pdf")));
}

// Three marked, the second gone: the first and third move, the second only asks.
void FitxersEnllacatsTest::moveFollowsEachFileAndSkipsTheMissing()
{
    ProvaResum p;
    Fitxers f(p, {"a.pdf", "b.pdf", "c.pdf"}, {"b.pdf"});
    // One folder reply serves the whole batch; the No that follows answers the question about the
    // missing b.pdf and keeps its row.
    p.dialegs.fitxers.enqueue(f.desti.path());
    p.dialegs.respostes.enqueue(Dialegs::No);
    // Marked from last to first, so a path written to the wrong row would show up in the checks
    // below.
    FitxersEnllacats(p.sessio, f.files, "LlistaFitxers", "C1").mou(f.marca({3, 2, 1}));
    QCOMPARE(p.dialegs.texts().size(), 1);
    QVERIFY(p.dialegs.texts().first().endsWith(Pregunta));
    QCOMPARE(f.url(1), f.desti.filePath("a.pdf"));
    QCOMPARE(f.url(2), f.cami("b.pdf"));
    QCOMPARE(f.url(3), f.desti.filePath("c.pdf"));
    QVERIFY(QFile::exists(f.desti.filePath("a.pdf")) && !QFile::exists(f.cami("a.pdf")));
    QVERIFY(QFile::exists(f.desti.filePath("c.pdf")) && !QFile::exists(f.cami("c.pdf")));
}

// The target path is the file itself. Copying and then deleting the source would lose it, and
// asking to replace it would make no sense, so no dialog is expected.
void FitxersEnllacatsTest::moveIntoItsOwnFolderKeepsTheFile()
{
    ProvaResum p;
    Fitxers f(p, {"a.pdf"});
    p.dialegs.fitxers.enqueue(f.font.path());
    FitxersEnllacats(p.sessio, f.files, "LlistaFitxers", "C1").mou(f.marca({1}));
    QCOMPARE(p.dialegs.texts(), QStringList());
    QVERIFY(QFile::exists(f.cami("a.pdf")));
    QCOMPARE(f.url(1), f.cami("a.pdf"));
}

// Another file of the same name at the target is replaced only when the user says so.
void FitxersEnllacatsTest::moveOverAnotherFileAsksFirst()
{
    ProvaResum p;
    Fitxers f(p, {"a.pdf", "b.pdf"});
    // These contents differ from the sources', whose bytes are their names, so the final read
    // shows which file won.
    Fitxers::escriu(f.desti.filePath("a.pdf"), "old a");
    Fitxers::escriu(f.desti.filePath("b.pdf"), "old b");
    p.dialegs.fitxers.enqueue(f.desti.path());
    // Taken in the order of the marks: No for a.pdf, Si for b.pdf.
    p.dialegs.respostes << Dialegs::No << Dialegs::Si;
    FitxersEnllacats(p.sessio, f.files, "LlistaFitxers", "C1").mou(f.marca({1, 2}));
    QCOMPARE(p.dialegs.texts(),
             (QStringList{
                 "El fichero " + f.desti.filePath("a.pdf") + " ya existe. ¿Quiere reemplazarlo?",
                 "El fichero " + f.desti.filePath("b.pdf") + " ya existe. ¿Quiere reemplazarlo?"}));
    // After the No, the source and its row stay as they were, and the batch still goes on to
    // b.pdf.
    QCOMPARE(f.url(1), f.cami("a.pdf"));
    QVERIFY(QFile::exists(f.cami("a.pdf")));
    QCOMPARE(f.url(2), f.desti.filePath("b.pdf"));
    QFile b(f.desti.filePath("b.pdf"));
    QVERIFY(b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), QByteArray("b.pdf"));
}

// The copy stays at the target, the source stays, the row keeps the source.
void FitxersEnllacatsTest::sourceThatCannotBeDeletedKeepsItsRow()
{
    ProvaResum p;
    Fitxers f(p, {"a.pdf"});
    // Starts from the disk operations and replaces the deletion alone, so the copy to the target
    // is real.
    OperacionsFitxer op = OperacionsFitxer::disc();
    // The number and the text given here both come back in the message expected below.
    op.esborra = [](const QString&) { return ErrorFitxer{13, "Permiso denegado"}; };
    p.dialegs.fitxers.enqueue(f.desti.path());
    FitxersEnllacats(p.sessio, f.files, "LlistaFitxers", "C1", op).mou(f.marca({1}));
    QCOMPARE(p.dialegs.texts(),
             QStringList{"No se podido borrar el fichero origen: 13.\nPermiso denegado"});
    QVERIFY(QFile::exists(f.cami("a.pdf")));
    QVERIFY(QFile::exists(f.desti.filePath("a.pdf")));
    QCOMPARE(f.url(1), f.cami("a.pdf"));
}

// Marks 3, 2, 1 with b.pdf missing give one message whose attachments are c.pdf and a.pdf, in
// marking order and with no empty entry where b.pdf was. Recipients and subject stay empty.
void FitxersEnllacatsTest::mailAttachesWithoutGaps()
{
    ProvaResum p;
    Fitxers f(p, {"a.pdf", "b.pdf", "c.pdf"}, {"b.pdf"});
    p.dialegs.respostes.enqueue(Dialegs::No);
    FitxersEnllacats(p.sessio, f.files, "LlistaFitxers", "C1").envia(f.marca({3, 2, 1}));
    QCOMPARE(p.correu.missatges.size(), 1);
    const auto& m = p.correu.missatges.first();
    QVERIFY(m.destinataris.isEmpty() && m.assumpte.isEmpty());
    QCOMPARE(m.adjunts, (QStringList{f.cami("c.pdf"), f.cami("a.pdf")}));
}

// Assigning chooses a folder, a cancelled choice clears both parts; a link
// of the former mail program is reported, not opened.
void FitxersEnllacatsTest::mailFolder()
{
    ProvaResum p;
    // Both are passed by reference and rewritten by the call: the folder, and the store that tells
    // what kind of link it is.
    QString carpeta = "old", magatzem = "";
    p.dialegs.fitxers << "/correu/C1"
                      << "";
    QVERIFY(ObreCarpetaOutlook(p.sessio, carpeta, magatzem, true));
    QCOMPARE(carpeta, "/correu/C1");
    QCOMPARE(magatzem, MagatzemCarpeta);
    QVERIFY(p.llancador.oberts.isEmpty());
    // `magatzem` still holds MagatzemCarpeta from the first call, so finding it empty afterwards
    // is the effect of the cancelled choice.
    carpeta.clear();
    QVERIFY(ObreCarpetaOutlook(p.sessio, carpeta, magatzem, true));
    QVERIFY(carpeta.isEmpty() && magatzem.isEmpty());

    carpeta = "/correu/C1";
    magatzem = MagatzemCarpeta;
    // With false as last argument the stored folder is launched without asking for one.
    QVERIFY(ObreCarpetaOutlook(p.sessio, carpeta, magatzem, false));
    QCOMPARE(p.llancador.oberts, QStringList{"/correu/C1"});

    carpeta = "00000000A1B2";
    magatzem = "0000000038A1BB1005E5";
    // A store other than MagatzemCarpeta makes the call return false. The launcher list keeps its
    // single entry from before and the link is left unchanged.
    QVERIFY(!ObreCarpetaOutlook(p.sessio, carpeta, magatzem, false));
    QCOMPARE(p.llancador.oberts.size(), 1);
    QCOMPARE(carpeta, "00000000A1B2");
    QCOMPARE(p.dialegs.texts().size(), 1);
    QVERIFY(p.dialegs.texts().first().startsWith("No se puede abrir el programa Outlook\n"));
}

// From the window: the marked lines move in the order they were marked; the
// mail folder chosen and then cancelled is stored as none by the save.
void FitxersEnllacatsTest::filesTabOfTheContractWindow()
{
    ProvaContractes p;
    creaMestresCapcalera(p);
    const QString codi = "MAD-01/0000001/24/01-FQS";
    // Starts from a valid header so that the save at the end passes its checks; the two mail
    // columns are added to it.
    creaContracte(p.c(), {codi, "FQS", 2024, 1,
                          CapcaleraValida() +
                              QList<QPair<QString, QVariant>>{{"CarpetaOutlook1", "/correu/vell"},
                                                              {"CarpetaOutlook2", "Carpeta"}}});
    QTemporaryDir font, desti;
    for (const QString nom : {"a.pdf", "b.pdf"}) {
        Fitxers::escriu(font.filePath(nom), "x");
        p.executa("INSERT INTO LlistaFitxers (Codi, Comptador, URLFitxer) VALUES (?, ?, ?)",
                  {codi, nom == "a.pdf" ? 1 : 2, font.filePath(nom)});
    }
    auto w = obreContractes(p.sessio, "FQS");
    prem(*w, "optFields_10");
    // Moving files needs an edit in progress, while opening the mail folder below works when just
    // browsing.
    QVERIFY(!activat(*w, "cmbEspFit_2"));
    prem(*w, "cmbOutlook_1");
    QCOMPARE(p.llancador.oberts, QStringList{"/correu/vell"});
    prem(*w, "cmbModificar");
    auto* grid = w->findChild<QTableView*>("grdFitxers");
    const auto marca = [&](int fila) {
        // Select without Clear adds the row to the selection, so the second mark keeps the first.
        grid->selectionModel()->select(grid->model()->index(fila, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    marca(1);
    marca(0);
    // The move takes the first reply as its target folder; the second is the cancelled choice for
    // cmbOutlook_0.
    p.dialegs.fitxers << desti.path() << "";
    prem(*w, "cmbEspFit_2");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.compta("SELECT COUNT(*) FROM LlistaFitxers WHERE URLFitxer LIKE ?",
                      {desti.path() + "/%"}),
             2);
    prem(*w, "cmbOutlook_0");
    // With the folder cleared there is nothing to open, so the button goes off before the save.
    QVERIFY(!activat(*w, "cmbOutlook_1"));
    prem(*w, "cmbGravar");
    QVERIFY2(w->navegant(), qPrintable(p.dialegs.texts().join('\n')));
    // Stored as NULL, not as empty text.
    QVERIFY(p.valor("SELECT CarpetaOutlook1 FROM CapcaComu WHERE Codi = ?", {codi}).isNull());
    QVERIFY(p.valor("SELECT CarpetaOutlook2 FROM CapcaComu WHERE Codi = ?", {codi}).isNull());
}
