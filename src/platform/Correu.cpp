/*
 * Opens the desktop's mail composer by starting xdg-email with the message as its arguments.
 */
#include "Correu.h"

#include <QProcess>
#include <QStandardPaths>

bool CorreuEscriptori::redacta(const QStringList& destinataris, const QString& assumpte,
                               const QString& cos, const QStringList& adjunts)
{
    const QString xdgEmail = QStandardPaths::findExecutable("xdg-email");
    if (xdgEmail.isEmpty()) return false;
    QStringList args{"--utf8"};
    if (!assumpte.isEmpty()) args << "--subject" << assumpte;
    if (!cos.isEmpty()) args << "--body" << cos;
    for (const QString& a : adjunts)
        args << "--attach" << a;
    args << destinataris;
    // True says only that the program was started; whether the user sends the message is not known
    // here.
    return QProcess::startDetached(xdgEmail, args);
}
