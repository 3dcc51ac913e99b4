#pragma once

#include "platform/Result.h"

#include <QTest>

// Checks that work succeeded, printing the failure's message when it did not.
#define DOVREL_VERIFY_OK(expr)                                                                     \
    do {                                                                                           \
        const auto& result_ = (expr);                                                              \
        QVERIFY2(bool(result_), qPrintable(result_ ? QString() : result_.failure().message()));    \
    } while (false)
