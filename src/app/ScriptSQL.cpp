/*
 * Loads a whole script into memory, deletes its file and then runs it line by line, counting
 * progress.
 */
#include "ScriptSQL.h"

#include "db/Connexio.h"

#include <QFile>
#include <QStringList>
#include <optional>

namespace {

std::optional<QStringList> llegeixLinies(const QString& fitxer)
{
    QFile f(fitxer);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QStringList linies = QString::fromUtf8(f.readAll()).split('\n');
    // A closing newline leaves an empty last piece: "A\nB\n" splits into three, and dropping it
    // makes linies 2.
    if (!linies.isEmpty() && linies.last().isEmpty()) linies.removeLast();
    return linies;
}

} // namespace

ResultatScript ExecutaScriptSQL(Connexio& c, const QString& fitxer,
                                const std::function<void(int, int)>& progres)
{
    ResultatScript r;
    const auto linies = llegeixLinies(fitxer);
    // The text must be read before the file goes; if either step fails, esborrat stays false.
    if (!linies || !QFile::remove(fitxer)) return r;
    r.esborrat = true;
    r.linies = int(linies->size());
    for (const QString& linia : *linies) {
        // A line that fails is skipped, and the script goes on with the next.
        if (!linia.trimmed().isEmpty()) (void)c.escriu(linia.trimmed());
        // Blank lines count as well, so fetes ends equal to linies.
        ++r.fetes;
        if (progres) progres(r.fetes, r.linies);
    }
    return r;
}
