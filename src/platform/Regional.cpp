#include "Regional.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

namespace {

// Amounts show with their currency, which is no part of their number.
const QChar Euro(0x20AC);

// One section of a format: the digits' layout ("#,##0.00") with the literal
// text before and after it; a section of text alone has no layout.
struct Seccio {
    QString abans;
    QString disposicio;
    QString despres;
};

Seccio parteix(const QString& seccio)
{
    static const QRegularExpression disposicio(R"([#0][#0,]*(\.[#0]*)?)");
    const QRegularExpressionMatch m = disposicio.match(seccio);
    if (!m.hasMatch()) return {seccio, {}, {}};
    return {seccio.left(m.capturedStart()), m.captured(), seccio.mid(m.capturedEnd())};
}

int decimals(const QString& disposicio)
{
    const qsizetype punt = disposicio.indexOf('.');
    return punt < 0 ? 0 : int(disposicio.size() - punt - 1);
}

// The digits of the magnitude as the layout puts them: as many decimals as it
// shows, rounded by whoever holds the number, and the thousands grouped with a
// point when it has a comma.
QString xifres(const XifresNumero& magnitud, const QString& disposicio)
{
    if (disposicio.isEmpty()) return {};
    const QString digits = magnitud(decimals(disposicio));
    QString enter = digits.section('.', 0, 0);
    if (disposicio.contains(','))
        for (qsizetype i = enter.size() - 3; i > 0; i -= 3)
            enter.insert(i, '.');
    QString fraccio = digits.section('.', 1, 1);
    // A decimal written "#" shows only when it is no trailing zero.
    const QString patro = disposicio.section('.', 1, 1);
    while (fraccio.endsWith('0') && fraccio.size() <= patro.size() &&
           patro[fraccio.size() - 1] == '#')
        fraccio.chop(1);
    return fraccio.isEmpty() ? enter : enter + ',' + fraccio;
}

// The months as the Spanish regional settings name them; the locale's own
// data differs ("sept").
constexpr std::array<const char16_t*, 12> AbreviaturesMesos = {
    u"ene", u"feb", u"mar", u"abr", u"may", u"jun", u"jul", u"ago", u"sep", u"oct", u"nov", u"dic"};
constexpr std::array<const char16_t*, 12> NomsMesos = {
    u"enero", u"febrero", u"marzo",      u"abril",   u"mayo",      u"junio",
    u"julio", u"agosto",  u"septiembre", u"octubre", u"noviembre", u"diciembre"};

// One run of a date format's letter ("dd", "mmm") as the date shows it.
QString partData(const QDate& data, QChar lletra, qsizetype vegades)
{
    const auto xifres = [vegades](int n) {
        return vegades == 1 ? QString::number(n) : QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
    };
    switch (lletra.unicode()) {
    case 'd':
        return xifres(data.day());
    case 'm':
        if (vegades <= 2) return xifres(data.month());
        return QString::fromUtf16((vegades == 3 ? AbreviaturesMesos : NomsMesos)[data.month() - 1]);
    default:
        return vegades <= 2 ? xifres(data.year() % 100) : QString::number(data.year());
    }
}

// Whole digits, or groups of three after a first group of one to three: the
// only place a point stands in a typed number.
const QString XifresEnteres = QStringLiteral(R"((\d+|[1-9]\d{0,2}(\.\d{3})+))");

bool esZero(const QString& text)
{
    static const QRegularExpression significativa("[1-9]");
    return !text.contains(significativa);
}

} // namespace

std::optional<QString> NumeroTeclejat(const QString& text)
{
    // The decimals after the comma; a point anywhere else, after the comma
    // too ("12,345.67" is a number in the other notation), is no number.
    static const QRegularExpression form("^[-+]?(" + XifresEnteres + R"((,\d*)?|,\d+)$)");
    QString t = text.trimmed();
    if (t.endsWith(Euro)) t = t.chopped(1).trimmed();
    if (!form.match(t).hasMatch()) return std::nullopt;
    return t.remove('.').replace(',', '.');
}

std::optional<qint64> EnterTeclejat(const QString& text)
{
    static const QRegularExpression form("^-?" + XifresEnteres + '$');
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 n = QString(t).remove('.').toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> LlegeixNumero(const QString& text)
{
    const std::optional<QString> c = NumeroTeclejat(text);
    bool ok = false;
    const double v = c ? c->toDouble(&ok) : 0;
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString FormataNumero(double valor, const QString& format)
{
    return FormataXifres([valor](int d) { return QString::number(std::abs(valor), 'f', d); },
                         valor < 0, format);
}

QString FormataXifres(const XifresNumero& magnitud, bool negatiu, const QString& format)
{
    const QStringList seccions = format.split(';');
    const Seccio positiva = parteix(seccions[0]);
    const QString digits = xifres(magnitud, positiva.disposicio);
    // The zero section stands for what shows as zero, so that no amount
    // shows as "-0,00" or as "0,00" where a zero has its own text.
    if (esZero(digits) && seccions.size() > 2) {
        const Seccio zero = parteix(seccions[2]);
        const auto cap = [](int d) { return QString::number(0.0, 'f', d); };
        return zero.abans + xifres(cap, zero.disposicio) + zero.despres;
    }
    if (negatiu && !esZero(digits)) {
        if (seccions.size() == 1) return '-' + positiva.abans + digits + positiva.despres;
        const Seccio negativa = parteix(seccions[1]);
        return negativa.abans + xifres(magnitud, negativa.disposicio) + negativa.despres;
    }
    return positiva.abans + digits + positiva.despres;
}

QDate LlegeixData(const QString& text)
{
    return QDate::fromString(text.trimmed(), "dd/MM/yyyy");
}

QDateTime LlegeixDataHora(const QString& text)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, "dd/MM/yyyy HH:mm:ss");
    if (!dt.isValid()) dt = QDateTime::fromString(t, "dd/MM/yyyy HH:mm");
    if (!dt.isValid() && LlegeixData(t).isValid()) dt = QDateTime(LlegeixData(t), QTime(0, 0));
    return dt;
}

QString FormataData(const QDate& data)
{
    return data.isValid() ? data.toString("dd/MM/yyyy") : QString();
}

void LlegeixZonaHorariaUnCop()
{
    // ":/etc/localtime" is the C library's own default zone, named: read once.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}

QString FormataData(const QDate& data, QStringView format)
{
    if (!data.isValid()) return {};
    QString text;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        if (c == '\\' && i + 1 < format.size()) {
            text += format[i + 1];
            i += 2;
        } else if (c == 'd' || c == 'm' || c == 'y') {
            qsizetype n = 1;
            while (i + n < format.size() && format[i + n].toLower() == c)
                ++n;
            text += partData(data, c, n);
            i += n;
        } else {
            text += format[i++];
        }
    }
    return text;
}
