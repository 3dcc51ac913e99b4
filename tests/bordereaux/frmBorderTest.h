/*
 * Declares the Qt Test class that drives the bordereau window. Qt runs the private slots in the
 * order declared, with initTestCase first, and a slot ending in _data fills the rows its namesake
 * runs through.
 */
#pragma once

#include <QObject>

class frmBorderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void newBordereau();
    void savedFromTheWindow();
    void saveStopsWhenCompaniesCannotBeRead();
    void saveStopsWhenNoNumberCanBeStored();
    void browsedByYearAndView_data();
    void browsedByYearAndView();
    void modifyRefusedWhenClosed();
    void linesLockTheSelection_data();
    void linesLockTheSelection();
    void linesThatCannotBeCountedLockTheSelection();
    void deletedFromTheWindow();
    void navigationEnds();
    void filterPresetAtLoad();
    void openedFromTheRegistry();
    void headerCompletedByKeyboard();
    void refusalGivesTheBoxTheFocus_data();
    void refusalGivesTheBoxTheFocus();
};
