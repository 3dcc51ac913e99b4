#pragma once

#include <QtGlobal>
#include <initializer_list>
#include <random>
#include <vector>

// Draws from one seed. The engine's output is fixed by the standard, but the
// distributions of <random> are not: they are written here, in integers where
// they can be, so that a seed gives the same office on every platform.
class Atzar {
public:
    // One of several independent streams of a seed: each part of the office
    // draws from its own, so that a change in one leaves the others as they were.
    Atzar(quint64 llavor, quint64 flux);

    // A whole number from `minim` to `maxim`, both included.
    qint64 enter(qint64 minim, qint64 maxim);
    // A number in [0, 1).
    double real() { return double(motor_() >> 11) * 0x1.0p-53; }
    bool cert(double probabilitat) { return real() < probabilitat; }
    // An index from 0, drawn with the given whole weights.
    int pondera(std::initializer_list<int> pesos);

    template <class T> const T& tria(const std::vector<T>& v)
    {
        return v[std::size_t(enter(0, qint64(v.size()) - 1))];
    }

private:
    std::mt19937_64 motor_;
};
