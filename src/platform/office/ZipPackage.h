#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <QIODevice>
class QuaZip;

namespace office {

// The parts of an Office package, a zip file. Parts stay in the source file until
// they are asked for, and the parts nobody replaced are copied to the saved file
// still compressed, byte for byte.
class ZipPackage {
public:
    using PartWriter = std::function<bool(QIODevice& out)>;

    // Bounds on what a package may inflate to, so that a small file that
    // inflates to gigabytes never reaches the memory: each part, and all of them.
    static constexpr qint64 kMaxPartSize = qint64(128) << 20;
    static constexpr qint64 kMaxPackageSize = qint64(512) << 20;
    // A part past kMaxPartSize that its reader takes as a stream is bounded
    // instead by how far it inflates: a sheet's text far less than this, a
    // part made to fill the memory about a thousand times. Such a part counts
    // in no total and is never read whole.
    static constexpr qint64 kMaxStreamRatio = 100;
    // Whether a part that declares `declared` inflated bytes, of which
    // `inflated` have been read so far, is within bounds: checked before it
    // is inflated and after every piece read from it.
    static bool withinBounds(qint64 declared, qint64 inflated = 0)
    {
        return declared >= 0 && declared <= kMaxPartSize && inflated <= declared;
    }

    // Whether the part of that name is read only as a stream, when it is large.
    using Streamed = std::function<bool(const QString& name)>;

    // Reads the part list of an existing package; refused when it is no zip or
    // declares parts beyond the bounds.
    Result<> open(const QString& path, const Streamed& streamed = {});

    QStringList partNames() const { return m_names; }
    bool contains(const QString& name) const { return m_names.contains(name); }
    // The part's current content; a failure when it cannot be read, is too
    // large to read whole, or inflates to other than it declared.
    Result<QByteArray> part(const QString& name) const;
    // The part's content as it is inflated, for parts too large to hold whole;
    // a failure when it cannot be read, or when the caller will hold all of it
    // (`whole`) and it is too large to be read whole.
    Result<std::unique_ptr<QIODevice>> openPart(const QString& name, bool whole = false) const;
    // Replaces or adds a part.
    void setPart(const QString& name, const QByteArray& content);
    // Replaces or adds a part whose content is written straight into the saved file.
    void setPartWriter(const QString& name, PartWriter writer);
    void removePart(const QString& name);

    // Writes every part to a temporary file beside path, then puts it in path's place.
    Result<> save(const QString& path);

private:
    void addName(const QString& name);
    Result<> fitsWhole(const QString& name) const;
    Result<> writeParts(QuaZip& zip);
    bool writePart(QuaZip& source, QuaZip& zip, const QString& name);

    QString m_source;
    QStringList m_names;
    QSet<QString> m_streamOnly;
    QHash<QString, QByteArray> m_replaced;
    QHash<QString, PartWriter> m_writers;
};

} // namespace office
