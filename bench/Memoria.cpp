#include "Memoria.h"

#include <QFile>
#include <algorithm>

namespace {

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in MiB.
double estat(const char* camp)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(camp))
            return line.mid(qstrlen(camp)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

} // namespace

void PicMemoria::reinicia()
{
    // Writing 5 sets the high-water mark back to the memory held now.
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    base_ = estat("VmRSS:");
}

double PicMemoria::mib() const
{
    return std::max(0.0, estat("VmHWM:") - base_);
}
