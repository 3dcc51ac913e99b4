/*
 * Declares the private slots that Qt Test invokes in declaration order, with initTestCase run once
 * before the rest.
 */
#pragma once

#include <QObject>

class frmImportarExcelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void openedByItsOpening();
    void importsWithTheCurrentDefinition();
    void deleteAsksFirst();
    void changesNeedTheRightToWrite();
    void addedThroughTheEditorOnce();
    void editorShowsAndSavesLetters();
    /* Paired with editorRefusesAWrongColumn only by the _data suffix, so both must be renamed
       together. */
    void editorRefusesAWrongColumn_data();
    void editorRefusesAWrongColumn();
    void editorAsksBeforeDroppingText_data();
    void editorAsksBeforeDroppingText();
};
