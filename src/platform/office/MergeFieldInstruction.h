#pragma once

#include <QString>
#include <QStringList>

namespace office {

// A field's instruction as Word keeps it, such as ` MERGEFIELD "Població" \* Upper `:
// the field's kind, the merge field's name and the switches that shape its text.
// Picture switches (\@ dates, \# numbers) are ignored: the data file holds the
// values already formatted.
class MergeFieldInstruction {
public:
    enum class Kind { MergeField, Next, Other };

    explicit MergeFieldInstruction(const QString& instruction);

    Kind kind() const { return m_kind; }
    QString fieldName() const { return m_fieldName; }
    // The value as the field shows it: case switch applied, \b and \f texts around it.
    QString format(const QString& value) const;

private:
    void readSwitches(const QStringList& tokens);

    Kind m_kind = Kind::Other;
    QString m_fieldName;
    QString m_case;
    QString m_before;
    QString m_after;
};

} // namespace office
