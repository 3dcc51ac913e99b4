#pragma once

#include "platform/Result.h"
#include "platform/office/MergeData.h"

#include <QByteArray>
#include <QString>

// The data file of a mail merge: a first line of field names separated by commas,
// then one line per record of values in double quotes (a quote inside a value
// doubled), separated by commas. Values may hold line breaks.
namespace MergeDataFile {

// Writes the file as UTF-8 with CR LF line ends, through a temporary file beside path.
Result<> write(const QString& path, const MergeData& data);
// Reads a file in UTF-8 (with or without a byte-order mark), else in Windows-1252.
Result<MergeData> read(const QString& path);

// The file's bytes for the data, as write() stores them.
QByteArray format(const MergeData& data);
// The data in a file's bytes. Unquoted values, blank lines and quotes that were not
// doubled are accepted; a short record lacks its last values.
MergeData parse(const QByteArray& bytes);

} // namespace MergeDataFile
