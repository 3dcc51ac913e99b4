/*
 * Declares the cases Qt Test runs on merging records into a Word template. A slot ending in
 * `_data` builds the table for the slot it is named after, which then runs once per row, and
 * init() is called before each of those runs. The cases build their file names with path(), inside
 * one temporary folder.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>

class DocxMergeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void mergesOneSectionPerRecord();
    void fillsEveryFieldForm_data();
    void fillsEveryFieldForm();
    void keepsTheRestOfTheTemplate();
    void sortsRecordsAsTheTemplateSays_data();
    void sortsRecordsAsTheTemplateSays();
    void sortOrderReadsItsForms_data();
    void sortOrderReadsItsForms();
    void sortOnAMissingFieldFails();
    void noRecordsMergeNothing();
    void brokenTemplateFails_data();
    void brokenTemplateFails();
    void leavesOutWhatXmlCannotHold();
    void replacesAnExistingTargetWhole();
    void mergesFromTheDataFile();
    void appliesFieldSwitches_data();
    void appliesFieldSwitches();
    void splitsRunsHoldingFieldPieces();
    void nextFieldTakesTheFollowingRecord();
    void copiesGetTheirOwnDrawingIds();
    void recordsFillTheMarkedRows();
    void lastRecordNeverAlone();
    void listsKeepTheirHeadingWithTheirRows_data();
    void listsKeepTheirHeadingWithTheirRows();
    void markedRowsWhereverTheBookmarkStands_data();
    void markedRowsWhereverTheBookmarkStands();
    void fieldsGoOnAcrossParagraphsOfALargeBody();
    void markedRowsFarIntoALargeTemplate();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    QStringList leftoverFiles() const;

    /* Null until assigned, and path() dereferences it, so the folder has to exist before the first
       path() call. */
    std::unique_ptr<QTemporaryDir> dir_;
};
