/*
 * Declares the Qt Test class for the file refresh; a slot ending in _data supplies the rows for
 * the test of the same name before it runs.
 */
#pragma once
#include <QObject>

class RefrescTest : public QObject {
    Q_OBJECT
private slots:
    void copyIfNewer_data();
    void copyIfNewer();
    void sameFolderCopiesNothing();
    void namesMatchWithoutCase();
    void deliveryFolderBeforeDataFolder();
    void packagesUnpackedAndTakenIntoPlace();
    void fontsRegisteredOnce();
    void executablesNeitherCopiedNorRun();
    void failedCopyLoggedAndRefreshGoesOn();
    void newerDeliveredFilePreferred_data();
    void newerDeliveredFilePreferred();
    void startUpRefresh();
    void specialFolders();
};
