#pragma once

#include <QString>
#include <compare>

// A stored version text, "major.minor", as two whole numbers: 4.5 and 4.05
// read alike, and 4.10 is newer than 4.9.
struct NumeroVersio {
    int major = 0;
    int minor = 0;

    // The number the data fixes are chosen by: major × 100 + minor (4.10 gives 410).
    int codi() const { return major * 100 + minor; }
    auto operator<=>(const NumeroVersio&) const = default;
};

// Each part reads as its leading digits, an empty or non-numeric part as 0;
// a text without "." is the major version alone.
NumeroVersio LlegeixVersio(const QString& text);
