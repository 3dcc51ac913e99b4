#pragma once

#include <QString>
#include <functional>

class Connexio;

// A one-shot SQL script: one statement per line.
struct ResultatScript {
    bool esborrat = false; // the file is gone; nothing ran otherwise
    int linies = 0;
    int fetes = 0; // lines handed to the database, failed ones included
};

// Removes the file before running it, so that it runs only once even when the
// run is cut short; a file that cannot be removed is not run at all. Each line
// runs as one statement; a failing statement is skipped.
ResultatScript ExecutaScriptSQL(Connexio& c, const QString& fitxer,
                                const std::function<void(int fetes, int linies)>& progres = {});
