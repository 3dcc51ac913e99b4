#pragma once

#include "db/Import.h"

#include <QTest>

// An amount written as it is typed: the fixtures read best that way.
inline Import imp(const char* teclejat)
{
    const std::optional<Import> i = Import::llegeix(QString::fromUtf8(teclejat));
    if (!i) qFatal("not an amount: %s", teclejat);
    return *i;
}

namespace QTest {
template <> inline char* toString(const Import& i)
{
    return qstrdup(qPrintable(i.text()));
}
template <> inline char* toString(const std::optional<Import>& i)
{
    return qstrdup(i ? qPrintable(i->text()) : "no amount");
}
} // namespace QTest
