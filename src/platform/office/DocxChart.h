#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace office {
class ZipPackage;
}

// The first chart of a Word document, edited in its package: the workbook
// embedded behind it, its first series' data and the fills of that series'
// points. The chart and the workbook reach the package at store(); a
// picture's image as it is set.
class DocxChart {
public:
    explicit DocxChart(office::ZipPackage& package);
    ~DocxChart();
    DocxChart(const DocxChart&) = delete;
    DocxChart& operator=(const DocxChart&) = delete;

    // Finds and reads the chart; refused when the document has none or it
    // cannot be read.
    Result<> open();
    // The workbook embedded behind the chart; a failure when there is none or
    // it cannot be read.
    Result<QByteArray> workbook() const;
    void setWorkbook(const QByteArray& xlsx);

    // Points the first series at the sheet: its name at B1, its categories
    // at A2 and its values at B2 downwards, one row per value, with the texts
    // and numbers the chart shows until it is recalculated. The values are
    // shares, fractions of 1, shown and labelled as Spanish percentages.
    void setSeries(const QString& sheet, const QString& name, const QStringList& categories,
                   const QList<double>& values);
    // The point's fill (counted from 0) taken away: neither colour nor pattern.
    void clearPointFill(int index);
    // The point filled with one colour, "RRGGBB".
    void setPointColour(int index, const QString& rgb);
    // The point filled with the picture of the file; refused when it cannot be read.
    Result<> setPointPicture(int index, const QString& imagePath);

    // Puts the chart, its relationships and the workbook back in the package.
    void store();

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};
