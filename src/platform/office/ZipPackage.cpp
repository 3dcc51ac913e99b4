/*
 * Reads, changes and saves a zip package while holding little of it in memory. open() checks the
 * declared sizes and takes the name list; after that a read opens the source file anew, and
 * changes are kept aside as contents or writers under their names. save() walks the name list and
 * takes a part from its writer, else from its replaced content, else as compressed bytes from the
 * source, so the source file must still be there then. The name list decides what is saved and in
 * which order.
 */
#include "ZipPackage.h"

#include "BlockPipe.h"

#include <QBuffer>
#include <QSaveFile>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace office {

namespace {

bool copyDevice(QIODevice& from, QIODevice& to)
{
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = from.read(buffer, sizeof buffer);
        // Zero is the end of the data, a negative count a failed read.
        if (n <= 0) return n == 0;
        if (to.write(buffer, n) != n) return false;
    }
}

// Copies one entry without inflating it, so that its bytes stay exactly as they were.
bool copyCompressed(QuaZip& source, const QString& name, QuaZip& zip)
{
    QuaZipFileInfo64 info;
    if (!source.setCurrentFile(name) || !source.getCurrentFileInfo(&info)) return false;
    int method = 0;
    int level = 0;
    QuaZipFile in(&source);
    if (!in.open(QIODevice::ReadOnly, &method, &level, true)) return false;
    QuaZipFile out(&zip);
    // In raw mode nothing is inflated, so the checksum, method and level cannot be worked out
    // here: they are taken over from the source entry.
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(info), nullptr, info.crc, method, level,
                  true))
        return false;
    const bool copied = copyDevice(in, out);
    // The entry is completed on closing, so its error is asked for afterwards.
    out.close();
    return copied && out.getZipError() == ZIP_OK;
}

bool writeEntry(QuaZip& zip, const QString& name, const ZipPackage::PartWriter& writer)
{
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name))) return false;
    BlockPipe blocks(out);
    const bool made = writer(blocks);
    // finish() comes first in the condition so that it runs even when the writer failed, and
    // before the entry under it is closed.
    const bool written = blocks.finish() && made;
    out.close();
    return written && out.getZipError() == ZIP_OK;
}

QString tooLarge(const QString& name)
{
    return QStringLiteral("La parte %1 ocupa más de %2 MB descomprimida")
        .arg(name)
        .arg(ZipPackage::kMaxPartSize >> 20);
}

// A part of a package read as it is inflated: the archive stays open for it.
class PartDevice : public QIODevice {
public:
    explicit PartDevice(const QString& source)
        : m_zip(source)
        , m_file(&m_zip)
    {
    }

    bool openPart(const QString& name)
    {
        return m_zip.open(QuaZip::mdUnzip) && m_zip.setCurrentFile(name) &&
               m_file.open(QIODevice::ReadOnly) && open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        // After the end the entry is closed, and further reads repeat the outcome: 0 for a part
        // that matched its checksum, -1 for a damaged one.
        if (!m_file.isOpen()) return m_damaged ? -1 : 0;
        const qint64 n = m_file.read(data, size);
        if (n != 0) return n;
        if (!m_file.atEnd()) return -1;
        // Closing compares the checksum of what was inflated with the stored
        // one: a part that inflates to other bytes than it declared is damaged.
        m_file.close();
        m_damaged = m_file.getZipError() != UNZ_OK;
        if (!m_damaged) return 0;
        setErrorString(QStringLiteral("La parte está dañada"));
        return -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QuaZip m_zip;
    // Holds a pointer to m_zip, so it is declared after it: made later and destroyed first.
    QuaZipFile m_file;
    bool m_damaged = false;
};

} // namespace

Result<> ZipPackage::open(const QString& path, const Streamed& streamed)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return Failure(QStringLiteral("No es un archivo zip: %1").arg(path));
    qint64 total = 0;
    QSet<QString> streamOnly;
    for (const QuaZipFileInfo64& info : zip.getFileInfoList64()) {
        const qint64 size = qint64(info.uncompressedSize);
        if (!withinBounds(size)) {
            // A part past 128 MB passes if the caller streams it and it inflates at most 100
            // times: 200 MB need 2 MB or more compressed.
            if (streamed && streamed(info.name) &&
                size <= qint64(info.compressedSize) * kMaxStreamRatio) {
                streamOnly.insert(info.name);
                continue;
            }
            return Failure(tooLarge(info.name));
        }
        if ((total += size) > kMaxPackageSize)
            return Failure(QStringLiteral("El archivo ocupa más de %1 MB descomprimido")
                               .arg(kMaxPackageSize >> 20));
    }
    // Nothing in the package changes until the checks have passed, so a refused file leaves the
    // one opened before as it was.
    m_source = path;
    m_names = zip.getFileNameList();
    m_streamOnly = std::move(streamOnly);
    m_replaced.clear();
    m_writers.clear();
    return {};
}

