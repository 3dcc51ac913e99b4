#pragma once

#include "db/Import.h"
#include "platform/Notices.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// What became of one document of a run: written, left alone because it
// existed already, or not made and why. A run that failed before it named a
// document (the database, a missing template) has one failed entry without
// a file.
struct DocumentFet {
    enum class Estat { Escrit, Omes, Fallit };
    Estat estat = Estat::Fallit;
    QString fitxer;
    QString motiu;

    bool operator==(const DocumentFet&) const = default;
};

// The outcome of every document run, from the merge of one document to the
// statements of a bordereau: each document in the order the run met it, and
// what the user is to hear besides ("El documento ya existe"), in the order
// it happened. Logic fills it and shows nothing; the window tells it
// (MostraDocumentsFets).
struct DocumentsFets {
    QList<DocumentFet> documents;
    Notices avisos;

    // A run that failed as a whole, before it named a document.
    static DocumentsFets Fallida(const Failure& f);

    void escrit(const QString& fitxer);
    void omes(const QString& fitxer);
    void falla(const QString& fitxer, const QString& motiu);
    // The run's own failure, which names no document.
    DocumentsFets& falla(const Failure& f)
    {
        falla({}, f.message());
        return *this;
    }
    // Another run's documents and notices after this one's.
    DocumentsFets& operator+=(const DocumentsFets& altres);
    // Takes back the documents written, files and entries, for a unit of
    // work that did not land; what was told stays.
    void retira();

    // The documents written, in order.
    QStringList escrits() const;
    QList<DocumentFet> fallits() const;
    // The state of the last document met, the one of a single merge;
    // failed when the run met none.
    DocumentFet::Estat darrer() const;
};

// Runs a document run (`run` hands back its DocumentsFets) from its entry: a
// sum or difference of stored amounts beyond what an amount holds ends the
// run as its own failure with the overflow's message (CalculaImport), never
// the program.
template <class Run> DocumentsFets CalculaDocuments(Run&& run)
{
    Result<DocumentsFets> fets = CalculaImport(std::forward<Run>(run));
    return fets ? std::move(fets.value()) : DocumentsFets::Fallida(fets.failure());
}

// How many documents the run wrote and the folder they are in ("Se han
// escrito 3 documentos en la carpeta /docs/Notas"), each folder on a line of
// its own when they are in several; or that it wrote none.
QString ResumDocumentsEscrits(const DocumentsFets& fets);
