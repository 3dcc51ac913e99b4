#pragma once
#include <QObject>

class QtDialegsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonsInSpanish();
    void saveChooserAddsTheFiltersSuffix_data();
    void saveChooserAddsTheFiltersSuffix();
};
