/*
 * These Qt Test cases on settlement status names and row statuses share db_. Its type is only
 * forward declared here, so the destructor must be defined where BaseDadesProva is complete.
 */
#pragma once
#include <QObject>
#include <memory>

class BaseDadesProva;

class EstatLiquidacioTest : public QObject {
    Q_OBJECT
public:
    EstatLiquidacioTest();
    ~EstatLiquidacioTest() override;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void statusNames();
    void rangeTexts_data();
    void rangeTexts();
    void statusOfEachRow_data();
    void statusOfEachRow();
    void lineSettledInTwoPartsIsSettled();
    void partsAddedAsAmountsSettleToZero();

private:
    std::unique_ptr<BaseDadesProva> db_;
};
