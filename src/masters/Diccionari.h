#pragma once

#include "masters/Mestres.h"

#include <QStringList>

class Connexio;

// The dictionary of contract attributes: the kinds of value a concept takes,
// what makes a concept complete, and the text forms of a contract's values.

// A concept's kind of value, as `TipusDada` stores it.
enum TipusDada {
    DadaText = 0,
    DadaNumero = 1,
    DadaImport = 2,
    DadaPercentatge = 3,
    DadaData = 4,
    DadaLlista = 5,
    DadaSiNo = 6,
};

// The captions of the seven kinds, in the order of their numbers.
QStringList CaptionsTipusDada();

// The kind a stored value stands for; "Texto libre" for a missing value or one
// outside the kinds.
int TipusDadaDe(const QVariant& valor);

// Every message the save of a concept must show, in order; empty when it may
// be saved.
QStringList ErrorsConcepte(const QString& descripcio, int tipus, const QString& llista);

// The list of a concept's values as it is stored, one value a line, lines
// ended by carriage return and line feed.
QString LiniesLlista(const QString& text);

// The values a list offers, in order: every line that is not empty, as it
// stands (a line of blanks is a value of its own).
QStringList ElementsDiccionari(const QString& llista);

// The highest code + 1, 1 for the first.
Result<qint64> SeguentCodiConcepte(Connexio& c);

// The contract values that use a concept.
const QList<Referencia>& ReferenciesConcepte();

// A number typed for a value, as it shows once typed: "#,##0" for a number,
// the euro form for an amount, "#0.0000" for a percentage. Any other text, or
// another kind, stays as it is.
QString FormaValor(int tipus, const QString& text);

// Whether `valor`, the text of the value's control, is a value of the kind;
// when not, the kind's message.
Result<> ValorCorrecte(int tipus, const QString& valor);

// How a yes-or-no value is stored, and read back: only "No" is no.
QString TextVerdaderFals(bool marcat);
bool MarcatVerdaderFals(const QString& valor);
