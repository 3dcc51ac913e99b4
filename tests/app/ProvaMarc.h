#pragma once

#include "BaseDadesProva.h"
#include "ScriptedDialegs.h"
#include "foundation/Sessio.h"

#include <QPair>
#include <QTest>

// Records what it is asked to open or start; starting a program fails when
// told to.
class LlancadorProva : public Llancador {
public:
    QStringList oberts;
    QList<QPair<QString, QStringList>> executats;
    bool executaOk = true;

    bool obre(const QString& fitxerOUrl) override
    {
        oberts << fitxerOUrl;
        return false; // as on a desktop without a browser: never told
    }
    bool imprimeix(const QString&) override { return false; }
    bool executa(const QString& programa, const QStringList& arguments) override
    {
        executats.append({programa, arguments});
        return executaOk;
    }
};

// A session over a fresh database, logged in with the given rights.
struct ProvaMarc {
    BaseDadesProva db;
    ScriptedDialegs dialegs;
    RellotgeFix rellotge{QDateTime(QDate(2024, 6, 1), QTime(10, 0))};
    LlancadorProva llancador;
    CorreuEscriptori correu;
    Sessio sessio{dialegs, rellotge, llancador, correu};

    explicit ProvaMarc(const QString& accessos = QString(13, 'E'))
    {
        sessio.ConnexioBD = db.altra();
        sessio.AccessosPerfil = accessos;
        sessio.CodiUsuariActual = "ADMIN";
    }
    Connexio& c() { return db.connexio(); }
};

template <class T = QWidget> T* fill(QObject* pare, const char* nom)
{
    T* w = pare->findChild<T*>(QString::fromLatin1(nom));
    if (!w) QTest::qFail(qPrintable(QString("no child named ") + nom), __FILE__, __LINE__);
    return w;
}
