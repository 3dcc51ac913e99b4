/*
 * Checks the refresh of a workstation's files: what RefrescFitxers copies, unpacks, registers as a
 * font or leaves alone, and which copy of a template the program then prefers. Estacio lays out
 * the folders under one temporary directory and passes in recorders for dialogs, launched
 * programs, log lines and added fonts, so a test can read what a run did. Tests write files with
 * chosen times, because a file's age decides whether it is copied, then run the refresh and
 * compare the folders.
 */
#include "RefrescTest.h"

#include "FitxersProva.h"
#include "ServeisProva.h"
#include "app/Actualitzacio.h"
#include "app/ActualitzacioDialegs.h"
#include "foundation/Documents.h"
#include "foundation/Recursos.h"
#include "upgrade/CarpetaEspecial.h"
#include "upgrade/RefrescFitxers.h"
#include "upgrade/clsCryptoAPIandCompression.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A workstation: its data folder with the delivery folder, the resources and
// fonts folders, and the installed program.
struct Estacio {
    QTemporaryDir dir;
    ServeisProva serveis;
    QStringList log;
    QStringList fontsAfegides;

    // These methods only build paths; calling them creates no folder.
    QString dades() const { return dir.filePath("dades"); }
    QString lliurament() const { return dir.filePath("dades/DadesCorreu"); }
    QString recursos() const { return dir.filePath("dades/Recursos"); }
    QString fonts() const { return dir.filePath("fonts"); }
    QString programa() const { return dir.filePath("bin/dovrel"); }

    // Builds a new object for each call, while the lambdas write into this station's lists, which
    // therefore gather the results of several runs. The lambdas hold a pointer to the station, so
    // it has to outlive the object returned.
    RefrescFitxers refresc()
    {
        return RefrescFitxers(
            {dades(), lliurament(), recursos(), fonts() + '/', programa(), "dovrel"},
            {serveis.dialegs, serveis.llancador, [this](const QString& l) { log << l; },
             [this](const QString& f) { fontsAfegides << QFileInfo(f).fileName(); }});
    }
    void actualitza() { refresc().ActualitzaFitxers(); }
};

} // namespace

void RefrescTest::copyIfNewer_data()
{
    QTest::addColumn<int>("diaOrigen"); // 0: no such file
    QTest::addColumn<int>("diaDesti");  // 0: no such file
    QTest::addColumn<bool>("copiat");
    QTest::newRow("newer") << 5 << 4 << true;
    // An equal time is not newer. As a copy keeps the time of its source, this is what stops the
    // next start from copying the file again.
    QTest::newRow("equal") << 5 << 5 << false;
    QTest::newRow("older") << 4 << 5 << false;
    QTest::newRow("missing in the target") << 1 << 0 << true;
    QTest::newRow("missing in the source") << 0 << 5 << false;
}

void RefrescTest::copyIfNewer()
{
    QFETCH(int, diaOrigen);
    QFETCH(int, diaDesti);
    QFETCH(bool, copiat);
    Estacio e;
    const QString origen = e.lliurament() + "/Manual.pdf";
    const QString desti = e.recursos() + "/Manual.pdf";
    if (diaOrigen) Escriu(origen, "nou", Moment(diaOrigen));
    if (diaDesti) Escriu(desti, "vell", Moment(diaDesti));
    // The single copy is called here without the full refresh, and when diaDesti is 0 nothing has
    // made the target folder yet.
    QDir().mkpath(e.recursos());
    e.refresc().CopiaFitxerSiMesNou(e.lliurament(), e.recursos(), "Manual.pdf");
    // The target holds "nou" after a copy and otherwise keeps "vell": days 4 and 5 leave "vell" in
    // place. The empty text is for a row with neither file.
    QCOMPARE(Llegeix(desti), QByteArray(copiat ? "nou" : diaDesti ? "vell" : ""));
    // The copy keeps the delivery's time.
    if (copiat) QCOMPARE(QFileInfo(desti).lastModified(), Moment(diaOrigen));
    QCOMPARE(Contingut(e.recursos()).size(), diaDesti || copiat ? 1 : 0);
    QVERIFY(e.log.isEmpty());
}

void RefrescTest::sameFolderCopiesNothing()
{
    Estacio e;
    Escriu(e.dades() + "/Manual.pdf", "x", Moment(2));
    RefrescFitxers r = e.refresc();
    // The target is spelled with a slash at the end, so the two folders have to be recognised as
    // one although their texts differ.
    r.CopiaFitxerSiMesNou(e.dades(), e.dades() + '/', "Manual.pdf");
    r.CopiaFitxersPatro(e.dades(), e.dades(), "*.pdf");
    QCOMPARE(Contingut(e.dades()), QStringList{"Manual.pdf"});
    QCOMPARE(QFileInfo(e.dades() + "/Manual.pdf").lastModified(), Moment(2));
}

