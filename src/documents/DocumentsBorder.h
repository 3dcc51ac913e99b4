#pragma once

#include "foundation/Companyies.h"
#include "foundation/DocumentsFets.h"
#include "platform/Notices.h"

#include <QDate>
#include <QString>

class Connexio;
class Sessio;

// The documents of a bordereau and of its sisters (same cedent, producer and
// date): what their generators are handed, and what they hand back.

// The bordereau whose documents are made, as it is stored: its parties,
// type, branch, date and kind, and its code, whose year is the year level of
// its documents' folders.
struct BorderActual {
    qint64 idBorder = 0;
    QString CodiCedent, CodiDovrel, CodiBordero;
    QDate DataBorder;
    QString TipusBorder, Tipus, CodiRam;
    bool Finalitzat = false;
};

// The bordereau of the key as stored now; the failure when it cannot be
// read or is no longer there.
Result<BorderActual> LlegeixBorderActual(Connexio& c, qint64 idBorder);

// The year level of the bordereau's document folders: the year its code
// begins with, whatever its date.
int AnyDocumentsBorder(const BorderActual& b);

// Makes the documents of one kind for the bordereau and its sisters, from
// the database as it stands: each document written, left alone or failed,
// and what the user is to hear along the way ("El documento ya existe"); a
// failure of its own is a failed entry without a file. It shows nothing.
using GeneradorBorder = DocumentsFets (*)(Sessio& s, const BorderActual& border);
// One that may have to ask the user before it goes on (replace a workbook
// that exists?), through `pregunta`.
using GeneradorBorderPregunta = DocumentsFets (*)(Sessio& s, const BorderActual& border,
                                                  const Asks& pregunta);

// Whether a stored document is a text (for the word processor) rather than
// a workbook.
bool EsDocumentText(const QString& cami);
