/*
 * Hands files and addresses to the desktop and runs printing programs as child processes. Printing
 * first works out a command from the programs found on the PATH, then runs it and blocks until it
 * ends. Opening a document or starting another program does not wait for it to end.
 */
#include "Llancador.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The longest a printing program may take to hand a job over.
constexpr int TempsImpressio = 120'000;

} // namespace

Ordre OrdreImpressio(const QString& fitxer, const QString& impressora, const QString& soffice,
                     const QString& lp)
{
    // An absolute path never reads as an option.
    const QString cami = QFileInfo(fitxer).absoluteFilePath();
    if (!soffice.isEmpty()) {
        if (impressora.isEmpty()) return {soffice, {"--headless", "-p", cami}};
        return {soffice, {"--headless", "--pt", impressora, cami}};
    }
    if (lp.isEmpty()) return {};
    // The "--" ends lp's options: printer "A4" and file "/tmp/x.pdf" give the arguments -d A4 --
    // /tmp/x.pdf.
    if (impressora.isEmpty()) return {lp, {"--", cami}};
    return {lp, {"-d", impressora, "--", cami}};
}

bool LlancadorEscriptori::obre(const QString& fitxerOUrl)
{
    // Text that names an existing file is taken as a path; only other text goes to fromUserInput,
    // which can add a missing scheme.
    const QUrl url = QFileInfo::exists(fitxerOUrl) ? QUrl::fromLocalFile(fitxerOUrl)
                                                   : QUrl::fromUserInput(fitxerOUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool LlancadorEscriptori::imprimeix(const QString& fitxer, const QString& impressora)
{
    if (!QFileInfo::exists(fitxer)) return false;
    const Ordre ordre =
        OrdreImpressio(fitxer, impressora, QStandardPaths::findExecutable("soffice"),
                       QStandardPaths::findExecutable("lp"));
    if (ordre.programa.isEmpty()) return false;
    QProcess proces;
    proces.start(ordre.programa, ordre.arguments);
    // Also false when the program could not start. After kill(), the second wait lets the child
    // end before proces is destroyed.
    if (!proces.waitForFinished(TempsImpressio)) {
        proces.kill();
        proces.waitForFinished();
        return false;
    }
    return proces.exitStatus() == QProcess::NormalExit && proces.exitCode() == 0;
}

bool LlancadorEscriptori::executa(const QString& programa, const QStringList& arguments)
{
    return QProcess::startDetached(programa, arguments);
}
