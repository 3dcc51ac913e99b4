#include "Llancador.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool LlancadorEscriptori::obre(const QString& fitxerOUrl)
{
    const QUrl url = QFileInfo::exists(fitxerOUrl) ? QUrl::fromLocalFile(fitxerOUrl)
                                                   : QUrl::fromUserInput(fitxerOUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool LlancadorEscriptori::imprimeix(const QString& fitxer)
{
    if (!QFileInfo::exists(fitxer)) return false;
    // Office documents go through LibreOffice, which renders them; anything else to lp.
    const QString office = QStandardPaths::findExecutable("soffice");
    if (!office.isEmpty()) return QProcess::startDetached(office, {"--headless", "-p", fitxer});
    const QString lp = QStandardPaths::findExecutable("lp");
    return !lp.isEmpty() && QProcess::startDetached(lp, {fitxer});
}

bool LlancadorEscriptori::executa(const QString& programa, const QStringList& arguments)
{
    return QProcess::startDetached(programa, arguments);
}
