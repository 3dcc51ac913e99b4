/*
 * Declares the Qt Test slots for parameters, captions and record changes. They run in this order
 * after initTestCase, and share no state because the class has no fields and each test makes its
 * own database.
 */
#pragma once
#include <QObject>

class RegistresTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void parameterReadAndSave();
    void blankParameterIsStoredAsOneBlank();
    void tooLongParameterIsCut();
    void nullParameterReadsEmpty();
    void deleteAskedFirst();
    void deleteRefusedByReferenceShowsMessage();
    void addRetriesOnlyWhileAsked();
    void countOfNothingIsZero();
    void fieldCaptions();
    void unreadableCaptionsAreToldAndNotKept();
    void saveFailureIsShownAndDropped();
    void parameterLookUpTellsMissingFromUnreadable();
    void refusedParameterSaveReachesTheUser();
    void addAsksThroughTheCallback();
};
