/*
 * Makes formulas follow a sheet to its new name, in single formulas and in the chart parts of a
 * package. The chart pass parses each part under xl/charts and sends the text of its c:f elements
 * through the same formula rewriting that other callers use. That rewriting walks the formula
 * once, recognises the old name quoted or bare, and writes the new one with quotes only where it
 * needs them.
 */
#include "XlsxSheetRenamer.h"

#include "XmlPart.h"

#include <QList>
#include <QRegularExpression>

#include <cstring>
#include <utility>

namespace office {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

// The length of the reference to the sheet that starts at pos, or 0.
qsizetype referenceAt(QStringView formula, qsizetype pos, const QString& name)
{
    // The quoted form doubles inner quotes, so the sheet D'Oro is looked for as 'D''Oro'! and case
    // is ignored, as it is for the bare form.
    const QString quoted =
        u'\'' + QString(name).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'!");
    if (formula.mid(pos).startsWith(quoted, Qt::CaseInsensitive)) return quoted.size();
    const QString bare = name + u'!';
    // A bare name must start a word: in MiHoja1!A1 the text Hoja1! follows a letter, so it is not
    // taken for the sheet Hoja1.
    const bool boundary = pos == 0 || !isWordChar(formula[pos - 1]);
    return boundary && formula.mid(pos).startsWith(bare, Qt::CaseInsensitive) ? bare.size() : 0;
}

bool renameInChart(pugi::xml_node chart, const QString& oldName, const QString& newName)
{
    bool changed = false;
    forEachElement(chart, [&](pugi::xml_node node) {
        if (std::strcmp(node.name(), "c:f") != 0) return true;
        const QString formula = qs(node.text());
        const QString renamed = renameSheetInFormula(formula, oldName, newName);
        // Only a real change marks the chart, so a chart that does not mention the sheet is not
        // written again.
        if (renamed != formula) {
            node.text().set(renamed.toUtf8().constData());
            changed = true;
        }
        return true;
    });
    return changed;
}

} // namespace

QString sheetReference(const QString& name)
{
    // The first character class means a word character that is no digit. Año2 stays bare, while
    // 2024 and Mis datos get quotes.
    static const QRegularExpression plain(QStringLiteral("^[^\\d\\W]\\w*$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    if (plain.match(name).hasMatch()) return name;
    return u'\'' + QString(name).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString renameSheetInFormula(const QString& formula, const QString& oldName, const QString& newName)
{
    QString out;
    bool inText = false;
    for (qsizetype pos = 0; pos < formula.size();) {
        const qsizetype length = inText ? 0 : referenceAt(formula, pos, oldName);
        if (length > 0) {
            out += sheetReference(newName) + u'!';
            pos += length;
            continue;
        }
        // A doubled quote inside a text flips the state twice, so the scan is still inside the
        // text after it.
        if (formula[pos] == u'"') inText = !inText;
        out += formula[pos++];
    }
    return out;
}

Result<> renameSheetInCharts(ZipPackage& package, const QString& oldName, const QString& newName)
{
    static const QRegularExpression chartPart(QStringLiteral("^xl/charts/[^/]+\\.xml$"));
    // Changed charts wait here until every chart has been parsed, so a failure halfway leaves the
    // package as it was.
    QList<std::pair<QString, QByteArray>> renamed;
    for (const QString& part : package.partNames()) {
        if (!chartPart.match(part).hasMatch()) continue;
        pugi::xml_document chart;
        if (const Result<> parsed = parseXml(chart, package.part(part)); !parsed)
            return Failure(QStringLiteral("No se puede leer el gráfico %1: %2")
                               .arg(part, parsed.failure().text()));
        if (renameInChart(chart, oldName, newName)) renamed.append({part, xmlBytes(chart)});
    }
    for (const auto& [part, xml] : renamed)
        package.setPart(part, xml);
    return {};
}

} // namespace office
