/*
 * Finds LibreOffice on the PATH and runs it headless to convert a file, judging success by the
 * output file and not by the exit code. textLibreOffice is the same conversion to plain text, read
 * back as UTF-8.
 */
#include "LibreOfficeProva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

QString LibreOfficeProva()
{
    for (const char* nom : {"soffice", "libreoffice"})
        if (const QString cami = QStandardPaths::findExecutable(nom); !cami.isEmpty()) return cami;
    return {};
}

QString ConverteixAmbLibreOffice(const QString& fitxer, const QString& format,
                                 const QString& carpeta, QString* error,
                                 const QString& filtreEntrada)
{
    // A profile inside `carpeta` keeps the run apart from the user's own profile and from an
    // instance already open on it.
    QStringList arguments{"--headless", "--norestore",
                          "-env:UserInstallation=" +
                              QUrl::fromLocalFile(QDir(carpeta).filePath("perfil")).toString()};
    if (!filtreEntrada.isEmpty()) arguments << "--infilter=" + filtreEntrada;
    QProcess conversio;
    conversio.start(LibreOfficeProva(),
                    arguments + QStringList{"--convert-to", format, "--outdir", carpeta, fitxer});
    // A first start on a busy machine can take minutes: the suite's own
    // bound catches a conversion that never ends.
    conversio.waitForFinished(-1);
    // The extension is what precedes the first colon: "txt:Text" on "a.b.odt" gives "a.b.txt".
    // `carpeta` must not hold a file of that name beforehand, since its presence alone counts as
    // success.
    const QString extensio = format.section(u':', 0, 0);
    const QString fet =
        QDir(carpeta).filePath(QFileInfo(fitxer).completeBaseName() + u'.' + extensio);
    if (QFileInfo::exists(fet)) return fet;
    if (error) *error = QString::fromLocal8Bit(conversio.readAllStandardError());
    return {};
}

QString textLibreOffice(const QString& document, const QString& carpeta, QString* error)
{
    const QString txt = ConverteixAmbLibreOffice(document, "txt:Text", carpeta, error);
    QFile f(txt);
    if (txt.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
