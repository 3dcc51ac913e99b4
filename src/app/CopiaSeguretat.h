#pragma once

#include "platform/Result.h"

#include <QString>
#include <functional>

class Connexio;

// Told the rows copied so far, every few thousand rows, so that a window can
// keep repainting during a long copy.
using AvancCopia = std::function<void(qint64 files)>;

// Copies every table of the database, with all its rows, into a new SQLite
// file at `desti`, from either engine. The tables get the program's structure
// (a table or column the program does not know is kept, untyped); the rows are
// read from one snapshot of the database, without locking it for other users,
// and written in one transaction. The file is built under a temporary name beside
// `desti` and takes its place only when complete, so a failed copy leaves an
// existing file at `desti` as it was.
Result<> CopiaBaseDades(Connexio& origen, const QString& desti, const AvancCopia& avanc = {});

// The backup of the working database into a file the user chose: the copy
// under the busy pointer, the windows repainting as it goes.
Result<> CopiaSeguretatMDB(Connexio& origen, const QString& desti);
