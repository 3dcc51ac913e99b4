/*
 * Converts between A1 references and row and column numbers, reading the letters as a base-26
 * number whose digits run from A = 1 to Z = 26.
 */
#include "XlsxCellRef.h"

namespace {

constexpr int kMaxRow = XlsxCellRef::kMaxRows;
constexpr int kMaxColumn = XlsxCellRef::kMaxColumns;

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

XlsxCellRef::XlsxCellRef(int row, int column)
    : m_row(row)
    , m_column(column)
{
}

XlsxCellRef::XlsxCellRef(const char* a1)
    : XlsxCellRef(QString::fromLatin1(a1))
{
}

XlsxCellRef::XlsxCellRef(const QString& a1)
{
    qsizetype i = 0;
    auto skipDollar = [&] {
        if (i < a1.size() && a1[i] == u'$') ++i;
    };
    skipDollar();
    int column = 0;
    // "AA" gives 1 * 26 + 1 = 27. Stopping once past the last column keeps a long run of letters
    // from overflowing.
    for (; i < a1.size() && isAsciiLetter(a1[i]) && column <= kMaxColumn; ++i)
        column = column * 26 + (a1[i].toUpper().unicode() - u'A' + 1);
    skipDollar();
    bool ok = false;
    const int row = a1.mid(i).toInt(&ok);
    // toInt() would also take a sign or spaces, so the first character must be a digit. Otherwise
    // both numbers stay 0, which isValid() refuses.
    if (ok && column > 0 && a1[i].isDigit()) {
        m_row = row;
        m_column = column;
    }
}

bool XlsxCellRef::isValid() const
{
    return m_row >= 1 && m_row <= kMaxRow && m_column >= 1 && m_column <= kMaxColumn;
}

QString XlsxCellRef::toA1() const
{
    return columnName(m_column) + QString::number(m_row);
}

QString XlsxCellRef::columnName(int column)
{
    QString name;
    // There is no zero digit, hence the - 1: 28 gives "B", then 27 / 26 = 1 gives "A", so "AB".
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}
