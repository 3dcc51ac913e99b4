/*
 * Reads a field's instruction once, in the constructor, and then applies its switches to any
 * number of values. The first token decides the kind, whatever its case; for a merge field the
 * second is the name, and readSwitches() looks through the rest for switches followed by an
 * argument. What it stores is used by format(), which changes the case before it adds the texts
 * around the value, so those keep their own.
 */
#include "MergeFieldInstruction.h"

namespace office {

namespace {

// Starts on the opening quote and leaves pos after the closing one. Without a closing quote pos
// ends one past the size, so callers must test it with `<`. Only a backslash before a quote is
// dropped; others stay in the token.
QString quotedToken(QStringView text, qsizetype& pos)
{
    QString token;
    for (++pos; pos < text.size() && text[pos] != u'"'; ++pos) {
        if (text[pos] == u'\\' && pos + 1 < text.size() && text[pos + 1] == u'"') ++pos;
        token += text[pos];
    }
    ++pos;
    return token;
}

QString bareToken(QStringView text, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && !text[pos].isSpace())
        ++pos;
    return text.mid(start, pos - start).toString();
}

// Splits at blanks, keeps quoted texts whole and detaches a switch written against
// its argument (\@"dd/MM/yyyy").
QStringList tokens(QStringView text)
{
    QStringList out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (text[pos].isSpace()) {
            ++pos;
        } else if (text[pos] == u'"') {
            out.append(quotedToken(text, pos));
        } else if (text[pos] == u'\\' && pos + 2 < text.size() && !text[pos + 2].isSpace()) {
            // `\*Upper` gives `\*` and `Upper`; in `\* Upper` the third character is a blank, and
            // bareToken() reaches the same two tokens.
            out.append(text.mid(pos, 2).toString());
            pos += 2;
        } else {
            out.append(bareToken(text, pos));
        }
    }
    return out;
}

// The wait for a letter goes on past other characters: "(anna maria" becomes "(Anna Maria", or
// "(Anna maria" without everyWord. The remaining letters keep their case.
QString capitalised(const QString& text, bool everyWord)
{
    QString out = text;
    bool wordStart = true;
    for (QChar& c : out) {
        if (wordStart && c.isLetter()) {
            c = c.toUpper();
            wordStart = false;
            if (!everyWord) break;
        } else if (c.isSpace()) {
            wordStart = true;
        }
    }
    return out;
}

} // namespace

MergeFieldInstruction::MergeFieldInstruction(const QString& instruction)
{
    const QStringList parts = tokens(instruction);
    // An empty instruction has no first token; value() then gives an empty string and the kind
    // stays Other.
    const QString kind = parts.value(0).toUpper();
    if (kind == u"NEXT") {
        m_kind = Kind::Next;
    } else if (kind == u"MERGEFIELD" && parts.size() > 1) {
        m_kind = Kind::MergeField;
        m_fieldName = parts.at(1);
        readSwitches(parts.mid(2));
    }
}

void MergeFieldInstruction::readSwitches(const QStringList& tokens)
{
    // Switches without an effect here are listed too, so that their argument is skipped and not
    // read as a switch.
    static const QStringList withArgument = {QStringLiteral("\\*"), QStringLiteral("\\@"),
                                             QStringLiteral("\\#"), QStringLiteral("\\b"),
                                             QStringLiteral("\\f")};
    static const QStringList caseWords = {QStringLiteral("upper"), QStringLiteral("lower"),
                                          QStringLiteral("firstcap"), QStringLiteral("caps")};
    // A switch in last place has no argument and is left out by the bound.
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        const QString name = tokens.at(i).toLower();
        if (!withArgument.contains(name)) continue;
        const QString argument = tokens.at(++i);
        // Another word after `\*`, such as MERGEFORMAT, matches no branch and leaves a case set
        // earlier as it was.
        if (name == u"\\*" && caseWords.contains(argument.toLower()))
            m_case = argument.toLower();
        else if (name == u"\\b")
            m_before = argument;
        else if (name == u"\\f")
            m_after = argument;
    }
}

QString MergeFieldInstruction::format(const QString& value) const
{
    // An empty value shows nothing, not even the texts before and after it.
    if (value.isEmpty()) return value;
    QString text = value;
    if (m_case == u"upper")
        text = text.toUpper();
    else if (m_case == u"lower")
        text = text.toLower();
    else if (m_case == u"firstcap")
        text = capitalised(text, false);
    else if (m_case == u"caps")
        text = capitalised(text, true);
    return m_before + text + m_after;
}

} // namespace office
