#include "XlsxRowShift.h"

#include <QRegularExpression>

namespace office {

namespace {

// A cell reference not preceded by a letter, digit, "!", "." or "_" (a name, a
// sheet's reference, a number) nor followed by "(" (a function such as LOG10).
const QRegularExpression kReference(
    QStringLiteral(R"((?<![A-Za-z0-9_.!$'])(\$?[A-Za-z]{1,3})(\$?)(\d+)(?![A-Za-z0-9_(]))"));

QString shiftPiece(const QString& piece, int after, int count)
{
    QString out;
    qsizetype last = 0;
    for (auto it = kReference.globalMatch(piece); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const int row = m.captured(3).toInt(&ok);
        out += piece.mid(last, m.capturedStart(3) - last);
        out += ok && row > after ? QString::number(row + count) : m.captured(3);
        last = m.capturedEnd(3);
    }
    return out + piece.mid(last);
}

// A reference qualified by a sheet ("Hoja2!A1", "'Mi hoja'!A1:B2") names another
// sheet: the qualifier and the reference after it are left whole.
QString shiftOutsideSheets(const QString& text, int after, int count)
{
    static const QRegularExpression qualified(
        QStringLiteral(R"((?:'[^']*(?:''[^']*)*'|[A-Za-z0-9_.]+)![$A-Za-z0-9:]+)"));
    QString out;
    qsizetype last = 0;
    for (auto it = qualified.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += shiftPiece(text.mid(last, m.capturedStart() - last), after, count);
        out += m.captured();
        last = m.capturedEnd();
    }
    return out + shiftPiece(text.mid(last), after, count);
}

void shiftAttribute(pugi::xml_node node, const char* name, int after, int count)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return;
    const QString shifted = shiftPiece(QString::fromUtf8(attribute.value()), after, count);
    attribute.set_value(shifted.toUtf8().constData());
}

} // namespace

QString shiftFormulaRows(const QString& formula, int after, int count)
{
    // Texts in double quotes are not references.
    QString out;
    const QStringList parts = formula.split(u'"');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) out += u'"';
        out += i % 2 == 0 ? shiftOutsideSheets(parts[i], after, count) : parts[i];
    }
    return out;
}

void shiftFrameRows(pugi::xml_node worksheet, int after, int count)
{
    for (pugi::xml_node merged : worksheet.child("mergeCells").children("mergeCell"))
        shiftAttribute(merged, "ref", after, count);
    for (pugi::xml_node format : worksheet.children("conditionalFormatting"))
        shiftAttribute(format, "sqref", after, count);
    for (pugi::xml_node validation : worksheet.child("dataValidations").children("dataValidation"))
        shiftAttribute(validation, "sqref", after, count);
}

} // namespace office
