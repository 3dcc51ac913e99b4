/*
 * Drives clsCryptoAPIandCompression through encryption, signing, key transfer and its failure
 * paths, checking exact error numbers and texts as well as results. Each test builds its own
 * Xifrador, so no pair or setting passes from one test to the next. Most then call ambClaus, which
 * opens the session and leaves the signature pair in hand; tests that encrypt with a pair must
 * generate the other kind again first. The file tests run one body over three families, password,
 * key pair and signature, picked by DeLaFamilia. Expected failures go through Error, which turns a
 * thrown ErrorXifrat into a value to inspect.
 */
#include "XifratTest.h"

#include "../app/ProvaInici.h"
#include "FitxersProva.h"
#include "ScriptedDialegs.h"
#include "platform/Cp1252.h"
#include "upgrade/ErrorXifrat.h"
#include "upgrade/MagatzemClaus.h"
#include "upgrade/TextsXifrat.h"
#include "upgrade/clsCryptoAPIandCompression.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

using Membre = std::function<void(clsCryptoAPIandCompression&)>;

// The user's keyring and key store, both new for each test.
struct Xifrador {
    QTemporaryDir dir;
    ScriptedDialegs dialegs;
    ClauerProva clauer;
    // Built from dialegs and clauer, so it has to be declared after them: members are initialised
    // in declaration order and destroyed in reverse.
    clsCryptoAPIandCompression c{dialegs, clauer};

    // The variable belongs to the whole process, so each new Xifrador redirects it. This body runs
    // after c is constructed but before any session starts.
    Xifrador() { qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("dades"))); }
    QString cami(const QString& nom) const { return dir.filePath(nom); }
    // A session with a pair of each kind in the store, the signature pair in hand.
    void ambClaus()
    {
        c.SessionStart();
        c.Generate_KeyPair(true);
        c.Generate_KeyPair(false);
    }
};

// Gives back the ErrorXifrat that f throws, or nullopt when f returns normally. An exception of
// another type is not caught here and still fails the test.
std::optional<ErrorXifrat> Error(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErrorXifrat& e) {
        return e;
    }
    return std::nullopt;
}

// Every byte value, so that nothing is lost between texts and bytes.
QByteArray TotsElsBytes()
{
    QByteArray b;
    for (int i = 0; i < 512; ++i)
        b += char(i % 256);
    return b;
}

enum Familia { AmbContrasenya, AmbParell, Signada };

struct Fitxers {
    std::function<void(clsCryptoAPIandCompression&, const QString&, const QString&)> escriu,
        llegeix;
};

// Both functions take the object, the source path and the destination path. The password is fixed
// at "clau", so a test that needs a wrong one must call DecryptFile itself. Signada is reached
// through the default branch.
Fitxers DeLaFamilia(int familia)
{
    switch (familia) {
    case AmbContrasenya:
        return {[](auto& c, auto& f, auto& d) { c.EncryptFile(f, d, "clau"); },
                [](auto& c, auto& f, auto& d) { c.DecryptFile(f, d, "clau"); }};
    case AmbParell:
        return {[](auto& c, auto& f, auto& d) { c.EncryptFile_KeyPair(f, d); },
                [](auto& c, auto& f, auto& d) { c.DecryptFile_KeyPair(f, d); }};
    default:
        return {[](auto& c, auto& f, auto& d) { c.SignFile_KeyPair(f, d); },
                [](auto& c, auto& f, auto& d) { c.ValidateFile_KeyPair(f, d); }};
    }
}

} // namespace

void XifratTest::memoryRoundTrips()
{
    Xifrador x;
    x.ambClaus();
    // Picks characters that a text-to-byte conversion easily loses: the euro sign and the dash lie
    // outside Latin-1, 0x81 has no assigned character in code page 1252, and the embedded null
    // would cut a C string short.
    const QString text = QString("Prima de 1.000 € — ") + QChar(0) + QChar(0x81) + "fin";
    const QString xifrat = x.c.EncryptString(text, "contraseña");
    // One character out for each one in: the salt is not part of the result but is read from
    // ValueSALT, whose last character is a null.
    QCOMPARE(xifrat.size(), text.size());
    QVERIFY(xifrat != text);
    QCOMPARE(x.c.ValueSALT().size(), 57);
    QCOMPARE(x.c.ValueSALT().back(), QChar(0));
    QCOMPARE(x.c.DecryptString(xifrat, "contraseña"), text);

    QByteArray bytes = TotsElsBytes();
    x.c.EncryptByteArray(bytes, "clau");
    x.c.DecryptByteArray(bytes, "clau");
    QCOMPARE(bytes, TotsElsBytes());

    // ambClaus left the signature pair in hand, so an encryption pair is generated before the
    // key-pair calls.
    x.c.Generate_KeyPair(true);
    const QString perParell = x.c.EncryptString_KeyPair(text);
    QCOMPARE(perParell.size(), text.size());
    QCOMPARE(x.c.DecryptString_KeyPair(perParell), text);
    x.c.EncryptByteArray_KeyPair(bytes);
    x.c.DecryptByteArray_KeyPair(bytes);
    QCOMPARE(bytes, TotsElsBytes());
}

