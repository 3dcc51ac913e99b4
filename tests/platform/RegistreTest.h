/*
 * Declares the Qt Test cases for the settings. Qt Test calls init() before each test function and
 * each data row.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

class RegistreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void machineValueWins();
    void blankMachineValueFallsBack_data();
    void blankMachineValueFallsBack();
    void writtenValuesAreTrimmed();
    void wholeNumberZeroIsAValue();
    void otherValueTypesReadAsEmpty();
    void perUserScopeReadsItsOwnStore();
    void machineWriteWithoutRightsKeepsValueForUser();

private:
    /* The current test's stores; init() replaces it, which deletes the previous folder. */
    std::unique_ptr<QTemporaryDir> dir_;
};
