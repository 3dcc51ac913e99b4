#pragma once

#include <QString>
#include <functional>

class Connexio;
class Dialegs;

// Told the rows copied so far, every few thousand rows, so that a window can
// keep repainting during a long copy.
using AvancCopia = std::function<void(qint64 files)>;

// Copies every table of the database, with all its rows, into a new SQLite
// file at `desti`, from either engine. The tables get the program's structure
// (a table or column the program does not know is kept, untyped); the rows are
// read from one snapshot of the database, without locking it for other users,
// and written in one transaction. The file is built under a temporary name beside
// `desti` and takes its place only when complete, so a failed copy leaves an
// existing file at `desti` as it was. False, with the message to show in
// `error`, when the copy was not made.
bool CopiaBaseDades(Connexio& origen, const QString& desti, QString* error = nullptr,
                    const AvancCopia& avanc = {});

// The backup of the working database into a file the user chose: the copy
// under the busy pointer, its failure shown. True when the file was written.
bool CopiaSeguretatMDB(Connexio& origen, Dialegs& d, const QString& desti);
