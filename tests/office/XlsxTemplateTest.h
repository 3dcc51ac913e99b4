#pragma once

#include <QObject>
#include <QTemporaryDir>

// The sample template: a data sheet, a chart on its cells, a summary sheet.
class XlsxTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void savingUnchangedCopiesEveryPart();
    void fillingKeepsTheChartAndFormats();
    void renamingFollowsChartsAndNames();
    void renamingRefusedOverADamagedChart();
    void keepsCellsItDoesNotRewrite();
    void rewrittenSheetsDropStaleResults();
    void changedCellsDropTheCalculationChain();
    void savesOverItsOwnFile();
    void refusesWhatIsNoWorkbook_data();
    void refusesWhatIsNoWorkbook();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir_;
};
