#pragma once

#include "LlistatCarpeta.h"
#include "clsCryptoAPIandCompression.h"

#include <QString>
#include <functional>
#include <map>

class Llancador;

// Where a delivery is taken from and where its files go.
struct CarpetesRefresc {
    QString dades;      // the data folder
    QString lliurament; // its "DadesCorreu"
    QString recursos;   // delivered program files, under the data folder
    QString fonts;      // the user's fonts
    QString programa;   // the running program's file
    QString nomPrograma;
};

struct ServeisRefresc {
    Avisa avisa; // a delivered program, an empty package
    Llancador& llancador;
    LiniaLog log;
    // Makes a font file usable by the running program.
    std::function<void(const QString&)> afegeixFont;
};

// At every start, the files delivered into the data folder or its delivery
// folder, loose or packed, are taken into place when they are newer than the
// copies in place. The program itself comes only from the system's package:
// a delivered executable is never copied nor started.
class RefrescFitxers {
public:
    RefrescFitxers(CarpetesRefresc carpetes, ServeisRefresc serveis);

    void ActualitzaFitxers();

    // Unpacks every package ("*.asc") of the folder and deletes it.
    void DescomprimeixPaquets(const QString& carpeta);
    // Applies CopiaFitxerSiMesNou to each file of the source folder that matches.
    void CopiaFitxersPatro(const QString& origen, const QString& desti, const QString& patro);
    // Copies a file that the target folder lacks or holds older.
    void CopiaFitxerSiMesNou(const QString& origen, const QString& desti, const QString& nom);

private:
    LlistatCarpeta& llistat(const QString& carpeta);
    void copiaPlantilles(const QString& origen);
    void copiaFixos(const QString& origen, const QStringList& noms);
    void avisaProgramaNou(const QFileInfo& lliurat);
    bool copia(const QFileInfo& font, const QString& desti);
    void registraFontsNoves();

    CarpetesRefresc carpetes_;
    ServeisRefresc serveis_;
    std::map<QString, LlistatCarpeta> llistats_;
    QStringList fontsNoves_;
    bool programaAvisat_ = false;
};
