#pragma once

#include "BaseDadesProva.h"
#include "ServeisProva.h"
#include "foundation/Sessio.h"

#include <QPair>
#include <QTest>

// A session over a fresh database, logged in with the given rights.
struct ProvaMarc : AmbBaseDades, ServeisProva {

    explicit ProvaMarc(const QString& accessos = QString(13, 'E'))
    {
        llancador.obreOk = false; // as on a desktop without a browser: never told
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