void XifratTest::fileRoundTrips_data()
{
    QTest::addColumn<int>("familia");
    QTest::addColumn<QString>("desti"); // "" in place
    QTest::addColumn<bool>("desti_llarg");
    // Three families by three destinations give nine rows. The long-file rows also name b.bin,
    // because an empty desti would make the 5000-byte filler overwrite the source.
    for (auto [familia, nom] :
         {std::pair{AmbContrasenya, "password"}, std::pair{AmbParell, "key pair"},
          std::pair{Signada, "signature"}}) {
        QTest::addRow("%s, new file", nom) << int(familia) << "b.bin" << false;
        QTest::addRow("%s, in place", nom) << int(familia) << "" << false;
        QTest::addRow("%s, over a longer file", nom) << int(familia) << "b.bin" << true;
    }
}

void XifratTest::fileRoundTrips()
{
    QFETCH(int, familia);
    QFETCH(QString, desti);
    QFETCH(bool, desti_llarg);
    Xifrador x;
    x.ambClaus();
    if (familia == AmbParell) x.c.Generate_KeyPair(true);
    const Fitxers f = DeLaFamilia(familia);
    const QString font = x.cami("a.bin");
    // In place, source, output and restored file are all the same path, so each call must finish
    // reading before it replaces the content.
    const QString sortida = desti.isEmpty() ? font : x.cami(desti);
    const QString tornada = desti.isEmpty() ? font : x.cami("c.bin");
    Escriu(font, TotsElsBytes());
    // The output is at most 512 + 255 + 1 = 768 bytes, so any of the 5000 filler bytes left behind
    // would break the size check or the final comparison.
    if (desti_llarg) {
        Escriu(sortida, QByteArray(5000, 'x'));
        Escriu(tornada, QByteArray(5000, 'x'));
    }
    f.escriu(x.c, font, sortida);
    const QByteArray escrit = Llegeix(sortida);
    // The last byte holds the length of the field that precedes it, so a file is payload, field,
    // length byte. The cast to uchar keeps lengths of 128 and above from turning negative.
    const int camp = uchar(escrit.back());
    QCOMPARE(escrit.size(), TotsElsBytes().size() + camp + 1);
    // A signed file keeps its payload readable and only gains the trailer; in the other two
    // families the payload must differ from the source.
    QCOMPARE(escrit.first(TotsElsBytes().size()) == TotsElsBytes(), familia == Signada);
    f.llegeix(x.c, sortida, tornada);
    QCOMPARE(Llegeix(tornada), TotsElsBytes());
}

void XifratTest::failuresLeaveDestUntouched_data()
{
    QTest::addColumn<int>("familia");
    // The byte changed, or instead a wrong password (-1), a wrong private-key password (-2).
    QTest::addColumn<int>("canvi");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("text");
    // Offsets follow the file layout: the payload fills bytes 0 to 511, so 10 falls in the data
    // and 520 is the ninth byte of the field after it, which holds the salt or the session key.
    QTest::newRow("wrong password")
        << int(AmbContrasenya) << -1 << NumeroXifrat::DadesDolentes << TextXifrat::Desxifra;
    QTest::newRow("wrong private-key password")
        << int(AmbParell) << -2 << NumeroXifrat::ClauDolenta << TextXifrat::ImportaClauSessio;
    QTest::newRow("password file changed")
        << int(AmbContrasenya) << 10 << NumeroXifrat::DadesDolentes << TextXifrat::Desxifra;
    QTest::newRow("its salt changed")
        << int(AmbContrasenya) << 520 << NumeroXifrat::DadesDolentes << TextXifrat::Desxifra;
    QTest::newRow("key-pair file changed")
        << int(AmbParell) << 10 << NumeroXifrat::DadesDolentes << TextXifrat::DesxifraParell;
    QTest::newRow("its session key changed")
        << int(AmbParell) << 520 << NumeroXifrat::ClauDolenta << TextXifrat::ImportaClauSessio;
    QTest::newRow("signed file changed")
        << int(Signada) << 10 << NumeroXifrat::SignaturaDolenta << TextXifrat::SignaturaDolenta;
}

