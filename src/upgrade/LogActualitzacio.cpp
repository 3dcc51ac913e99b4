/*
 * Writes time-stamped UTF-8 lines to a file that stays open from crea or continua until tanca.
 * Both kinds of entry go through afegeix, which drops the line when the file is not open, so
 * callers can log without checking.
 */
#include "LogActualitzacio.h"

#include "db/Esquema.h"
#include "platform/Rellotge.h"

LogActualitzacio::LogActualitzacio(QString cami, const Rellotge& rellotge)
    : fitxer_(cami)
    , rellotge_(rellotge)
{
}

bool LogActualitzacio::crea()
{
    // QFile refuses to open a file that is already open.
    tanca();
    return fitxer_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool LogActualitzacio::continua()
{
    tanca();
    return fitxer_.open(QIODevice::WriteOnly | QIODevice::Append);
}

void LogActualitzacio::tanca()
{
    if (fitxer_.isOpen()) fitxer_.close();
}

void LogActualitzacio::escriu(const QString& text)
{
    afegeix(": " + text);
}

void LogActualitzacio::error(const QString& error, const QString& comanda)
{
    afegeix(":         Error: " + error + " Comanda: " + comanda);
}

void LogActualitzacio::afegeix(const QString& text)
{
    if (!fitxer_.isOpen()) return;
    const QString moment = TextValor(rellotge_.ara(), TipusCamp::DataHora);
    fitxer_.write((moment + text + "\r\n").toUtf8());
    fitxer_.flush();
}
