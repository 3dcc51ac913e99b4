#pragma once

#include <QFile>
#include <QString>

class Rellotge;

// The log of one upgrade run. Every line starts with the date and time as the
// workstation writes them (the date alone at midnight) and ends with CR LF;
// each is flushed as it is written, so that a run cut short keeps its trace.
class LogActualitzacio {
public:
    LogActualitzacio(QString cami, const Rellotge& rellotge);

    // Starts an empty log in place of any earlier one of the same name.
    // False when the file cannot be written.
    bool crea();
    // Goes on after the lines the log holds, or starts it.
    bool continua();
    void tanca();
    bool obert() const { return fitxer_.isOpen(); }
    QString cami() const { return fitxer_.fileName(); }

    // An event: the date and time, ": " and the text.
    void escriu(const QString& text);
    // A statement that failed: the engine's error (its code and message, as
    // Connexio gives it) and the whole statement.
    void error(const QString& error, const QString& comanda);

private:
    void afegeix(const QString& text);

    QFile fitxer_;
    const Rellotge& rellotge_;
};