void RefrescTest::namesMatchWithoutCase()
{
    Estacio e;
    Escriu(e.lliurament() + "/BUIDA.DB", "nova", Moment(3));
    Escriu(e.recursos() + "/buida.db", "vella", Moment(2));
    Escriu(e.lliurament() + "/Carta.DOCX", "carta", Moment(3));
    e.actualitza();
    // The replaced file keeps the spelling it had in the target, buida.db, while a new file takes
    // the delivered one. Two entries also show that no second copy was put beside the first under
    // another case.
    QCOMPARE(Contingut(e.recursos()), (QStringList{"Carta.DOCX", "buida.db"}));
    QCOMPARE(Llegeix(e.recursos() + "/buida.db"), QByteArray("nova"));
}

void RefrescTest::deliveryFolderBeforeDataFolder()
{
    Estacio e;
    Escriu(e.lliurament() + "/Model.db", "lliurament", Moment(5));
    Escriu(e.dades() + "/Model.db", "dades", Moment(4));
    Escriu(e.lliurament() + "/logo.bmp", "lliurament", Moment(5));
    Escriu(e.dades() + "/logo.bmp", "dades", Moment(6));
    e.actualitza();
    // Model.db of day 5 is not overwritten by the data folder's day 4, but logo.bmp of day 6 wins
    // over the delivery's day 5: the later folder counts only when its file is newer.
    QCOMPARE(Llegeix(e.recursos() + "/Model.db"), QByteArray("lliurament"));
    QCOMPARE(Llegeix(e.recursos() + "/logo.bmp"), QByteArray("dades"));
    // Nothing changed: a second start copies nothing again.
    const QDateTime abans = QFileInfo(e.recursos() + "/logo.bmp").lastModified();
    e.actualitza();
    QCOMPARE(QFileInfo(e.recursos() + "/logo.bmp").lastModified(), abans);
}

void RefrescTest::packagesUnpackedAndTakenIntoPlace()
{
    Estacio e;
    Escriu(e.dir.filePath("Buida.db"), "plantilla");
    clsCryptoAPIandCompression c(e.serveis.dialegs);
    QDir().mkpath(e.lliurament());
    QCOMPARE(c.CompressFile(e.dir.filePath("Buida.db"), e.lliurament() + "/b.ASC", 9), 0);
    Escriu(e.lliurament() + "/malmes.asc", "no es un paquet");
    e.actualitza();
    // The good package gives way to the file it held, under that file's own name and not b. The
    // bad one is renamed and logged without stopping the other.
    QCOMPARE(Contingut(e.lliurament()), (QStringList{"Buida.db", "malmes.asc.bad"}));
    QCOMPARE(Llegeix(e.recursos() + "/Buida.db"), QByteArray("plantilla"));
    QCOMPARE(e.log.size(), 1);
    QVERIFY(e.log[0].contains("malmes.asc"));
}

void RefrescTest::fontsRegisteredOnce()
{
    Estacio e;
    Escriu(e.lliurament() + "/Lletra.TTF", "a", Moment(2));
    Escriu(e.dades() + "/altra.ttf", "b", Moment(2));
    e.actualitza();
    QCOMPARE(Contingut(e.fonts()), (QStringList{"Lletra.TTF", "altra.ttf"}));
    QCOMPARE(e.fontsAfegides, (QStringList{"Lletra.TTF", "altra.ttf"}));
    // Two fonts were added, but the font cache is rebuilt once for the whole run.
    QCOMPARE(e.serveis.llancador.executats.size(), 1);
    QCOMPARE(e.serveis.llancador.executats[0].first, QString("fc-cache"));

    // A newer font replaces the file; the system knows it already.
    Escriu(e.lliurament() + "/Lletra.TTF", "a2", Moment(3));
    e.actualitza();
    QCOMPARE(Llegeix(e.fonts() + "/Lletra.TTF"), QByteArray("a2"));
    // The lists still hold the first run's entries, so unchanged sizes mean that the second run
    // registered nothing and started nothing.
    QCOMPARE(e.fontsAfegides.size(), 2);
    QCOMPARE(e.serveis.llancador.executats.size(), 1);
}

void RefrescTest::executablesNeitherCopiedNorRun()
{
    Estacio e;
    Escriu(e.programa(), "installat", Moment(3));
    // Both dovrel.EXE here and DOVREL.exe below count as the program dovrel whatever their case,
    // and days 4 and 5 are newer than the installed day 3.
    for (const QString& nom : QStringList{"dovrel.EXE", "CopiaExe.exe", "setup.exe"})
        Escriu(e.lliurament() + '/' + nom, "MZ", Moment(4));
    for (const QString& nom : QStringList{"Impressio.exe", "DOVREL.exe"})
        Escriu(e.dades() + '/' + nom, "MZ", Moment(5));
    e.actualitza();
    QCOMPARE(Contingut(e.recursos()), QStringList());
    QVERIFY(e.serveis.llancador.executats.isEmpty());
    // Two newer copies of the program, one in each folder, lead to a single message.
    QCOMPARE(
        e.serveis.dialegs.texts(),
        QStringList{"Hay una versión nueva del programa. Instálela con el paquete del sistema."});
    QCOMPARE(e.log.size(), 1);

    // Once the package has installed a newer program, nothing is said.
    Escriu(e.programa(), "installat", Moment(6));
    // The first run's message has to be cleared, or the check below would find it again.
    e.serveis.dialegs.neteja();
    e.actualitza();
    QVERIFY(e.serveis.dialegs.missatges.isEmpty());
}

