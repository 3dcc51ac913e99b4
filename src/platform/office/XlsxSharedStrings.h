#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

class QIODevice;

namespace office {

// The workbook's table of shared texts (sharedStrings.xml). Texts added go after the
// ones read, which are written back as they were, rich formatting included.
class XlsxSharedStrings {
public:
    Result<> load(const QByteArray& xml);
    // The index of the text, added when no plain item holds it yet.
    int add(const QString& text);
    QString text(int index) const;
    bool isModified() const { return m_texts.size() > m_loadedCount; }
    bool write(QIODevice& out) const;

private:
    QByteArray m_rootAttributes =
        R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    QByteArray m_loadedItems;
    std::vector<QString> m_texts;
    QHash<QString, int> m_plainItems;
    size_t m_loadedCount = 0;
};

} // namespace office