void XifratTest::failuresLeaveDestUntouched()
{
    QFETCH(int, familia);
    QFETCH(int, canvi);
    QFETCH(int, numero);
    QFETCH(QString, text);
    Xifrador x;
    x.ambClaus();
    if (familia == AmbParell) x.c.Generate_KeyPair(true);
    Escriu(x.cami("a.bin"), TotsElsBytes());
    DeLaFamilia(familia).escriu(x.c, x.cami("a.bin"), x.cami("b.bin"));
    QByteArray b = Llegeix(x.cami("b.bin"));
    // Flipping the lowest bit guarantees a different byte whatever value was there.
    if (canvi >= 0) b[canvi] = char(b[canvi] ^ 1);
    // Export_KeyPair fills both blobs. Assigning the private one to itself clears the public one,
    // so the import has to use the password, and the wrong "q" leaves no pair in hand for the
    // decryption below.
    if (canvi == -2) {
        x.c.Export_KeyPair("p");
        x.c.setValuePublicPrivateKey(x.c.ValuePublicPrivateKey());
        QVERIFY(Error([&] { x.c.Import_KeyPair("q"); }));
    }
    Escriu(x.cami("b.bin"), b);
    // The destination already has content, so a failed call that truncated or partly wrote it
    // would show.
    Escriu(x.cami("c.bin"), "intacte");
    const auto e = Error([&] {
        if (canvi == -1)
            x.c.DecryptFile(x.cami("b.bin"), x.cami("c.bin"), "una altra");
        else
            DeLaFamilia(familia).llegeix(x.c, x.cami("b.bin"), x.cami("c.bin"));
    });
    QVERIFY(e);
    QCOMPARE(e->numero(), numero);
    QCOMPARE(e->descripcio(), text);
    QCOMPARE(Llegeix(x.cami("c.bin")), QByteArray("intacte"));
}

void XifratTest::signAndVerifyText()
{
    Xifrador x;
    x.ambClaus();
    // Signing returns the text unchanged and keeps the signature in ValueSignature, which the
    // validations below read. It must survive the failed validation and the key import.
    QCOMPARE(x.c.SignString_KeyPair("Bordereau 2024/7"), QString("Bordereau 2024/7"));
    QCOMPARE(x.c.ValueSignature().size(), 64);
    QCOMPARE(x.c.ValidateString_KeyPair("Bordereau 2024/7"), QString("Bordereau 2024/7"));
    const auto e = Error([&] { x.c.ValidateString_KeyPair("Bordereau 2024/8"); });
    QVERIFY(e);
    QCOMPARE(e->numero(), NumeroXifrat::SignaturaDolenta);

    // Checked by whoever holds the public key alone.
    x.c.Export_KeyPair("clau");
    // Setting the public blob clears the private one, so Import_KeyPair needs no password and
    // loads the public half only.
    x.c.setValuePublicKey(x.c.ValuePublicKey());
    x.c.Import_KeyPair();
    QCOMPARE(x.c.ValidateString_KeyPair("Bordereau 2024/7"), QString("Bordereau 2024/7"));
}

void XifratTest::blobProperties()
{
    Xifrador x;
    // The two blobs exclude each other when set by hand: assigning either one empties the other.
    // Neither setter checks that the text is a real key.
    x.c.setValuePublicPrivateKey("privada");
    x.c.setValuePublicKey("publica");
    QCOMPARE(x.c.ValuePublicPrivateKey(), QString());
    x.c.setValuePublicPrivateKey("privada");
    QCOMPARE(x.c.ValuePublicKey(), QString());

    x.ambClaus();
    x.c.Generate_KeyPair(true);
    x.c.Export_KeyPair("secreta");
    QVERIFY(!x.c.ValuePublicKey().isEmpty() && !x.c.ValuePublicPrivateKey().isEmpty());
    const QString privada = x.c.ValuePublicPrivateKey();
    QVERIFY(!privada.contains("secreta"));

    // The private blob takes its password; a wrong one leaves no pair in hand.
    const auto e = Error([&] { x.c.Import_KeyPair("una altra"); });
    QVERIFY(e);
    QCOMPARE(e->descripcio(), QString(TextXifrat::ImportaPrivada));
    const auto senseParell = Error([&] { x.c.Export_KeyPair("x"); });
    QVERIFY(senseParell);
    QCOMPARE(senseParell->descripcio(), QString(TextXifrat::ExportaPublica));
    // The blobs survive the failed import, so the right password still works without exporting
    // again.
    x.c.Import_KeyPair("secreta");
    const QString xifrat = x.c.EncryptString_KeyPair("dades");
    QCOMPARE(x.c.DecryptString_KeyPair(xifrat), QString("dades"));
}

