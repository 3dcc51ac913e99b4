#pragma once

#include <QString>

class Sessio;
struct DocumentsFets;

// How a window closes a document run.
struct TancamentDocuments {
    // The run's closing message, under which what was written is told.
    QString final = QStringLiteral("Proceso finalizado");
    // What heads the documents not made: a list of them, or, in the windows
    // that make one document at a time, the one.
    QString capFallits = QStringLiteral("No se han podido generar estos documentos:\n");
    // The documents written opened for the user, those that cannot be told in
    // one message.
    bool obre = false;
    // Whether a run that wrote nothing closes too, or ends with what it told.
    bool tancaSenseDocuments = true;
};
inline const QString UnDocumentNoGenerat = QStringLiteral("No se ha podido generar el documento: ");

// Tells the user what a document run did, once it returns: its notices in
// order; the documents it could not make, each after its file with its
// reason, under `capFallits`, with the error icon; the documents written
// opened when asked; then the closing message, with how many documents were
// written and the folder they are in beneath it, or that none was.
void MostraDocumentsFets(Sessio& s, const DocumentsFets& fets, const TancamentDocuments& t = {});
