#pragma once

#include <QString>

class Sessio;

// The program's own files (document templates, the template database) come
// installed with its package. Newer ones delivered at start-up are taken into
// a folder under the data folder, since the program's folder is not the
// user's to write.
QString CarpetaRecursos(const Sessio& s);

// The copy of the file `nom` to use: the delivered one when the resources
// folder holds it and it is newer than the one installed in `carpetaInstallada`
// (or that one is missing), else the installed one. A template delivered once
// thus never outlives a newer package.
QString FitxerPrograma(const Sessio& s, const QString& carpetaInstallada, const QString& nom);

// The template database that the upgrade compares the live database with.
QString CamiBuida(const Sessio& s);
