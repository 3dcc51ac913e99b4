#pragma once

#include "platform/Result.h"

#include <QString>
#include <chrono>
#include <optional>

class QLockFile;

// A failure of the file system as the messages show it: a number and the
// system's description.
struct ErrorFitxer {
    int numero = 0;
    QString descripcio;
};

// Copies `font` to `desti`. The copy is written beside the target under a
// temporary name and renamed over it only once complete, so that a failed
// copy never leaves a cut file nor spoils the one that was there.
std::optional<ErrorFitxer> CopiaFitxer(const QString& font, const QString& desti);
std::optional<ErrorFitxer> EsborraFitxer(const QString& cami);

// A try at a lock file, waiting up to `espera` for it: true once taken,
// false while another process holds it; the failure when the file cannot be
// made.
Result<bool> IntentaBloqueig(QLockFile& bloqueig, std::chrono::milliseconds espera = {});
