#pragma once

#include <QByteArray>
#include <QFile>

// Resident-set high-water mark of the process, in MiB (Linux).
inline double memoriaMaxima()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts the high-water mark again from the memory in use now, so that a
// benchmark measures its own peak and not that of its setup.
inline void reiniciaMemoriaMaxima()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}
