#pragma once

#include "XlsxCells.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <vector>

namespace office {

// A row as the spill hands it over: no copy of its cells.
struct XlsxRowView {
    int number = 0;
    QByteArrayView attributes;
    const XlsxCell* cells = nullptr;
    int count = 0;

    const XlsxCell* begin() const { return cells; }
    const XlsxCell* end() const { return cells + count; }
};

// The rows a sheet has moved on from, in a temporary file in row order, so that
// a sheet of any length holds in memory only the rows being written. The cells
// are stored as the cell store holds them (texts, formulas and kept cells stay
// in its side tables), so a row read back is the row that went in. A row written
// again is taken back out.
class XlsxRowSpill {
public:
    XlsxRowSpill();
    ~XlsxRowSpill();
    XlsxRowSpill(const XlsxRowSpill&) = delete;
    XlsxRowSpill& operator=(const XlsxRowSpill&) = delete;

    // Appends a row numbered after every row appended before; false when the
    // temporary file cannot be written: the rows then stay held in memory.
    bool append(const XlsxRow& row);
    // The number of the last row appended; 0 before the first.
    int lastRow() const { return m_lastRow; }
    bool isEmpty() const { return m_lastRow == 0; }
    // Takes the row out into `row`; false when it is not held.
    bool take(int number, XlsxRow& row);
    // Copies the row into `row`; false when it is not held.
    bool find(int number, XlsxRow& row) const;
    // Calls `visit` on each row held, in order; false when `visit` stops or the
    // file cannot be read.
    bool forEach(const std::function<bool(const XlsxRowView&)>& visit) const;
    // The range of the written cells of the rows held.
    XlsxBounds bounds() const;

private:
    struct Chunk {
        int first = 0;
        int last = 0;
        qint64 offset = 0;
        qint64 size = 0;
        XlsxBounds bounds;
    };

    bool flush();
    const Chunk* chunkOf(int number) const;
    bool load(const Chunk& chunk, QByteArray& bytes) const;
    bool store(const Chunk& chunk, const QByteArray& bytes);

    std::unique_ptr<QTemporaryFile> m_file;
    std::vector<Chunk> m_chunks; // on file
    Chunk m_open;                // in m_buffer, not yet on file
    QByteArray m_buffer;
    int m_lastRow = 0;
};

} // namespace office
