#pragma once

#include "platform/Result.h"

class QSqlError;

// A statement's error as the program hands it back: the engine's own text
// (Qt's when the engine gave none) and its native code.
Failure FalladaSql(const QSqlError& e);
