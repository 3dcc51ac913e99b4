/*
 * Declares Qt Test slots; the two _data ones feed their namesakes' rows.
 */
#pragma once

#include <QObject>

class FiltreSeleccioTest : public QObject {
    Q_OBJECT
private slots:
    void presetsKeepTheRest();
    void statusRanges_data();
    void statusRanges();
    void dialogProtocol_data();
    void dialogProtocol();
};