Result<QByteArray> ZipPackage::part(const QString& name) const
{
    if (const auto it = m_replaced.constFind(name); it != m_replaced.cend()) return *it;
    if (Result<> fits = fitsWhole(name); !fits) return fits.failure();
    QuaZip zip(m_source);
    QuaZipFile in(&zip);
    QuaZipFileInfo64 info;
    if (m_source.isEmpty() || !zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name) ||
        !zip.getCurrentFileInfo(&info) || !in.open(QIODevice::ReadOnly))
        return Failure(QStringLiteral("Falta la parte %1").arg(name));
    const qint64 declared = qint64(info.uncompressedSize);
    QByteArray content;
    if (withinBounds(declared)) content.reserve(declared);
    char buffer[64 * 1024];
    qint64 n = 0;
    // The declared size caps the loop: a part that declares 10 bytes and inflates to 20 stops
    // after the first piece, and the size comparison below refuses it.
    while (withinBounds(declared, content.size()) && (n = in.read(buffer, sizeof buffer)) > 0)
        content.append(buffer, n);
    in.close();
    // A part that inflates to other than it declared, or to bytes whose
    // checksum is not the stored one, is damaged.
    if (n < 0 || content.size() != declared || in.getZipError() != UNZ_OK)
        return Failure(QStringLiteral("La parte %1 está dañada").arg(name));
    return content;
}

Result<> ZipPackage::fitsWhole(const QString& name) const
{
    if (!m_streamOnly.contains(name)) return {};
    return Failure(tooLarge(name));
}

Result<std::unique_ptr<QIODevice>> ZipPackage::openPart(const QString& name, bool whole) const
{
    if (const auto it = m_replaced.constFind(name); it != m_replaced.cend()) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(*it);
        buffer->open(QIODevice::ReadOnly);
        return std::unique_ptr<QIODevice>(std::move(buffer));
    }
    if (whole) {
        if (Result<> fits = fitsWhole(name); !fits) return fits.failure();
    }
    // The device has an archive handle of its own, so it stays usable when the package changes or
    // goes away.
    auto device = std::make_unique<PartDevice>(m_source);
    if (!m_source.isEmpty() && device->openPart(name))
        return std::unique_ptr<QIODevice>(std::move(device));
    return Failure(QStringLiteral("Falta la parte %1").arg(name));
}

void ZipPackage::setPart(const QString& name, const QByteArray& content)
{
    // A name has a writer or a content, not both: writePart asks for writers first, so one left
    // here would win over the new content.
    m_streamOnly.remove(name);
    m_writers.remove(name);
    m_replaced.insert(name, content);
    addName(name);
}

void ZipPackage::setPartWriter(const QString& name, PartWriter writer)
{
    m_streamOnly.remove(name);
    m_replaced.remove(name);
    m_writers.insert(name, std::move(writer));
    addName(name);
}

void ZipPackage::removePart(const QString& name)
{
    m_streamOnly.remove(name);
    // The source file is not touched: a name gone from this list is simply not saved.
    m_names.removeAll(name);
    m_replaced.remove(name);
    m_writers.remove(name);
}

void ZipPackage::addName(const QString& name)
{
    if (!m_names.contains(name)) m_names.append(name);
}

Result<> ZipPackage::save(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(QStringLiteral("No se puede escribir %1: %2").arg(path, file.errorString()));
    QuaZip zip(&file);
    // Closing the zip must leave the file open, since commit() comes after it and QSaveFile allows
    // no close() from outside.
    zip.setAutoClose(false);
    const Result<> written = zip.open(QuaZip::mdCreate)
                                 ? writeParts(zip)
                                 : Failure(QStringLiteral("No se puede escribir %1").arg(path));
    // Closing writes the zip's directory, so it comes before the error check and the commit.
    zip.close();
    if (written && zip.getZipError() == ZIP_OK && file.commit()) return {};
    file.cancelWriting();
    return written ? Failure(QStringLiteral("No se puede escribir %1").arg(path)) : written;
}

Result<> ZipPackage::writeParts(QuaZip& zip)
{
    // Closed on return, thus before save() commits, even when saving over the source itself. A
    // package without a source has just the parts set on it.
    QuaZip source(m_source);
    if (!m_source.isEmpty() && !source.open(QuaZip::mdUnzip))
        return Failure(QStringLiteral("No se puede leer %1").arg(m_source));
    for (const QString& name : std::as_const(m_names)) {
        if (!writePart(source, zip, name))
            return Failure(QStringLiteral("No se puede escribir la parte %1").arg(name));
    }
    return {};
}

bool ZipPackage::writePart(QuaZip& source, QuaZip& zip, const QString& name)
{
    if (const auto it = m_writers.constFind(name); it != m_writers.cend())
        return writeEntry(zip, name, *it);
    if (const auto it = m_replaced.constFind(name); it != m_replaced.cend()) {
        const QByteArray& content = *it;
        return writeEntry(
            zip, name, [&content](QIODevice& out) { return out.write(content) == content.size(); });
    }
    return copyCompressed(source, name, zip);
}

} // namespace office
