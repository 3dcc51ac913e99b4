/*
 * Declares two Qt Test cases, run in declaration order.
 */
#pragma once
#include <QObject>

class DialegsTest : public QObject {
    Q_OBJECT
private slots:
    void noticesAndFailuresShowWithTheIconOfTheirKind();
    void questionsFromLogicAreAskedAsTheyWereWritten();
};
