/*
 * Splits a byte stream into blocks and hands them through a bounded queue to one writing thread.
 * The caller's thread fills m_block; a full one moves into m_waiting, from which the writer takes
 * blocks in order. Both sides wait on m_changed: for room, for work, for closing or for failure.
 * finish() ends the thread before it writes the remainder itself, so the output device has one
 * user at a time.
 */
#include "BlockPipe.h"

namespace office {

BlockPipe::BlockPipe(QIODevice& out)
    : m_out(out)
{
    m_block.reserve(kBlock);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

BlockPipe::~BlockPipe()
{
    finish();
}

qint64 BlockPipe::writeData(const char* data, qint64 size)
{
    for (qint64 left = size; left > 0;) {
        // A full block is passed on only when more bytes follow: 150 KB queues two blocks of 64 KB
        // and leaves 22 KB for finish().
        if (m_block.size() == kBlock && !pass()) return -1;
        const qsizetype n = qsizetype(std::min<qint64>(left, kBlock - m_block.size()));
        m_block.append(data + (size - left), n);
        left -= n;
    }
    return size;
}

// Hands the full block to the writing thread, waiting while enough are queued.
bool BlockPipe::pass()
{
    std::unique_lock lock(m_mutex);
    if (!m_writer.joinable()) m_writer = std::thread([this] { writeBlocks(); });
    m_changed.wait(lock, [this] { return m_waiting.size() < kWaiting || m_failed; });
    if (m_failed) return false;
    m_waiting.push_back(std::exchange(m_block, QByteArray()));
    m_block.reserve(kBlock);
    m_changed.notify_all();
    return true;
}

void BlockPipe::writeBlocks()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_waiting.empty() || m_closing; });
        // Reached with an empty queue only when closing, so the blocks still waiting are written
        // first.
        if (m_waiting.empty()) return;
        const QByteArray block = std::move(m_waiting.front());
        m_waiting.pop_front();
        lock.unlock();
        const bool written = m_out.write(block) == block.size();
        lock.lock();
        if (!written) {
            m_failed = true;
            m_waiting.clear();
        }
        m_changed.notify_all();
    }
}

bool BlockPipe::finish()
{
    if (!isOpen()) return !m_failed;
    close();
    if (m_writer.joinable()) {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_changed.notify_all();
        m_writer.join();
    }
    // The last block is written here, after those before it.
    if (!m_failed && !m_block.isEmpty() && m_out.write(m_block) != m_block.size())
        m_failed = true;
    m_block.clear();
    return !m_failed;
}

} // namespace office
