#pragma once

#include <QVariant>
#include <QtGlobal>
#include <initializer_list>

// An engine's own handle that Qt hands out in a QVariant, under any of the
// names Qt gives its type (a typedef's or the struct's); nullptr otherwise.
template <typename Handle>
Handle* HandleNatiu(const QVariant& h, std::initializer_list<const char*> tipus)
{
    for (const char* nom : tipus)
        if (h.isValid() && qstrcmp(h.typeName(), nom) == 0)
            return *static_cast<Handle* const*>(h.constData());
    return nullptr;
}
