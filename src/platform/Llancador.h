#pragma once

#include <QString>
#include <QStringList>

// Opens documents with the desktop's program for them, prints them and starts
// other programs. Programs are started with an argument list, never through a shell.
class Llancador {
public:
    virtual ~Llancador() = default;
    virtual bool obre(const QString& fitxerOUrl) = 0;
    virtual bool imprimeix(const QString& fitxer) = 0;
    virtual bool executa(const QString& programa, const QStringList& arguments) = 0;
};

class LlancadorEscriptori : public Llancador {
public:
    bool obre(const QString& fitxerOUrl) override;
    bool imprimeix(const QString& fitxer) override;
    bool executa(const QString& programa, const QStringList& arguments) override;
};
