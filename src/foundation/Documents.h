#pragma once

#include "foundation/DocumentsFets.h"
#include "platform/Notices.h"
#include "platform/Result.h"
#include "platform/office/MergeData.h"

#include <QString>
#include <QStringList>
#include <functional>

class Llancador;
class XlsxWorkbook;
class Sessio;
struct DadesConfiguracio;

// Where generated documents go and how they are made: a .docx template of the
// program's templates folder merged with the generator's records, or with a
// data file it wrote.

// A new private temporary file, of merge data unless another extension is
// given, created so no one else can take the name; empty when none could be
// created.
QString FitxerTemporal(const QString& extensio = QStringLiteral(".csv"));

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
// The session's document settings with that default base folder filled in.
DadesConfiguracio ConfiguracioDocuments(const Sessio& s);

// The documents already made under a name: the files of the folder that
// CamiDocument gives, named as it names them followed by one of the
// extensions (".docx", ".doc"), in name order and with full paths. "*" and
// "?" in the document name or the code stand for any text and any one
// character; case is ignored.
QStringList CercaDocuments(const DadesConfiguracio& config, const QString& codi,
                           const QString& nomDocument, const QString& carpeta, int any,
                           const QStringList& extensions);

// The text up to its first line break (a carriage return or a line feed):
// what a cell or a field that shows one line takes of a text of several.
QString PrimeraLinia(const QString& text);

// The folder of the templates shipped with the program; given a template's
// file name, the folder to take it from, which is the resources folder when a
// newer one was delivered there (foundation/Recursos.h).
QString CarpetaPlantilles(const Sessio& s, const QString& nomFitxer = {});

// Whether a workbook may be written at `base` + ".xlsx": yes when neither it
// nor the old binary workbook of that name (".xls") exists, else as the user
// answers "El fichero <name> ya existe. ¿Quiere reemplazarlo?", No the default.
bool PotReemplacarLlibre(const Asks& reemplaca, const QString& base);

// The template file of that name (with its extension) from the templates
// folder, or why there is none: "Documento inexistente: " and where it was
// looked for. A run of many documents asks once, before its first.
Result<QString> PlantillaDocument(const Sessio& s, const QString& nomFitxer);

// A last step run on a merged document before it takes its name; its
// failure is the document's reason, and leaves no document.
using AcabaDocument = std::function<Result<>(const QString& document)>;

// Produces one document from the template `plantilla` (.docx, from the
// templates folder) and a data file (MergeDataFile's form), under
// CamiDocument(...).docx. The outcome holds the one document: written, with its
// path, and a warning among the notices that names the template and the
// fields of it that the records lack, left blank, when there are; left alone
// with comprovaExisteix when it, or one of the old .doc name, exists ("El
// documento ya existe" among the notices when avisa); or failed, with the
// merge's own reason. The data file is deleted in every case.
DocumentsFets CombinaDocument(const Sessio& s, const QString& codi, const QString& plantilla,
                              const QString& carpeta, const QString& fitxerDades, int any,
                              bool comprovaExisteix, bool avisa, const AcabaDocument& acaba = {});
// The same from the records themselves, handed to the merge as they are:
// every value reaches its field whatever quotes, commas or line breaks it
// holds.
DocumentsFets CombinaDocument(const Sessio& s, const QString& codi, const QString& plantilla,
                              const QString& carpeta, const MergeData& dades, int any,
                              bool comprovaExisteix, bool avisa, const AcabaDocument& acaba = {});

// Saves a workbook at `cami`, its folder made when missing: written, or
// failed and why.
DocumentsFets DesaLlibre(XlsxWorkbook& llibre, const QString& cami);

// Opens an existing document with the desktop's program for it. The failure
// is what the user is told: "Documento inexistente" for a file that is gone,
// or that the program did not start.
Result<> ObreDocumentWord(Llancador& l, const QString& cami);
// Opens the documents one after another as ObreDocumentWord does, and tells
// those that could not be opened in one failure: the document's own when it
// is one, else "No se pueden abrir estos documentos" with their folder and
// their names (their full paths when they are in several folders).
Result<> ObreDocuments(Llancador& l, const QStringList& camins);
// Prints an existing document `copies` times on the printer named (the
// system's default when empty), each copy handed over before the next; the
// failure as for opening.
Result<> ImprimeixDocumentWord(Llancador& l, const QString& cami, int copies,
                               const QString& impressora = {});

// Workbooks: opening one for the user (nothing for an empty path) and
// printing a saved one, as for documents.
Result<> ObreExcel(Llancador& l, const QString& cami);
Result<> ImprimeixLlibreExcel(Llancador& l, const QString& cami, int copies,
                              const QString& impressora = {});
