/*
 * Packs and unpacks files, byte arrays and strings through clsCryptoAPIandCompression and checks
 * status, bytes on disk, log and dialogs. Sound packages come from CompressFile or from the Paquet
 * helper, which can also store names that a real file would not have; the unsound ones are sound
 * packages damaged at known header offsets or at random. Each test or data row builds its own
 * Paquets, so no files or messages pass from one to the next.
 */
#include "PaquetTest.h"

#include "FitxersProva.h"
#include "ScriptedDialegs.h"
#include "upgrade/PaquetActualitzacio.h"
#include "upgrade/clsCryptoAPIandCompression.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <zlib.h>

namespace {

// A scratch folder and a packer whose dialogs and log lines are kept for checking. The packer's
// initialiser uses dialegs and a lambda holding this, so c stays declared after dialegs and log,
// and the object must not be moved.
struct Paquets {
    QTemporaryDir dir;
    ScriptedDialegs dialegs;
    QStringList log;
    clsCryptoAPIandCompression c{dialegs, [this](const QString& l) { log << l; }};

    QString cami(const QString& nom) const { return dir.filePath(nom); }
};

// Bytes that differ from one position to the next, and do not compress to nothing.
QByteArray Dades(qsizetype mida)
{
    // The fixed seed makes the bytes the same on every run, and a shorter result is the beginning
    // of a longer one. About one position in four has 0, 1 or 2 added to the repeating text.
    QByteArray b(mida, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (qsizetype i = 0; i < mida; ++i)
        b[i] = char("Dovrel reaseguros "[i % 18] + (gen.bounded(4) == 0 ? gen.bounded(3) : 0));
    return b;
}

// A package as CompressFile writes it, with any stored name.
QByteArray Paquet(const QByteArray& nom, const QByteArray& dades)
{
    // compressBound gives the room zlib may need at worst. mida goes in as that room and comes
    // back as the bytes written, so the buffer is cut to it before the header records it.
    QByteArray comprimides(qsizetype(compressBound(uLong(dades.size()))), Qt::Uninitialized);
    uLongf mida = uLongf(comprimides.size());
    compress2(reinterpret_cast<Bytef*>(comprimides.data()), &mida,
              reinterpret_cast<const Bytef*>(dades.constData()), uLong(dades.size()), 6);
    comprimides.truncate(qsizetype(mida));
    CapcaleraPaquet c{qint32(mida), qint32(dades.size()), nom};
    return c.bytes() + comprimides;
}

// Overwrites four bytes in place, lowest byte first, as the header stores its sizes: 1999 becomes
// CF 07 00 00. The package must reach at least four bytes past desplacament.
void PosaEnter(QByteArray& paquet, int desplacament, qint32 valor)
{
    for (int i = 0; i < 4; ++i)
        paquet[desplacament + i] = char((valor >> (8 * i)) & 0xFF);
}

} // namespace

void PaquetTest::goldenBytes()
{
    Paquets p;
    const QString entrada = p.cami("Plantilla é.docx");
    Escriu(entrada, "Dovrel, Dovrel, Dovrel\r\n");
    QCOMPARE(p.c.CompressFile(entrada, p.cami("p.asc"), 9), Z_OK);
    // From offset 8: 14000000 is the compressed size, 20; 18000000 the original size, 24; 1000 the
    // name's length, 16. The name follows with é as the single byte e9, then the 20 bytes of zlib
    // data from 78da on.
    QCOMPARE(Llegeix(p.cami("p.asc")).toHex(),
             QByteArray("010001000000180014000000180000001000506c616e74696c6c6120e92e646f637878da73"
                        "c92f2b4acdd1517041a179b900696907f4"));
    QCOMPARE(p.c.ValueCompressedSize(), 20);
    QCOMPARE(p.c.ValueDecompressedSize(), 24);
}

void PaquetTest::roundTrip_data()
{
    QTest::addColumn<qsizetype>("mida");
    QTest::addColumn<bool>("carpeta");
    QTest::addColumn<bool>("existent");
    QTest::newRow("small, into the folder") << qsizetype(100) << true << false;
    QTest::newRow("many pieces, into the folder") << qsizetype(3'000'000) << true << false;
    QTest::newRow("to a path") << qsizetype(5000) << false << false;
    QTest::newRow("longer file replaced") << qsizetype(10) << true << true;
}

void PaquetTest::roundTrip()
{
    QFETCH(qsizetype, mida);
    QFETCH(bool, carpeta);
    QFETCH(bool, existent);
    Paquets p;
    const QByteArray dades = Dades(mida);
    Escriu(p.cami("in/Buida.db"), dades);
    QCOMPARE(p.c.CompressFile(p.cami("in/Buida.db"), p.cami("Buida.asc"), 6), Z_OK);
    const QString desti = carpeta ? p.cami("out/Buida.db") : p.cami("out/altre.db");
    // The target is there beforehand in every row, empty or three times as long. Dades(30) begins
    // with the bytes of Dades(10), so a tail left from the old file would show up as extra length.
    Escriu(desti, existent ? Dades(mida * 3) : QByteArray());
    // A separator at the end marks the target as a folder, where the stored name Buida.db is used;
    // without one the target is the file itself.
    QCOMPARE(p.c.DecompressFile(p.cami("Buida.asc"), carpeta ? p.cami("out") + '\\' : desti), Z_OK);
    QCOMPARE(Llegeix(desti), dades);
    QCOMPARE(Contingut(p.cami("out")), QStringList{QFileInfo(desti).fileName()});
    QCOMPARE(p.c.ValueDecompressedSize(), qint32(mida));
    QVERIFY(p.log.isEmpty());
}

void PaquetTest::unsoundPackageWritesNothing_data()
{
    const QByteArray bo = Paquet("a.txt", Dades(2000));
    // 18 bytes of fixed header and the 5 of "a.txt".
    const int inici = 18 + 5; // where the compressed data begins
    auto amb = [&](auto canvi) {
        QByteArray b = bo;
        canvi(b);
        return b;
    };
    QTest::addColumn<QByteArray>("paquet");
    QTest::newRow("corrupt stream")
        << amb([&](QByteArray& b) { b[inici + 40] = char(~b[inici + 40]); });
    QTest::newRow("truncated stream") << amb([&](QByteArray& b) {
        b.chop(40);
        // The compressed size at offset 8 is made to agree with what is left, so the package is
        // refused for its unfinished stream and not for a size past its end.
        PosaEnter(b, 8, qint32(b.size() - inici));
    });
    QTest::newRow("C past the end") << amb([](QByteArray& b) { PosaEnter(b, 8, 1'000'000); });
    QTest::newRow("huge S") << amb([](QByteArray& b) { PosaEnter(b, 12, 0x7FFFFFFF); });
    // One byte either side of the true 2000: the size at offset 12 has to match exactly, not
    // merely be large enough.
    QTest::newRow("S smaller than the data") << amb([](QByteArray& b) { PosaEnter(b, 12, 1999); });
    QTest::newRow("S larger than the data") << amb([](QByteArray& b) { PosaEnter(b, 12, 2001); });
    QTest::newRow("short header") << bo.left(10);
    QTest::newRow("no name") << Paquet("", Dades(10));
    QTest::newRow("climbs out") << Paquet("../x", Dades(10));
    QTest::newRow("absolute") << Paquet("/etc/x", Dades(10));
    QTest::newRow("Windows folder") << Paquet("a\\b", Dades(10));
    QTest::newRow("drive") << Paquet("C:x", Dades(10));
    QTest::newRow("dots only") << Paquet("..", Dades(10));
    QTest::newRow("control character") << Paquet("a\nb", Dades(10));
}

void PaquetTest::unsoundPackageWritesNothing()
{
    QFETCH(QByteArray, paquet);
    Paquets p;
    QDir().mkpath(p.cami("out"));
    Escriu(p.cami("out/p.asc"), paquet);
    QVERIFY(p.c.DecompressFile(p.cami("out/p.asc"), p.cami("out/")) != Z_OK);
    // The refused package is renamed beside itself with its bytes intact, and no partial output
    // stays.
    QCOMPARE(Contingut(p.cami("out")), QStringList{"p.asc.bad"});
    // A file unpacked as "../x" would land here, next to out.
    QCOMPARE(Contingut(p.dir.path()), QStringList{"out"});
    QCOMPARE(Llegeix(p.cami("out/p.asc.bad")), paquet);
    QCOMPARE(p.log.size(), 1);
    QVERIFY(p.log[0].contains("p.asc"));
    QVERIFY(p.dialegs.missatges.isEmpty());
}

// Given a file path, the reader needs neither the stored name nor the fields
// that only a writer fills.
void PaquetTest::storedNameUnusedForFilePath()
{
    Paquets p;
    QByteArray paquet = Paquet("../x", "dades");
    // Overwrites the first 8 bytes, ahead of the two sizes, which the reader must ignore. The name
    // "../x" is refused when unpacking into a folder, but here the path given decides.
    paquet.replace(0, 8, QByteArray("\xFF\xFF\x07\x00\x00\x80\x00\x00", 8));
    Escriu(p.cami("p.asc"), paquet);
    QCOMPARE(p.c.DecompressFile(p.cami("p.asc"), p.cami("fet.txt")), Z_OK);
    QCOMPARE(Llegeix(p.cami("fet.txt")), QByteArray("dades"));
}

void PaquetTest::emptyFiles()
{
    Paquets p;
    Escriu(p.cami("buit.txt"), {});
    // An empty source gives 0, the same value as Z_OK, yet makes no package; the dialog is what
    // tells the user. An empty package also gives 0 and is deleted.
    QCOMPARE(p.c.CompressFile(p.cami("buit.txt"), p.cami("buit.asc"), 9), 0);
    QVERIFY(!QFile::exists(p.cami("buit.asc")));
    Escriu(p.cami("res.asc"), {});
    QCOMPARE(p.c.DecompressFile(p.cami("res.asc"), p.cami("out/")), 0);
    QVERIFY(!QFile::exists(p.cami("res.asc")));
    QCOMPARE(p.dialegs.texts(),
             (QStringList{"Atención: archivo de 0 bytes.",
                          "Atención: archivo de 0 bytes. Ha sido borrado por seguridad."}));
    for (const auto& m : p.dialegs.missatges)
        QCOMPARE(m.icona, Dialegs::Icona::Error);
}

void PaquetTest::memoryMembers()
{
    Paquets p;
    QByteArray dades = Dades(5000);
    const QByteArray original = dades;
    // These members work in place: the array is replaced by its compressed form, which doesn't
    // carry the original size, so the caller hands 5000 back to unpack it.
    QCOMPARE(p.c.CompressByteArray(dades, 9), Z_OK);
    QCOMPARE(p.c.ValueCompressedSize(), qint32(dades.size()));
    QCOMPARE(p.c.DecompressByteArray(dades, 5000), Z_OK);
    QCOMPARE(dades, original);

    // Characters beyond ASCII show that no text is lost; the size handed back is the QString's
    // length, not a count of bytes.
    QString text = "Reaseguro de daños: 100 € — «prima»";
    const QString textOriginal = text;
    QCOMPARE(p.c.CompressString(text, 9), Z_OK);
    QCOMPARE(p.c.DecompressString(text, qint32(textOriginal.size())), Z_OK);
    QCOMPARE(text, textOriginal);

    // A level zlib does not know fails, and changes and writes nothing.
    QCOMPARE(p.c.CompressByteArray(dades, 42), Z_STREAM_ERROR);
    QCOMPARE(dades, original);
    Escriu(p.cami("a.txt"), "abc");
    QCOMPARE(p.c.CompressFile(p.cami("a.txt"), p.cami("a.asc"), 42), Z_STREAM_ERROR);
    QVERIFY(!QFile::exists(p.cami("a.asc")));
}

// Random damage to a sound package never writes outside the folder, and an
// unpacking that succeeds writes exactly the size its header promised.
void PaquetTest::fuzzedPackages()
{
    Paquets p;
    const QByteArray bo = Paquet("fitxer.db", Dades(3000));
    // A fixed seed, so a failing round comes back the same on the next run.
    QRandomGenerator gen(2024);
    for (int i = 0; i < 1500; ++i) {
        QByteArray b = bo;
        // The upper bound is excluded, so one to three bytes are overwritten; about one package in
        // eight is cut short as well.
        for (int canvis = gen.bounded(1, 4); canvis > 0; --canvis)
            b[gen.bounded(int(b.size()))] = char(gen.bounded(256));
        if (gen.bounded(8) == 0) b.truncate(gen.bounded(int(b.size())));
        const QString carpeta = p.cami(QString::number(i));
        Escriu(carpeta + "/p.asc", b);
        const int status = p.c.DecompressFile(carpeta + "/p.asc", carpeta + '/');
        const QStringList fet = Contingut(carpeta);
        if (status != Z_OK) {
            QCOMPARE(fet, QStringList{"p.asc.bad"});
        } else {
            // Damage can fall where the reader doesn't look or in the name, so some packages still
            // unpack: the folder then holds the package and one output.
            QCOMPARE(fet.size(), 2);
            // Contingut sorts by name, and a damaged name may come before or after p.asc.
            const QString sortida = fet[0] == "p.asc" ? fet[1] : fet[0];
            QCOMPARE(QFileInfo(carpeta + '/' + sortida).size(),
                     qint64(p.c.ValueDecompressedSize()));
        }
        // Each round's folder goes, so whatever is left in the scratch folder at the end was
        // written outside its own.
        QDir(carpeta).removeRecursively();
    }
    QCOMPARE(Contingut(p.dir.path()), QStringList());
}
