#pragma once

#include <QString>

// The program's own version, from the project's version in CMake.
struct Versio {
    int major;
    int minor;
    int revisio;

    // "Major.Minor", as the database stores it under `VersioDovrel`.
    QString curta() const { return QString("%1.%2").arg(major).arg(minor); }
    QString completa() const { return QString("%1.%2.%3").arg(major).arg(minor).arg(revisio); }
};

inline constexpr Versio VersioPrograma{DOVREL_VERSIO_MAJOR, DOVREL_VERSIO_MINOR,
                                       DOVREL_VERSIO_REVISIO};
