/*
 * Keeps rows in a temporary file instead of in memory, packed as bytes into chunks. append()
 * gathers rows in m_buffer, described by m_open, and flush() writes the buffer out as one chunk
 * listed in m_chunks. Rows must come in ascending number, which lets find() and take() pick the
 * one chunk that can hold a row, load it and walk through it. Taking a row out only marks its
 * place, so the chunk keeps its size.
 */
#include "XlsxRowSpill.h"

#include <QDir>

#include <cstring>
#include <type_traits>

namespace office {

namespace {

// Cells go to the file and back as raw bytes, which a member that owns memory, such as a QString,
// would break.
static_assert(std::is_trivially_copyable_v<XlsxCell>);

// A chunk is written once it reaches this size; rows are not split, so it may run over by part of
// its last row.
constexpr qsizetype kChunkSize = 256 * 1024;

// A row on file: its head, its attributes' bytes, then its cells. A row taken
// back out keeps its place with number 0.
struct Head {
    // Must stay the first field: take() marks a row by writing zero over the first bytes of its
    // place.
    qint32 number;
    qint32 attributes;
    qint32 count;
};

constexpr qsizetype kHeadSize = sizeof(Head);

qsizetype cellsSize(qint32 count)
{
    return qsizetype(count) * qsizetype(sizeof(XlsxCell));
}

// Walks the rows of a chunk's bytes; `visit` gets each row's head, its place and
// the rows' decoded view (cells copied into `scratch`, which keeps them aligned).
template <typename Visit>
bool walk(const QByteArray& bytes, std::vector<XlsxCell>& scratch, Visit visit)
{
    qsizetype at = 0;
    while (at + kHeadSize <= bytes.size()) {
        Head head;
        std::memcpy(&head, bytes.constData() + at, kHeadSize);
        // Attributes have any length, so cells may start anywhere: a head of 12 bytes and 5 of
        // attributes put them at 17, where a double cannot be read directly.
        const qsizetype cellsAt = at + kHeadSize + head.attributes;
        const qsizetype next = cellsAt + cellsSize(head.count);
        if (head.attributes < 0 || head.count < 0 || next > bytes.size()) return false;
        XlsxRowView view;
        view.number = head.number;
        if (head.number != 0) {
            scratch.resize(size_t(head.count));
            std::memcpy(scratch.data(), bytes.constData() + cellsAt, size_t(cellsSize(head.count)));
            view.attributes = QByteArrayView(bytes.constData() + at + kHeadSize, head.attributes);
            view.cells = scratch.data();
            view.count = head.count;
        }
        if (!visit(at, view)) return true;
        at = next;
    }
    // True only when the last row ends exactly where the bytes do; a cut-off head gives false.
    return at == bytes.size();
}

void copy(const XlsxRowView& view, XlsxRow& row)
{
    row.number = view.number;
    row.attributes = view.attributes.toByteArray();
    row.cells.assign(view.begin(), view.end());
}

} // namespace

XlsxRowSpill::XlsxRowSpill() = default;
XlsxRowSpill::~XlsxRowSpill() = default;

bool XlsxRowSpill::append(const XlsxRow& row)
{
    Q_ASSERT(row.number > m_lastRow);
    const Head head{row.number, qint32(row.attributes.size()), qint32(row.cells.size())};
    if (m_buffer.isEmpty()) {
        m_buffer.reserve(kChunkSize + 64 * 1024);
        m_open = Chunk{row.number, row.number, 0, 0, {}};
    }
    m_buffer.append(reinterpret_cast<const char*>(&head), kHeadSize);
    m_buffer.append(row.attributes);
    m_buffer.append(reinterpret_cast<const char*>(row.cells.data()), cellsSize(head.count));
    m_open.last = row.number;
    m_open.bounds.addRow(row.number, row.cells.data(), row.cells.data() + head.count);
    m_lastRow = row.number;
    return m_buffer.size() < kChunkSize || flush();
}

bool XlsxRowSpill::flush()
{
    if (m_buffer.isEmpty()) return true;
    if (!m_file) {
        m_file = std::make_unique<QTemporaryFile>(QDir::temp().filePath("dovrel-filesXXXXXX"));
        if (!m_file->open()) {
            m_file.reset();
            return false;
        }
    }
    // Goes to the end each time, since load() and store() move the file's position.
    const qint64 offset = m_file->size();
    if (!m_file->seek(offset) || m_file->write(m_buffer) != m_buffer.size()) return false;
    m_open.offset = offset;
    m_open.size = m_buffer.size();
    m_chunks.push_back(m_open);
    // An empty buffer is the sign that no chunk is open; the next append() starts one.
    m_buffer.resize(0);
    return true;
}

const XlsxRowSpill::Chunk* XlsxRowSpill::chunkOf(int number) const
{
    if (!m_buffer.isEmpty() && number >= m_open.first && number <= m_open.last) return &m_open;
    // Finds the first chunk that ends at or after the row. With chunks 1 to 400 and 410 to 900,
    // row 450 gives the second, and 405 gives none because that chunk starts later.
    const auto it = std::lower_bound(m_chunks.begin(), m_chunks.end(), number,
                                     [](const Chunk& c, int n) { return c.last < n; });
    return it != m_chunks.end() && it->first <= number ? &*it : nullptr;
}

bool XlsxRowSpill::load(const Chunk& chunk, QByteArray& bytes) const
{
    // The open chunk is known by its address, so callers must pass the chunk itself, not a copy.
    if (&chunk == &m_open) {
        bytes = m_buffer;
        return true;
    }
    bytes.resize(chunk.size);
    return m_file->seek(chunk.offset) && m_file->read(bytes.data(), chunk.size) == chunk.size;
}

// Overwrites the chunk in place: the bytes must have the size they were loaded with, or they would
// run into the next chunk.
bool XlsxRowSpill::store(const Chunk& chunk, const QByteArray& bytes)
{
    if (&chunk == &m_open) {
        m_buffer = bytes;
        return true;
    }
    return m_file->seek(chunk.offset) && m_file->write(bytes) == bytes.size();
}

bool XlsxRowSpill::find(int number, XlsxRow& row) const
{
    const Chunk* chunk = chunkOf(number);
    QByteArray bytes;
    if (!chunk || !load(*chunk, bytes)) return false;
    std::vector<XlsxCell> scratch;
    bool found = false;
    walk(bytes, scratch, [&](qsizetype, const XlsxRowView& view) {
        if (view.number != number) return true;
        copy(view, row);
        found = true;
        return false;
    });
    return found;
}

bool XlsxRowSpill::take(int number, XlsxRow& row)
{
    Chunk* chunk = const_cast<Chunk*>(chunkOf(number));
    QByteArray bytes;
    if (!chunk || !load(*chunk, bytes)) return false;
    std::vector<XlsxCell> scratch;
    qsizetype at = -1;
    XlsxBounds rest;
    walk(bytes, scratch, [&](qsizetype place, const XlsxRowView& view) {
        if (view.number == number) {
            copy(view, row);
            at = place;
        } else if (view.number != 0) {
            // Bounds cannot be shrunk by one row, so they are gathered anew from the rows that
            // stay; this is why the walk goes on after the row is found.
            rest.addRow(view.number, view.begin(), view.end());
        }
        return true;
    });
    if (at < 0) return false;
    const qint32 gone = 0;
    std::memcpy(bytes.data() + at, &gone, sizeof gone);
    chunk->bounds = rest;
    return store(*chunk, bytes);
}

// Visits rows in ascending order, the written chunks before the buffer. A view's bytes and cells
// are reused, so it holds only during its visit. The result is false both when a read fails and
// when the visitor stops.
bool XlsxRowSpill::forEach(const std::function<bool(const XlsxRowView&)>& visit) const
{
    QByteArray bytes;
    std::vector<XlsxCell> scratch;
    bool stopped = false;
    const auto each = [&](qsizetype, const XlsxRowView& view) {
        if (view.number == 0) return true;
        stopped = !visit(view);
        return !stopped;
    };
    for (const Chunk& chunk : m_chunks) {
        if (!load(chunk, bytes) || !walk(bytes, scratch, each)) return false;
        if (stopped) return false;
    }
    return walk(m_buffer, scratch, each) && !stopped;
}

XlsxBounds XlsxRowSpill::bounds() const
{
    XlsxBounds all;
    for (const Chunk& chunk : m_chunks)
        all.add(chunk.bounds);
    // After a flush m_open still has the written chunk's bounds, which a later take() may have
    // narrowed in m_chunks, so it counts only while the buffer holds rows.
    if (!m_buffer.isEmpty()) all.add(m_open.bounds);
    return all;
}

} // namespace office
