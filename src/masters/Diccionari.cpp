/*
 * Holds the rules for dictionary concepts and for the contract values typed against them, as free
 * functions that keep no data between calls. A kind number selects how a text is checked and how
 * it is shown. Checking answers with a failure and its message, while formatting hands back a text
 * it cannot read unchanged, so formatting does not replace the check. Value lists are brought to
 * one line ending for storage, yet are split on either ending.
 */
#include "Diccionari.h"

#include "db/Import.h"
#include "foundation/Numeros.h"

#include <QRegularExpression>

namespace {

bool esNumero(int tipus)
{
    return tipus == DadaNumero || tipus == DadaImport || tipus == DadaPercentatge;
}

} // namespace

QStringList CaptionsTipusDada()
{
    return {"Texto libre", "Número",           "Importe",          "Porcentaje",
            "Fecha",       "Lista de valores", "Verdadero o falso"};
}

int TipusDadaDe(const QVariant& valor)
{
    bool ok = false;
    const int tipus = valor.toInt(&ok);
    // A missing or non-numeric value leaves `ok` false, and a number such as 7 fails the range
    // test; both end as text.
    return ok && tipus >= DadaText && tipus <= DadaSiNo ? tipus : DadaText;
}

QStringList ErrorsConcepte(const QString& descripcio, int tipus, const QString& llista)
{
    QStringList errors;
    // The checks do not stop at the first error: a list concept with neither description nor
    // elements gets both messages.
    if (descripcio.trimmed().isEmpty())
        errors << "Es obligatorio indicar una descripción para el elemnto del diccionario";
    if (tipus == DadaLlista && llista.trimmed().isEmpty())
        errors << "Es obligatorio indicar al menos un elemento para la lista";
    return errors;
}

QString LiniesLlista(const QString& text)
{
    // The optional carriage return makes an existing pair match whole, so "a\nb\r\nc" becomes
    // "a\r\nb\r\nc" and a second pass changes nothing.
    static const QRegularExpression salt("\r?\n");
    return QString(text).replace(salt, "\r\n");
}

QStringList ElementsDiccionari(const QString& llista)
{
    static const QRegularExpression salt("\r?\n");
    QStringList elements = llista.split(salt);
    // Splitting "A\r\n\r\nB\r\n" gives "A", "", "B" and ""; dropping the empty ones leaves A and
    // B.
    elements.removeAll(QString());
    return elements;
}

Result<qint64> SeguentCodiConcepte(Connexio& c)
{
    return SeguentNumero(c, "SELECT Max(CodiConcepte) FROM DiccionariDefinicio");
}

const QList<Referencia>& ReferenciesConcepte()
{
    static const QList<Referencia> refs{{"DiccionariComu", "CodiConcepte"}};
    return refs;
}

QString FormaValor(int tipus, const QString& text)
{
    if (tipus == DadaImport) {
        const std::optional<Import> import = Import::llegeix(text);
        return import ? import->formata("#,##0.00 €") : text;
    }
    // Kinds that are not numeric get no number, so they leave by the same exit as a number that
    // cannot be read.
    const std::optional<double> x = esNumero(tipus) ? LlegeixNumero(text) : std::nullopt;
    if (!x) return text;
    return FormataNumero(*x, tipus == DadaNumero ? "#,##0" : FormatTaxa);
}

Result<> ValorCorrecte(int tipus, const QString& valor)
{
    auto exigeix = [](bool bo, const QString& missatge) -> Result<> {
        if (!bo) return Failure(missatge);
        return {};
    };
    const QString numero = valor.trimmed();
    switch (tipus) {
    case DadaText:
        return exigeix(!valor.trimmed().isEmpty(),
                       "Es obligatorio indicar el valor del elemento del diccionario");
    case DadaNumero:
        return exigeix(NumeroDelTipus(numero, Enter).has_value(), MissatgeValorIncorrecte);
    case DadaImport: // and within the largest amount
        return exigeix(NumeroDelTipus(numero, Qualsevol) && Import::llegeix(numero),
                       MissatgeValorIncorrecte);
    case DadaPercentatge:
        return exigeix(NumeroDelTipus(numero, Percentatge).has_value(), MissatgeValorIncorrecte);
    case DadaData:
        return exigeix(LlegeixData(valor).isValid(), "Fecha incorrecta");
    case DadaLlista:
        return exigeix(!valor.trimmed().isEmpty(),
                       "Es obligatorio seleccionar un elemento de la lista");
    // Yes-or-no values and numbers outside the kinds arrive here and are accepted whatever their
    // text.
    default:
        return {};
    }
}

QString TextVerdaderFals(bool marcat)
{
    return marcat ? "Sí" : "No";
}

bool MarcatVerdaderFals(const QString& valor)
{
    return valor != "No";
}
