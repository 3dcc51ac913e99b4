#pragma once

#include <QString>

class Sessio;
struct DadesConfiguracio;

// Where generated documents go and how they are made: a .docx template of the
// program's templates folder merged with a data file written by the generator.

// A new private temporary file for merge data, created so no one else can take
// the name; empty when none could be created.
QString FitxerTemporal();

// DocBase, the year when DocAfegirAny is on, the sub-folder, the document name,
// "_" and the code without its "/". Characters that would leave the folder or
// that file names cannot hold are replaced by "-", so the path stays under DocBase;
// a name longer than a file system takes is cut, the document name before the code.
QString CamiDocument(const DadesConfiguracio& config, const QString& codi,
                     const QString& nomDocument, const QString& carpeta, int any);
// The same at the session's folders: while no base folder is set, under the
// folder Documents of the data folder.
QString CamiDocument(const Sessio& s, const QString& codi, const QString& nomDocument,
                     const QString& carpeta, int any);

// The folder of the templates shipped with the program; given a template's
// file name, the folder to take it from, which is the resources folder when a
// newer one was delivered there (foundation/Recursos.h).
QString CarpetaPlantilles(const Sessio& s, const QString& nomFitxer = {});

// Produces one document from the template `plantilla` (.docx) and the data file,
// under CamiDocument(...).docx; with an empty code the document goes to a
// temporary file. With comprovaExisteix an existing document, or one of the
// old .doc name, is left alone ("El documento ya existe" when avisa). True when the document was
// made; its path is given in `document`. The data file is deleted in every case.
bool CombinaDocument(Sessio& s, const QString& codi, const QString& plantilla,
                     const QString& carpeta, const QString& fitxerDades, int any,
                     bool comprovaExisteix, bool avisa, QString* document = nullptr);

// Merges template and data into target; false, after a message, when nothing was made.
bool GeneraDocumentWord(Sessio& s, const QString& plantilla, const QString& fitxerDades,
                        const QString& desti);

// Opens an existing document with the desktop's program for it; when none
// starts, the message names the document's path, for the user to find it.
bool ObreDocumentWord(Sessio& s, const QString& cami);
// Prints an existing document `copies` times.
bool ImprimeixDocumentWord(Sessio& s, const QString& cami, int copies);

// Workbooks: opening one for the user and printing a saved one.
bool ObreExcel(Sessio& s, const QString& cami);
bool ImprimeixLlibreExcel(Sessio& s, const QString& cami, int copies);