void XifratTest::importWithBothBlobsEmpty()
{
    Xifrador x;
    x.ambClaus();
    x.c.Export_KeyPair("p");
    // Export filled both blobs; assigning an empty public one also clears the private one, which
    // leaves both empty.
    x.c.setValuePublicKey({});
    const auto e = Error([&] { x.c.Import_KeyPair("p"); });
    QVERIFY(e);
    QCOMPARE(e->numero(), -2147221503);
    QCOMPARE(e->descripcio(), QString("One of the ValueXXXKey properties must hold a valid key"));
    // The pair in hand is still there.
    x.c.SignString_KeyPair("t");
    x.c.ValidateString_KeyPair("t");
}

void XifratTest::keyLength_data()
{
    QTest::addColumn<int>("valor");
    QTest::addColumn<int>("llegit");
    QTest::addColumn<bool>("desborda");
    QTest::newRow("accepted") << 1024 << 1024 << false;
    QTest::newRow("largest accepted") << 16384 << 16384 << false;
    QTest::newRow("not accepted") << 768 << 512 << false;
    QTest::newRow("zero") << 0 << 512 << false;
    // 40000 and -40000 lie outside the signed 16-bit range and raise an error, so the 2048 set
    // beforehand stays. Unaccepted values such as 768 raise nothing and read back as 512.
    QTest::newRow("overflow") << 40000 << 2048 << true;
    QTest::newRow("negative overflow") << -40000 << 2048 << true;
}

void XifratTest::keyLength()
{
    QFETCH(int, valor);
    QFETCH(int, llegit);
    QFETCH(bool, desborda);
    Xifrador x;
    QCOMPARE(x.c.KeyLength(), 0);
    x.c.setKeyLength(2048);
    const auto e = Error([&] { x.c.setKeyLength(valor); });
    QCOMPARE(e.has_value(), desborda);
    if (e) QCOMPARE(e->numero(), 6);
    QCOMPARE(x.c.KeyLength(), llegit);
}

// Before SessionStart, and after SessionEnd, only the properties, the
// provider list and the compression members work.
void XifratTest::closedSession()
{
    struct Cas {
        const char* membre;
        Membre crida;
        const char* text;
    };
    QByteArray b("dades");
    // The number is the same for every member, while the text names the step that failed.
    // Import_KeyPair is given a public blob first, since with both empty it would report that
    // instead.
    const QList<Cas> casos = {
        {"EncryptString", [](auto& c) { c.EncryptString("t", "p"); }, TextXifrat::CreaHash},
        {"DecryptByteArray", [&](auto& c) { c.DecryptByteArray(b, "p"); }, TextXifrat::CreaHash},
        {"Generate_KeyPair", [](auto& c) { c.Generate_KeyPair(); }, TextXifrat::GeneraParell},
        {"Export_KeyPair", [](auto& c) { c.Export_KeyPair("p"); }, TextXifrat::ExportaPublica},
        {"Import_KeyPair", [](auto& c) { c.setValuePublicKey("x"), c.Import_KeyPair(); },
         TextXifrat::ImportaPublica},
        {"EncryptString_KeyPair", [](auto& c) { c.EncryptString_KeyPair("t"); },
         TextXifrat::ClauSessioNova},
        {"DecryptByteArray_KeyPair", [&](auto& c) { c.DecryptByteArray_KeyPair(b); },
         TextXifrat::ImportaClauSessio},
        {"SignString_KeyPair", [](auto& c) { c.SignString_KeyPair("t"); }, TextXifrat::CreaHash},
        {"ValidateByteArray_KeyPair", [&](auto& c) { c.ValidateByteArray_KeyPair(b); },
         TextXifrat::CreaHash},
    };
    Xifrador x;
    // The first pass meets a session that was never started, the second one that was started and
    // ended by the last two lines of the loop.
    for (int obert = 0; obert < 2; ++obert) {
        for (const Cas& cas : casos) {
            const auto e = Error([&] { cas.crida(x.c); });
            QVERIFY2(e, cas.membre);
            QCOMPARE(e->numero(), NumeroXifrat::SenseSessio);
            QCOMPARE(e->descripcio(), QString(cas.text));
        }
        x.ambClaus(); // a session that then ends
        x.c.SessionEnd();
    }
    // The message comes first, also when the generation then fails.
    QCOMPARE(x.dialegs.texts().first(), "Using key length of: 0 using this CSP: " +
                                            x.c.ListAvailableProviders().section(' ', 0, 1));
    QVERIFY(x.c.ListAvailableProviders().startsWith("libsodium "));
    QVERIFY(x.c.ListAvailableProviders().endsWith(" 0\r\n"));
    QByteArray comprimit("abcabcabc");
    QCOMPARE(x.c.CompressByteArray(comprimit, 9), 0);
    x.c.setValueSignature("s");
    QCOMPARE(x.c.ValueSignature(), QString("s"));
}

