#pragma once

#include <QByteArray>
#include <QIODevice>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace office {

// Passes what is written on to another device in blocks of 64 KB, written
// there by a thread of its own once a second block begins. Making a large
// part's text and deflating it then take two cores, not one after the other:
// a merged document's copies are made about as fast as they are deflated. A
// part under a block never starts the thread. At most a few blocks wait, so
// memory stays flat however large the part.
class BlockPipe : public QIODevice {
public:
    explicit BlockPipe(QIODevice& out);
    ~BlockPipe() override;

    // Passes on what is left and waits until all of it was written; false
    // when any of it could not be. Nothing may be written after it.
    bool finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    static constexpr qsizetype kBlock = 64 * 1024;
    static constexpr size_t kWaiting = 4;

    bool pass();
    void writeBlocks();

    QIODevice& m_out;
    QByteArray m_block;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_waiting; // guarded by m_mutex, as are the two below
    bool m_closing = false;
    bool m_failed = false;
    std::thread m_writer;
};

} // namespace office
