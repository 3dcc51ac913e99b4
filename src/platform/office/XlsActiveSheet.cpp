#include "XlsActiveSheet.h"

#include <QFile>
#include <QStringList>

#include <optional>

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kLastRegular = 0xFFFFFFFA;
constexpr int kHeaderDifat = 109;

// Little-endian numbers of `width` bytes at `at`; 0 past the end.
quint32 little(const QByteArray& bytes, qsizetype at, int width)
{
    if (at < 0 || at + width > bytes.size()) return 0;
    quint32 n = 0;
    for (int i = width - 1; i >= 0; --i)
        n = n << 8 | quint8(bytes.at(at + i));
    return n;
}

quint16 u16(const QByteArray& bytes, qsizetype at)
{
    return quint16(little(bytes, at, 2));
}

quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return little(bytes, at, 4);
}

// `count` UTF-16 characters from `at`.
QString utf16(const QByteArray& bytes, qsizetype at, int count)
{
    QString out;
    for (int i = 0; i < count && at + 2 * i + 2 <= bytes.size(); ++i)
        out += QChar(u16(bytes, at + 2 * i));
    return out;
}

// The sectors of a compound file, by the chains of its allocation table.
class CompoundFile {
public:
    explicit CompoundFile(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }

    bool load()
    {
        const quint16 shift = u16(m_bytes, 0x1E);
        if (shift != 9 && shift != 12) return false;
        m_sectorSize = 1 << shift;
        // The allocation table's own sectors: 109 in the header, then chained
        // sectors of the same list.
        QList<quint32> fatSectors;
        for (int i = 0; i < kHeaderDifat; ++i)
            fatSectors << u32(m_bytes, 0x4C + 4 * i);
        quint32 difat = u32(m_bytes, 0x44);
        for (int guard = 0; difat <= kLastRegular && guard < sectorCount(); ++guard) {
            const QByteArray sector = this->sector(difat);
            const int entries = m_sectorSize / 4 - 1;
            for (int i = 0; i < entries; ++i)
                fatSectors << u32(sector, 4 * i);
            difat = u32(sector, 4 * entries);
        }
        fatSectors.resize(std::min<qsizetype>(fatSectors.size(), u32(m_bytes, 0x2C)));
        for (const quint32 s : fatSectors) {
            if (s > kLastRegular) return false;
            const QByteArray sector = this->sector(s);
            for (int i = 0; i + 4 <= sector.size(); i += 4)
                m_fat << u32(sector, i);
        }
        return true;
    }

    // The bytes of the chain from `start`; nullopt on a chain that leaves the
    // file or loops.
    std::optional<QByteArray> chain(quint32 start) const
    {
        return follow(start, m_fat, [this](quint32 n) { return sector(n); });
    }

    // The same for a stream kept in the small sectors of the root's stream.
    std::optional<QByteArray> miniChain(quint32 start, const QByteArray& miniStream) const
    {
        const std::optional<QByteArray> table = chain(u32(m_bytes, 0x3C));
        if (!table) return std::nullopt;
        QList<quint32> miniFat;
        for (qsizetype i = 0; i + 4 <= table->size(); i += 4)
            miniFat << u32(*table, i);
        const int size = 1 << u16(m_bytes, 0x20);
        return follow(start, miniFat,
                      [&](quint32 n) { return miniStream.mid(qsizetype(n) * size, size); });
    }

    quint32 directoryStart() const { return u32(m_bytes, 0x30); }
    quint32 miniStreamCutoff() const { return u32(m_bytes, 0x38); }

private:
    template <class Sector>
    std::optional<QByteArray> follow(quint32 start, const QList<quint32>& table,
                                     const Sector& sector) const
    {
        QByteArray out;
        for (int guard = 0; start != kEndOfChain; ++guard) {
            if (start > kLastRegular || start >= quint32(table.size()) || guard > table.size())
                return std::nullopt;
            out += sector(start);
            start = table[start];
        }
        return out;
    }

    int sectorCount() const { return int(m_bytes.size() / m_sectorSize); }
    QByteArray sector(quint32 n) const
    {
        return m_bytes.mid((qsizetype(n) + 1) * m_sectorSize, m_sectorSize);
    }

    QByteArray m_bytes;
    int m_sectorSize = 512;
    QList<quint32> m_fat;
};

// The workbook stream: "Workbook", or "Book" before Excel 97. A stream
// shorter than the cutoff lives in small sectors inside the root's stream.
std::optional<QByteArray> workbookStream(const CompoundFile& file)
{
    const std::optional<QByteArray> directory = file.chain(file.directoryStart());
    if (!directory) return std::nullopt;
    std::optional<QByteArray> miniStream;
    for (qsizetype at = 0; at + 128 <= directory->size(); at += 128) {
        const char type = directory->at(at + 0x42);
        const quint32 start = u32(*directory, at + 0x74);
        const quint32 size = u32(*directory, at + 0x78);
        if (type == 5) { // the root, first of the entries
            miniStream = file.chain(start);
            continue;
        }
        // The name's length counts its terminating zero, in bytes.
        const int nameBytes = std::min<int>(u16(*directory, at + 0x40), 64);
        const QString name = utf16(*directory, at, std::max(nameBytes / 2 - 1, 0));
        if (type != 2 || (name.compare("Workbook", Qt::CaseInsensitive) != 0 &&
                          name.compare("Book", Qt::CaseInsensitive) != 0))
            continue;
        std::optional<QByteArray> stream;
        if (size >= file.miniStreamCutoff())
            stream = file.chain(start);
        else if (miniStream)
            stream = file.miniChain(start, *miniStream);
        if (stream) stream->truncate(size);
        return stream;
    }
    return std::nullopt;
}

// A sheet's name in its sheet record: 8-bit or UTF-16 characters in Excel 97
// and later, 8-bit before.
QString sheetName(const QByteArray& data, bool biff8)
{
    if (data.size() < 8) return {};
    const int length = quint8(data[6]);
    if (!biff8) return QString::fromLatin1(data.mid(7, length));
    if ((quint8(data[7]) & 1) == 0) return QString::fromLatin1(data.mid(8, length));
    return utf16(data, 8, length);
}

} // namespace

QString xlsActiveSheetName(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    CompoundFile compound(file.readAll());
    if (!compound.load()) return {};
    const std::optional<QByteArray> stream = workbookStream(compound);
    if (!stream) return {};
    // The records of the workbook's globals, up to their end-of-file record.
    constexpr quint16 kBof = 0x0809, kEof = 0x000A, kWindow1 = 0x003D, kBoundSheet = 0x0085;
    bool biff8 = true;
    int active = -1;
    QStringList sheets;
    for (qsizetype at = 0; at + 4 <= stream->size();) {
        const quint16 type = u16(*stream, at);
        const quint16 length = u16(*stream, at + 2);
        const QByteArray data = stream->mid(at + 4, length);
        at += 4 + length;
        if (type == kEof) break;
        if (type == kBof) biff8 = u16(data, 0) == 0x0600;
        if (type == kWindow1 && active < 0) active = u16(data, 10);
        if (type == kBoundSheet) sheets << sheetName(data, biff8);
    }
    return active >= 0 && active < sheets.size() ? sheets[active] : QString();
}
