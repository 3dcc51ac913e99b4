#pragma once

#include "PantallesProva.h"
#include "ProvaFinestres.h"

#include <QString>
#include <QVariantList>
#include <functional>

class Connexio;

// What the companies tests start from: the session of the code-table tests
// with the change history read as the program reads it after the login.
struct ServeisCies : Serveis {
    explicit ServeisCies(BaseDadesProva& db, const QString& accessos = QString(13, 'E'));
};

// Rows written straight to the test's database.
void creaCompanyia(Connexio& c, const QString& codi, const QString& tipus = "C");
void creaContacte(Connexio& c, const QString& codi, int numero, const QString& nom);
void creaCompte(Connexio& c, const QString& codi, int numero, bool principal = false);

qint64 compta(Connexio& c, const QString& sql, const QVariantList& valors = {});

// Types into the window's box txtFields_<index>, replacing its text.
void escriuCamp(QWidget& w, int index, const QString& text);
