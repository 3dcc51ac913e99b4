#pragma once

#include "platform/Regional.h"

#include <QApplication>
#include <QTest>

// One executable per folder runs several test classes in turn; the exit code
// counts the classes that failed.
template <typename T> int runOne(int argc, char** argv)
{
    T test;
    return QTest::qExec(&test, argc, argv) != 0 ? 1 : 0;
}

template <typename... Tests> int runTests(int argc, char** argv)
{
    LlegeixZonaHorariaUnCop();
    QApplication app(argc, argv);
    int failed = 0;
    ((failed += runOne<Tests>(argc, argv)), ...);
    return failed;
}

#define DOVREL_TEST_MAIN(...)                                                                      \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        return runTests<__VA_ARGS__>(argc, argv);                                                  \
    }
