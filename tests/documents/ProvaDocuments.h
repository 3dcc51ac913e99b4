#pragma once

#include "ProvaContractes.h"
#include "platform/office/MergeData.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QStringList>

// The office the contract documents are made from, and ways to read what
// they were made of.

inline const QString CodiDocs = QStringLiteral("ESP-IN/0000042/24/01-FQS");
inline const QDate AvuiDocs(2024, 6, 1);

// The cedent C0001 (contract contact "Pep") and the producer D0001, whose
// second contact takes the documents; reinsurers R0001 to R0003 and
// intermediaries B0001 and B0002; the contract CodiDocs of the producer, in
// force 01/01/2007 00:00 to 31/12/2007 24:00, with no placement line.
void creaOficinaDocuments(ProvaSessio& p);

// Three placement lines on CodiDocs, in key order: R0001 alone (blank
// observations), R0002 through B0001 (observations with a quote and a line
// break) and R0003 alone (none).
void creaColocacioDocuments(ProvaSessio& p);
// The second line's block of observations.
inline const QString ObservacionsDocs =
    QStringLiteral("Reaseguros Dos\r\n\r\nSujeto a \"inspección\"\r\nprevia\r\n\r\n");

// The session merges the program's own templates and files the documents
// under `docs`.
void plantillesDelPrograma(ProvaSessio& p, const QTemporaryDir& docs);

// "Camp=valor" of the record's fields, for the fields the expected list
// names in the same form: compared whole, a difference shows every field.
QStringList valorsDe(const MergeData& d, int fila, const QStringList& esperats);

// Of each record the values of the fields named, joined by "|".
QStringList CampsRegistres(const MergeData& d, const QStringList& camps);

// A .docx document's paragraphs, joined by "|".
QString TextDocx(const QString& cami);