void XifratTest::shortSourceFiles()
{
    Xifrador x;
    x.ambClaus();
    Escriu(x.cami("buit.bin"), {});
    // The last byte announces a field of 5 bytes, but only 2 come before it, so the length must be
    // checked before the field is cut off.
    Escriu(x.cami("curt.bin"), "ab\x05");
    for (int familia : {AmbContrasenya, AmbParell, Signada}) {
        const Fitxers f = DeLaFamilia(familia);
        const QList<std::function<void()>> crides = {
            [&] { f.escriu(x.c, x.cami("buit.bin"), x.cami("sortida.bin")); },
            [&] { f.llegeix(x.c, x.cami("buit.bin"), x.cami("sortida.bin")); },
            [&] { f.llegeix(x.c, x.cami("curt.bin"), x.cami("sortida.bin")); },
            [&] { f.escriu(x.c, x.cami("no hi es.bin"), x.cami("sortida.bin")); },
        };
        for (const auto& crida : crides) {
            const auto e = Error(crida);
            QVERIFY(e);
            // Empty, truncated and missing sources all give the same number, in reading and in
            // writing.
            QCOMPARE(e->numero(), 9);
        }
    }
    QVERIFY(!QFile::exists(x.cami("sortida.bin")));
    // Opening a missing source must not create it.
    QVERIFY(!QFile::exists(x.cami("no hi es.bin")));
}

// The pairs outlive the session and the object, readable by their owner only
// and sealed; without a keyring to hold the seal's key nothing starts.
void XifratTest::keyStoreSealedAndKept()
{
    Xifrador x;
    x.ambClaus();
    x.c.Generate_KeyPair(true);
    x.c.Export_KeyPair("p");
    const QString publica = x.c.ValuePublicKey();
    x.c.SessionEnd();

    const QFile magatzem(CamiMagatzemClaus());
    // Every permission bit for group and others; the masked result must be empty.
    const QFileDevice::Permissions altres = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(magatzem.permissions() & altres, QFileDevice::Permissions());
    QVERIFY(magatzem.permissions() & QFileDevice::ReadOwner);
    // The blob is text with one character per byte, so it is encoded back to bytes before
    // searching the stored file for everything after its first byte.
    QVERIFY(!Llegeix(CamiMagatzemClaus()).contains(Cp1252::encode(publica).mid(1)));

    // A second object with the same keyring imports only the public blob. Since it can also
    // decrypt, the private half must have come from the store.
    clsCryptoAPIandCompression altre(x.dialegs, x.clauer);
    altre.SessionStart();
    altre.setValuePublicKey(publica);
    altre.Import_KeyPair();
    const QString xifrat = altre.EncryptString_KeyPair("dades");
    QCOMPARE(altre.DecryptString_KeyPair(xifrat), QString("dades"));

    ClauerProva senseClauer;
    senseClauer.disponible = false;
    clsCryptoAPIandCompression sense(x.dialegs, senseClauer);
    const auto e = Error([&] { sense.SessionStart(); });
    QVERIFY(e);
    QCOMPARE(e->descripcio(), QString(TextXifrat::Sessio));
}
