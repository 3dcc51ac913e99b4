/*
 * Turns a filter text into a tree of conditions and tells whether a row, reached only through the
 * caller's Lector, meets it. Criteri::analitza runs one Parser over the text; its functions call
 * one another from OR down to a single comparison and share one read position, and a null node
 * from any of them makes the whole reading fail. The finished nodes are const and keep nothing
 * between rows, so one tree can be evaluated against many. At the leaves, Comparacio fetches the
 * field and leaves ordering to comparaValors and patterns to coincideixLike, both of which can
 * also be called on their own.
 */
#include "Criteri.h"

#include "db/Import.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {

template <typename T> int ordre(const T& x, const T& y)
{
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Amounts compare exactly with amounts and whole numbers; with a double (a
// criteria's literal) as doubles, so that "Import > 0,00005" means what it says.
std::optional<int> comparaImports(const QVariant& a, const QVariant& b)
{
    const QMetaType import = QMetaType::fromType<Import>();
    if (a.metaType() != import && b.metaType() != import) return std::nullopt;
    const QVariant& altre = a.metaType() == import ? b : a;
    if (altre.typeId() == QMetaType::Double || altre.typeId() == QMetaType::Float)
        return ordre(a.toDouble(), b.toDouble());
    const std::optional<Import> x = Import::deValor(a), y = Import::deValor(b);
    // An operand that cannot be read as an amount is no error here: comparaValors goes on to its
    // general rules.
    if (!x || !y) return std::nullopt;
    return ordre(*x, *y);
}

} // namespace

// The first rule that fits the pair decides: Null, amount, two numbers, date, number against text,
// and last plain text. The order matters, since the later rules would also accept values meant for
// the earlier ones and order them differently.
int comparaValors(const QVariant& a, const QVariant& b)
{
    const bool na = a.isNull() || !a.isValid();
    const bool nb = b.isNull() || !b.isValid();
    // Two Nulls count as equal here, which suits sorting; Comparacio deals with Null before it
    // calls this, so a criteria never sees that equality.
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    if (const std::optional<int> c = comparaImports(a, b)) return *c;
    // A Bool is among the numbers, so true compares as 1 and false as 0.
    const auto isNumber = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Short:
        case QMetaType::Float:
        case QMetaType::Bool:
            return true;
        default:
            return false;
        }
    };
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const auto isTime = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    };
    // One date is enough to compare both sides as moments. A date without a time stands for the
    // start of its day, so 2024-01-31 10:00 comes after #2024-01-31#.
    if (isTime(a) || isTime(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A number against a text that reads as one compares by value: 9 comes before "10", though as
    // texts "10" would come first. When the text is no number, both sides compare as texts.
    if (isNumber(a) || isNumber(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toString().toDouble(&ok1), y = b.toString().toDouble(&ok2);
        if (ok1 && ok2) return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// The pattern is rewritten as a regular expression, one character at a time: 'Mar*' becomes Mar.*
// and matches "MARIA" but not "Omar", since the whole text has to match. A wildcard character
// cannot be escaped, so it never stands for itself.
bool coincideixLike(const QString& text, const QString& patro)
{
    QString rx;
    for (const QChar c : patro) {
        if (c == '%' || c == '*')
            rx += ".*";
        else if (c == '_' || c == '?')
            rx += '.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    // Without DotMatchesEverythingOption a wildcard would stop at a line break, and texts of
    // several lines would not match.
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, IsNull, NotNull };

struct Comparacio : Criteri {
    QString camp;
    // Has no default value: parseAtom sets it before it hands the node out.
    Op op;
    QVariant valor;
    bool avalua(const Lector& lector) const override
    {
        const QVariant v = lector(camp);
        const bool isNull = v.isNull() || !v.isValid();
        switch (op) {
        case Op::IsNull:
            return isNull;
        case Op::NotNull:
            return !isNull;
        case Op::Like:
            return !isNull && coincideixLike(v.toString(), valor.toString());
        default:
            break;
        }
        // An ordinary comparison with Null is false whatever the operator, so Codi <> 'A' leaves
        // out the rows whose Codi is Null.
        if (isNull || valor.isNull()) return false;
        const int c = comparaValors(v, valor);
        switch (op) {
        case Op::Eq:
            return c == 0;
        case Op::Ne:
            return c != 0;
        case Op::Lt:
            return c < 0;
        case Op::Gt:
            return c > 0;
        case Op::Le:
            return c <= 0;
        case Op::Ge:
            return c >= 0;
        default:
            return false;
        }
    }
};

// Every term of a run of ANDs or of ORs in one node, so that a long run is
// neither evaluated nor destroyed by recursion as deep as its length.
struct Logic : Criteri {
    bool isAnd;
    std::vector<std::shared_ptr<const Criteri>> termes;
    bool avalua(const Lector& l) const override
    {
        const auto cert = [&l](const auto& t) { return t->avalua(l); };
        return isAnd ? std::all_of(termes.begin(), termes.end(), cert)
                     : std::any_of(termes.begin(), termes.end(), cert);
    }
};

// Plain true or false, without SQL's unknown: on a Null Codi, Codi = 'A' is false, so NOT Codi =
// 'A' is true and keeps the row, unlike Codi <> 'A'.
struct Negacio : Criteri {
    std::shared_ptr<const Criteri> a;
    bool avalua(const Lector& l) const override { return !a->avalua(l); }
};

// Recursive descent over the text: or := and {OR and}; and := not {AND not};
// not := [NOT] atom; atom := ( or ) | field op value.
class Parser {
public:
    explicit Parser(const QString& t)
        : s_(t)
    {
    }

    Result<std::shared_ptr<const Criteri>> parse()
    {
        auto c = parseOr();
        skipSpace();
        // Text left over after a complete criteria is an error too: "A = 1 B = 2" stops at B and
        // is refused rather than read as its first half. An empty text fails as well, for want of
        // a field name.
        if (!c || pos_ < s_.size())
            return Failure(error_.isEmpty() ? "Criterio incorrecto: " + s_ : error_);
        return std::shared_ptr<const Criteri>(std::move(c));
    }

private:
    void skipSpace()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }

    // Takes the word only when it stands whole, in either case, so that "ORDRE" is not read as OR.
    // When it does not match, only spaces have been skipped, and the caller may try something else
    // at the same place.
    bool keyword(const char* word)
    {
        skipSpace();
        const QString w = QString::fromLatin1(word);
        if (s_.mid(pos_, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
        const qsizetype end = pos_ + w.size();
        if (end < s_.size() && (s_[end].isLetterOrNumber() || s_[end] == '_')) return false;
        pos_ = end;
        return true;
    }

    std::shared_ptr<const Criteri> parseOr()
    {
        return parseRun(false, "OR", [this] { return parseAnd(); });
    }

    std::shared_ptr<const Criteri> parseAnd()
    {
        return parseRun(true, "AND", [this] { return parseNot(); });
    }

    // A single term is returned as it is, so a Logic node holds at least two. As the terms of OR
    // are read by parseAnd, AND binds tighter: a OR b AND c is an OR of a and (b AND c).
    template <typename Terme>
    std::shared_ptr<const Criteri> parseRun(bool isAnd, const char* word, Terme terme)
    {
        auto first = terme();
        if (!first || !keyword(word)) return first;
        auto run = std::make_shared<Logic>();
        run->isAnd = isAnd;
        run->termes.push_back(std::move(first));
        do {
            auto next = terme();
            if (!next) return nullptr;
            run->termes.push_back(std::move(next));
        } while (keyword(word));
        return run;
    }

    std::shared_ptr<const Criteri> parseNot()
    {
        if (keyword("NOT")) {
            auto n = std::make_shared<Negacio>();
            n->a = parseAtom();
            return n->a ? n : nullptr;
        }
        return parseAtom();
    }

    std::shared_ptr<const Criteri> parseAtom()
    {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == '(') {
            // Each level is a few frames of this reader's stack: a text
            // cannot nest deeper than any real criteria does.
            if (++nivell_ > MaxNivells) {
                error_ = QString("Criterio con más de %1 niveles de paréntesis").arg(MaxNivells);
                return nullptr;
            }
            ++pos_;
            auto inner = parseOr();
            // Counted back on leaving, so that the limit applies to depth and not to the number of
            // groups: (a = 1) AND (b = 2) never goes past level 1.
            --nivell_;
            skipSpace();
            if (!inner || pos_ >= s_.size() || s_[pos_] != ')') return nullptr;
            ++pos_;
            return inner;
        }
        auto c = std::make_shared<Comparacio>();
        c->camp = parseField();
        if (c->camp.isEmpty()) return nullptr;
        if (keyword("IS")) {
            const bool negated = keyword("NOT");
            if (!keyword("NULL")) return nullptr;
            c->op = negated ? Op::NotNull : Op::IsNull;
            return c;
        }
        if (!parseOp(c->op)) return nullptr;
        bool ok = false;
        c->valor = parseValue(&ok);
        if (!ok) return nullptr;
        // "= NULL" and "<> NULL" are turned into the Null tests, because as ordinary comparisons
        // they would be false for every row.
        if (c->valor.isNull() && (c->op == Op::Eq || c->op == Op::Ne))
            c->op = c->op == Op::Eq ? Op::IsNull : Op::NotNull;
        return c;
    }

    // Brackets take the name exactly, spaces and dots included; without them t.Codi gives Codi. An
    // empty result means no name was found or a bracket was left open, and parseAtom fails on it.
    QString parseField()
    {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == '[') {
            const qsizetype end = s_.indexOf(']', pos_);
            if (end < 0) return {};
            const QString f = s_.mid(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            return f;
        }
        const qsizetype start = pos_;
        while (pos_ < s_.size() &&
               (s_[pos_].isLetterOrNumber() || s_[pos_] == '_' || s_[pos_] == '.'))
            ++pos_;
        QString f = s_.mid(start, pos_ - start);
        // A qualified name is looked up by its column part.
        const qsizetype dot = f.lastIndexOf('.');
        return dot >= 0 ? f.mid(dot + 1) : f;
    }

    bool parseOp(Op& op)
    {
        skipSpace();
        // The two-character operators come first: were "<" tried before "<=", the "=" would be
        // left over and read as the start of the value.
        static const std::pair<const char*, Op> ops[] = {{"<>", Op::Ne}, {"<=", Op::Le},
                                                         {">=", Op::Ge}, {"=", Op::Eq},
                                                         {"<", Op::Lt},  {">", Op::Gt}};
        for (const auto& [text, o] : ops) {
            const QString t = QString::fromLatin1(text);
            if (s_.mid(pos_, t.size()) == t) {
                pos_ += t.size();
                op = o;
                return true;
            }
        }
        if (keyword("LIKE")) {
            op = Op::Like;
            return true;
        }
        return false;
    }

    QVariant parseValue(bool* ok)
    {
        skipSpace();
        *ok = true;
        if (pos_ >= s_.size()) {
            *ok = false;
            return {};
        }
        const QChar q = s_[pos_];
        if (q == '\'' || q == '"') {
            QString out;
            ++pos_;
            while (pos_ < s_.size()) {
                if (s_[pos_] == q) {
                    // A doubled quote stands for one inside the text: 'A''B' gives A'B. The other
                    // kind of quote needs no doubling.
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == q) {
                        out += q;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    return out;
                }
                out += s_[pos_++];
            }
            *ok = false;
            return {};
        }
        if (q == '#') {
            const qsizetype end = s_.indexOf('#', pos_ + 1);
            if (end < 0) {
                *ok = false;
                return {};
            }
            const QString text = s_.mid(pos_ + 1, end - pos_ - 1).trimmed();
            pos_ = end + 1;
            QDate d = QDate::fromString(text, Qt::ISODate);
            // ISO is tried first, then day before month: #05/03/2024# is the 5th of March. A text
            // that fits neither fails the criteria.
            if (!d.isValid()) d = QDate::fromString(text, "dd/MM/yyyy");
            *ok = d.isValid();
            return d;
        }
        if (keyword("NULL")) return QVariant();
        const qsizetype start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == '.' || s_[pos_] == ',' ||
                                    s_[pos_] == '-' || s_[pos_] == '+'))
            ++pos_;
        // A comma is taken as the decimal point, so 10,5 reads as 10.5, while 1.234,5 becomes
        // 1.234.5 and is refused. With no digits at all the conversion fails, which also rejects
        // an unquoted word as a value.
        const double n = s_.mid(start, pos_ - start).replace(',', '.').toDouble(ok);
        return n;
    }

    static constexpr int MaxNivells = 100;

    QString s_;
    // The next character to read; it only moves forward.
    qsizetype pos_ = 0;
    int nivell_ = 0;
    // Set only when the nesting limit is passed; for other failures parse() quotes the whole text
    // in its message.
    QString error_;
};

} // namespace

Result<std::shared_ptr<const Criteri>> Criteri::analitza(const QString& text)
{
    return Parser(text).parse();
}
