#pragma once

#include <QStringList>

// The command line asks for the data-access window only ("/p" anywhere in it,
// in that case). Inline, for the launcher that decides before the rest of the
// program is loaded whether the login shows.
inline bool DemanaNomesConfiguracio(const QStringList& arguments)
{
    return arguments.join(' ').trimmed().contains("/p", Qt::CaseSensitive);
}
