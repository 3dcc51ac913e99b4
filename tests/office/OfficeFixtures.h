#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Reading and making the packages that the office tests look into.
namespace fixtures {

QString templatePath(const QString& name);
QStringList partNames(const QString& package);
QByteArray part(const QString& package, const QString& name);
// Copies a package with some parts replaced or added.
bool copyWithParts(const QString& from, const QString& to, const QHash<QString, QByteArray>& parts);
// The part (a body, a header or a footer) with a first paragraph holding a
// reference to a character XML cannot hold, as an editor that does not check
// could leave one: a lenient parser takes it, a reader refuses the document.
QByteArray withForbiddenCharacter(QByteArray xml);
// The program's template `name` copied into `programFolder`/templates with
// such a reference in its main document.
bool copyTemplateWithForbiddenCharacter(const QString& name, const QString& programFolder);
// Makes the package declare another inflated size for a part, in its local
// header and in the central directory, as a crafted file would.
bool setDeclaredSize(const QString& package, const QString& name, quint32 size);
// A .docx of one body, given as its content without the final section properties.
bool makeDocx(const QString& path, const QString& bodyContent);

// The texts of a WordprocessingML part's paragraphs, line breaks as "\n".
QStringList paragraphs(const QByteArray& xml);
// How many elements of the name the part holds.
int countElements(const QByteArray& xml, const char* name);
// The texts of every element of the name, in document order.
QStringList elementTexts(const QByteArray& xml, const char* name);
// The values of an attribute over every element of the name, in document order.
QStringList attributeValues(const QByteArray& xml, const char* element, const char* attribute);

// What LibreOffice headless prints on each page of a document: the document
// printed to PDF in `folder` and the PDF read back, a list per page of the
// texts it shows, in the order the PDF holds them. Empty, with the reason in
// `error`, when either step failed.
QList<QStringList> printedPages(const QString& document, const QString& folder, QString* error);

} // namespace fixtures
