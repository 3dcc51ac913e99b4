#pragma once

#include "ServeisProva.h"

#include <QList>
#include <QString>
#include <QVariant>

class BaseDadesProva;
class Connexio;

// The services a window test runs on: the session on a second connection to
// the test's database, scripted dialogs, and the given rights.
struct Serveis : ServeisProva {
    Serveis(BaseDadesProva& db, const QString& accessos = QString(13, 'E'));
};

// One field row of a screen made for a test; rows are placed one under the
// other unless a position is given.
struct CampProva {
    int tipus = 1;
    QString camp;
    QVariant origen{};
    QVariant obligatori = 0;
    QVariant y1 = 0; // 0: by its line
};

void creaPantalla(Connexio& c, const QString& codi, const QString& sql, const QStringList& claus,
                  const QList<CampProva>& camps);
void creaGuarda(Connexio& c, const QString& codi, int numRestriccio, int numLinia,
                const QString& taula, const QString& origen, const QString& desti);
