/*
 * Checks how merge data travels between memory and a delimited text file: written and read back,
 * formatted to exact bytes, and parsed from bytes in several encodings or with loose quoting. Most
 * cases are tables, where a `_data` function lists inputs with expected results and its partner
 * fetches one row at a time. Only the round trip touches the disk; the others work on byte arrays
 * or on a MergeData built in place.
 */
#include "MergeDataFileTest.h"

#include "platform/office/MergeDataFile.h"

#include <QTest>

using Rows = QList<QStringList>;

void MergeDataFileTest::valuesSurviveWriteAndRead_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Reaseguros del Norte";
    QTest::newRow("accents and euro") << "Població · Àlex Muñoz · 1.250,00 €";
    QTest::newRow("quotes") << R"(La "Previsora", S.A.)";
    QTest::newRow("only a quote") << "\"";
    QTest::newRow("commas") << "uno, dos,,tres";
    QTest::newRow("CR LF inside") << "primera línea\r\nsegunda línea\r\n";
    QTest::newRow("LF inside") << "a\nb";
    QTest::newRow("leading blank") << " Import";
    QTest::newRow("empty") << "";
}

void MergeDataFileTest::valuesSurviveWriteAndRead()
{
    QFETCH(QString, value);
    // The value sits between two plain columns and in two records, so a comma, quote or line break
    // taken for a separator would shift "N", "S" or the second record and fail the comparison.
    const MergeData written{{"Codi", "Valor", "Darrer"}, {{"1", value, "N"}, {"2", value, "S"}}};
    const QString path = dir_.filePath("dades.txt");
    QVERIFY(MergeDataFile::write(path, written));
    const Result<MergeData> read = MergeDataFile::read(path);
    QVERIFY(read);
    QCOMPARE(read->fields, written.fields);
    QCOMPARE(read->rows, written.rows);
}

void MergeDataFileTest::writesQuotedValuesWithCrLf()
{
    const MergeData data{{"Codi", "Nom"}, {{"0000123/24", R"(a "b", c)"}, {"", "é"}}};
    // Field names go bare while every value is quoted, even an empty one; inner quotes are
    // doubled, é takes its two UTF-8 bytes, and the last record also ends in CR LF.
    QCOMPARE(MergeDataFile::format(data),
             QByteArray("Codi,Nom\r\n\"0000123/24\",\"a \"\"b\"\", c\"\r\n\"\",\"\xC3\xA9\"\r\n"));
}

void MergeDataFileTest::readsOtherEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("UTF-8") << QByteArray("Nom\r\n\"Se\xC3\xB1or 5\xE2\x82\xAC\"\r\n") << "Señor 5€";
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xEF\xBB\xBFNom\r\n\"Se\xC3\xB1or\"\r\n") << "Señor";
    // 0xF1 followed by "o" is not valid UTF-8, so these bytes need the fallback. 0x80, 0x93 and
    // 0x94 are the euro sign and curly quotes in Windows-1252 but control characters in Latin-1,
    // which tells those two apart.
    QTest::newRow("Windows-1252") << QByteArray("Nom\r\n\"Se\xF1or 5\x80 \x93ok\x94\"\r\n")
                                  << "Señor 5€ “ok”";
}

void MergeDataFileTest::readsOtherEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const MergeData data = MergeDataFile::parse(bytes);
    QCOMPARE(data.fields, QStringList{"Nom"});
    QCOMPARE(data.rows, Rows{{expected}});
}

void MergeDataFileTest::toleratesHandWrittenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("expected");
    QTest::newRow("unquoted values") << QByteArray("A,B\r\nuno,dos\r\n") << Rows{{"uno", "dos"}};
    QTest::newRow("empty unquoted detail")
        << QByteArray("A,B,C\r\n\"x\",,S\r\n") << Rows{{"x", "", "S"}};
    QTest::newRow("line feeds only") << QByteArray("A\n\"1\"\n\"2\"") << Rows{{"1"}, {"2"}};
    QTest::newRow("blank lines skipped") << QByteArray("A\r\n\r\n\"1\"\r\n\r\n") << Rows{{"1"}};
    // Unlike the blank lines of the row above, a pair of quotes counts as a record with one empty
    // value.
    QTest::newRow("quoted empty is a record") << QByteArray("A\r\n\"\"\r\n") << Rows{{""}};
    QTest::newRow("quote not doubled")
        << QByteArray("A,B\r\n\"di \"hola\" ya\",\"b\"\r\n") << Rows{{"di \"hola\" ya", "b"}};
    // A record with fewer values than fields keeps its own length; it is neither padded nor
    // dropped.
    QTest::newRow("short record") << QByteArray("A,B,C\r\n\"1\"\r\n") << Rows{{"1"}};
}

void MergeDataFileTest::toleratesHandWrittenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, expected);
    const MergeData data = MergeDataFile::parse(bytes);
    QCOMPARE(data.rows, expected);
    // Column 2 exists only in the row ending in "S". In the others QStringList::value() gives an
    // empty string, so MergeData::value() must do the same past the end of a record.
    QCOMPARE(data.value(0, 2), expected.first().value(2));
}

void MergeDataFileTest::findsFieldsAsWordDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << "NomCedent" << 1;
    QTest::newRow("other case") << "nomcedent" << 1;
    QTest::newRow("accented name") << "Població" << 2;
    QTest::newRow("name written with a leading blank") << "Import" << 3;
    // "Nom" begins "NomCedent", so this also shows that a prefix is no match.
    QTest::newRow("missing") << "Nom" << -1;
}

void MergeDataFileTest::findsFieldsAsWordDoes()
{
    QFETCH(QString, name);
    QFETCH(int, expected);
    const MergeData data{{"Codi", "NomCedent", "Població", " Import"}, {}};
    QCOMPARE(data.fieldIndex(name), expected);
}
