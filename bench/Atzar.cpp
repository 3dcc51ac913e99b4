#include "Atzar.h"

#include <limits>

namespace {

// SplitMix64: spreads seeds that differ in a few bits over the whole state.
quint64 barreja(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

Atzar::Atzar(quint64 llavor, quint64 flux)
    : motor_(barreja(barreja(llavor) ^ flux))
{
}

qint64 Atzar::enter(qint64 minim, qint64 maxim)
{
    const quint64 n = quint64(maxim - minim) + 1;
    if (n == 0) return qint64(motor_());
    // Values at or above the last whole multiple of n would favour the low
    // remainders: they are drawn again.
    const quint64 maxi = std::numeric_limits<quint64>::max();
    const quint64 limit = maxi - maxi % n;
    quint64 x;
    do
        x = motor_();
    while (x >= limit);
    return minim + qint64(x % n);
}

int Atzar::pondera(std::initializer_list<int> pesos)
{
    int total = 0;
    for (int p : pesos)
        total += p;
    qint64 x = enter(0, total - 1);
    int i = 0;
    for (int p : pesos) {
        if (x < p) return i;
        x -= p;
        ++i;
    }
    return i - 1;
}
