#include "BlockPipeTest.h"

#include "platform/office/BlockPipe.h"

#include <QBuffer>
#include <QTest>

using office::BlockPipe;

namespace {

// What a writer might write: pieces of the given sizes, each byte telling
// where it stands, so that a block lost, doubled or out of order shows.
QByteArray pieces(const QList<int>& sizes, int times)
{
    QByteArray all;
    for (int t = 0; t < times; ++t)
        for (const int size : sizes)
            for (int i = 0; i < size; ++i)
                all += char((all.size() * 7 + all.size() / 251) & 0xff);
    return all;
}

// A device that takes the first `limit` bytes and fails from then on.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 limit)
        : m_limit(limit)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        if (m_taken + size > m_limit) return -1;
        m_taken += size;
        return size;
    }

private:
    qint64 m_limit;
    qint64 m_taken = 0;
};

} // namespace

void BlockPipeTest::passesEverythingInOrder_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<int>("times");
    QTest::newRow("nothing") << QList<int>{} << 0;
    QTest::newRow("under a block") << QList<int>{100, 3, 2000} << 3;
    QTest::newRow("exactly a block") << QList<int>{64 * 1024} << 1;
    QTest::newRow("many small pieces") << QList<int>{1, 37, 1500, 64} << 4000;
    QTest::newRow("pieces larger than blocks") << QList<int>{200 * 1024, 5, 64 * 1024 + 1} << 6;
}

void BlockPipeTest::passesEverythingInOrder()
{
    QFETCH(QList<int>, sizes);
    QFETCH(int, times);
    const QByteArray sent = pieces(sizes, times);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BlockPipe pipe(out);
    qsizetype at = 0;
    for (int t = 0; t < times; ++t)
        for (const int size : sizes) {
            QCOMPARE(pipe.write(sent.constData() + at, size), qint64(size));
            at += size;
        }
    QVERIFY(pipe.finish());
    QCOMPARE(out.data().size(), sent.size());
    QVERIFY(out.data() == sent);
}

void BlockPipeTest::tellsWhenTheDeviceFails_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::newRow("the first block") << qint64(1000);
    QTest::newRow("a block written by the thread") << qint64(3 * 64 * 1024 + 10);
    // 300 pieces of 5,000 bytes are 22 whole blocks and part of another.
    QTest::newRow("the last block") << qint64(22 * 64 * 1024 + 10);
}

// A failed write reaches the writer, who stops, or finish(); the writer is
// never left waiting for a thread that stopped writing.
void BlockPipeTest::tellsWhenTheDeviceFails()
{
    QFETCH(qint64, limit);
    FullDevice out(limit);
    BlockPipe pipe(out);
    const QByteArray piece(5000, 'x');
    for (int i = 0; i < 300 && pipe.write(piece) == piece.size(); ++i) {
    }
    QVERIFY(!pipe.finish());
}
