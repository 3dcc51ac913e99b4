#include "Regional.h"

#include <QRegularExpression>
#include <cmath>

std::optional<double> LlegeixNumero(const QString& text)
{
    static const QRegularExpression form(R"(^[-+]?(\d+(,\d*)?|,\d+)$)");
    QString t = text.trimmed();
    t.remove('.');
    if (!form.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = t.replace(',', '.').toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString FormataNumero(double valor, const QString& format)
{
    const QString number = format.section(' ', 0, 0);
    const qsizetype point = number.indexOf('.');
    const int decimals = point < 0 ? 0 : int(number.size() - point - 1);
    const bool grouped = number.contains(',');
    QString digits = QString::number(std::abs(valor), 'f', decimals);
    QString whole = digits.section('.', 0, 0);
    const QString fraction = digits.section('.', 1, 1);
    if (grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, '.');
    QString out = whole + (decimals > 0 ? ',' + fraction : QString());
    const bool negative = valor < 0 && out.contains(QRegularExpression("[1-9]"));
    if (negative) out.prepend('-');
    const QString suffix = format.section(' ', 1);
    return suffix.isEmpty() ? out : out + ' ' + suffix;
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