void RefrescTest::failedCopyLoggedAndRefreshGoesOn()
{
    Estacio e;
    QDir().mkpath(e.recursos() + "/Model.db"); // a folder where the file would go
    Escriu(e.lliurament() + "/Model.db", "m");
    Escriu(e.lliurament() + "/Manual.pdf", "p");
    e.actualitza();
    // The folder in the way makes one copy fail whatever rights the user has; that costs one log
    // line, and Manual.pdf still arrives.
    QCOMPARE(e.log.size(), 1);
    QVERIFY(e.log[0].contains("Model.db"));
    QCOMPARE(Llegeix(e.recursos() + "/Manual.pdf"), QByteArray("p"));
    QCOMPARE(Contingut(e.recursos()), (QStringList{"Manual.pdf", "Model.db"}));
    QCOMPARE(Contingut(e.recursos() + "/Model.db"), QStringList());
}

void RefrescTest::newerDeliveredFilePreferred_data()
{
    QTest::addColumn<int>("diaInstallat"); // 0: not installed
    QTest::addColumn<int>("diaLliurat");   // 0: not delivered
    QTest::addColumn<bool>("lliurat");
    QTest::newRow("newer delivery") << 3 << 4 << true;
    QTest::newRow("older delivery") << 4 << 3 << false;
    // On a tie the installed file is used, so a delivery has to be strictly newer to be preferred.
    QTest::newRow("same time") << 4 << 4 << false;
    QTest::newRow("nothing delivered") << 4 << 0 << false;
    QTest::newRow("only delivered") << 0 << 1 << true;
}

void RefrescTest::newerDeliveredFilePreferred()
{
    QFETCH(int, diaInstallat);
    QFETCH(int, diaLliurat);
    QFETCH(bool, lliurat);
    Estacio e;
    Sessio& s = e.serveis.sessio;
    s.CamiDades = e.dades();
    s.CamiPrograma = e.dir.filePath("bin");
    const QString plantilles = s.CamiPrograma + "/templates";
    // One data row checks two lookups: a document in the templates folder and the template
    // database beside the program.
    if (diaInstallat) {
        Escriu(plantilles + "/CoverNote.docx", "i", Moment(diaInstallat));
        Escriu(s.CamiPrograma + "/Buida.db", "i", Moment(diaInstallat));
    }
    if (diaLliurat) {
        Escriu(CarpetaRecursos(s) + "/CoverNote.docx", "l", Moment(diaLliurat));
        Escriu(CarpetaRecursos(s) + "/Buida.db", "l", Moment(diaLliurat));
    }
    QCOMPARE(CarpetaPlantilles(s, "CoverNote.docx"), lliurat ? CarpetaRecursos(s) : plantilles);
    QCOMPARE(CamiBuida(s), (lliurat ? CarpetaRecursos(s) : s.CamiPrograma) + "/Buida.db");
    // Without a file name there are no times to compare, so the installed folder is expected in
    // each row.
    QCOMPARE(CarpetaPlantilles(s), plantilles);
}

// The start-up's refresh: a package in the delivery folder lands in the
// resources folder, and a bad one is told in the upgrade log.
void RefrescTest::startUpRefresh()
{
    Estacio e;
    Sessio& s = e.serveis.sessio;
    s.CamiDades = e.dades();
    s.CamiPrograma = e.dir.filePath("bin");
    Escriu(e.dir.filePath("Manual.pdf"), "manual");
    clsCryptoAPIandCompression c(e.serveis.dialegs);
    QDir().mkpath(e.lliurament());
    c.CompressFile(e.dir.filePath("Manual.pdf"), e.lliurament() + "/m.asc", 9);
    Escriu(e.lliurament() + "/malmes.asc", "x");
    // This call takes its folders from the session and not from refresc(), so the bad package is
    // looked for in the log file and not in e.log. It does not make the refresh report a failure.
    QVERIFY(ActualitzaFitxers(s));
    QCOMPARE(Llegeix(CarpetaRecursos(s) + "/Manual.pdf"), QByteArray("manual"));
    QVERIFY(Llegeix(CamiLogActualitzacio(s)).contains("malmes.asc"));
}

void RefrescTest::specialFolders()
{
    // The null is added as a QChar because a plain literal would already end at it when turned
    // into a QString.
    QCOMPARE(TallaAlNul(QString("abc") + QChar(0) + "def"), QString("abc"));
    QCOMPARE(TallaAlNul("abc"), QString("abc"));
    const QString fonts = CarpetaEspecial(CSIDL_FONTS);
    // An unknown folder number gives just "/", as the last check shows, so the size has to be
    // above 1 to prove that a folder was found.
    QVERIFY(fonts.endsWith('/') && fonts.size() > 1);
    QCOMPARE(CarpetaEspecial(12345), QString("/"));
}
