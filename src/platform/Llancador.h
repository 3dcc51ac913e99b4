#pragma once

#include <QString>
#include <QStringList>

// Opens documents with the desktop's program for them, prints them and starts
// other programs. Programs are started with an argument list, never through a shell.
class Llancador {
public:
    virtual ~Llancador() = default;
    virtual bool obre(const QString& fitxerOUrl) = 0;
    // Prints the file on the printer named (the system's default printer when
    // empty) and returns once the job is handed over: true when it was.
    virtual bool imprimeix(const QString& fitxer, const QString& impressora) = 0;
    virtual bool executa(const QString& programa, const QStringList& arguments) = 0;
};

// A program and its arguments.
struct Ordre {
    QString programa;
    QStringList arguments;
};

// How a file is printed on a printer (the default one when empty): through
// LibreOffice headless, which renders office documents, when `soffice` is
// given; else through lp; no program when neither is.
Ordre OrdreImpressio(const QString& fitxer, const QString& impressora, const QString& soffice,
                     const QString& lp);

class LlancadorEscriptori : public Llancador {
public:
    bool obre(const QString& fitxerOUrl) override;
    // Waits for the printing program to end, two minutes at most, so that
    // jobs reach the printer one after the other.
    bool imprimeix(const QString& fitxer, const QString& impressora) override;
    bool executa(const QString& programa, const QStringList& arguments) override;
};
