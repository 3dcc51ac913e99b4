#pragma once

#include "platform/office/MergeData.h"

#include <QString>
#include <QStringList>

enum class MergeStatus { Merged, NothingToMerge, Failed };

struct MergeResult {
    MergeStatus status = MergeStatus::Failed;
    QString reason;            // why it failed
    QStringList unknownFields; // merge fields of the template that the data lacks, left empty
};

// Word's merge into a new document, on a .docx template whose merge fields name the
// data's fields: one section per record, the body repeated and its fields filled,
// everything else of the template kept; fields in headers and footers take the
// first record's values. A template whose table rows hold the bookmark
// "Registres" makes one document instead: those rows once per record, every
// other field, headers and footers too, with the last record's values. A sort order kept with the template (the custom property
// "OrdreCombinacio", else the ORDER BY of Word's stored merge query) orders the records.
class DocxMerge {
public:
    explicit DocxMerge(QString templatePath);

    // Writes the merged document to targetPath, through a temporary file beside it.
    MergeResult merge(const MergeData& data, const QString& targetPath) const;
    // Reads the data file, then merges as merge() does.
    MergeResult mergeFile(const QString& dataFile, const QString& targetPath) const;

private:
    QString m_templatePath;
};
