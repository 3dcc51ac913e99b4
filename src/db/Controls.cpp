#include "Controls.h"

#include "db/Connexio.h"
#include "db/Criteri.h"
#include "platform/Regional.h"

#include <QSqlQuery>
#include <QSqlRecord>

CampData::CampData(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask("00/00/0000;_");
}

bool CampData::buit() const
{
    return QString(text()).remove('/').trimmed().isEmpty();
}

QDate CampData::data() const
{
    return LlegeixData(text());
}

void CampData::setData(const QDate& d)
{
    setText(FormataData(d));
}

CampMemo::CampMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

DataCombo::DataCombo(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

Result<> DataCombo::carrega(Connexio& c, const QString& sql, int columnaLligada, int columnaLlista,
                            const QVariantList& valors)
{
    Result<Cursor> files = c.cursor(sql, valors);
    if (!files) return files.failure();
    const int columnes = files->fila().record().count();
    QList<QVariantList> llegides;
    for (;;) {
        const Result<bool> hiHa = files.value().seguent();
        if (!hiHa) return hiHa.failure();
        if (!*hiHa) break;
        QVariantList row;
        for (int i = 0; i < columnes; ++i)
            row << files->fila().value(i);
        llegides << row;
    }
    // The items change only once every row arrived: a failed read keeps the
    // list as it was.
    const QVariant keep = valor();
    lligada_ = columnaLligada;
    columnes_ = columnes;
    files_ = std::move(llegides);
    clear();
    for (const QVariantList& row : std::as_const(files_))
        addItem(row.value(columnaLlista).toString());
    setValor(keep);
    return {};
}

QVariant DataCombo::valor() const
{
    const int i = currentIndex();
    if (i < 0 || i >= files_.size() || itemText(i) != currentText()) return QVariant();
    return files_[i].value(lligada_);
}

QVariant DataCombo::valorColumna(int columna) const
{
    const int i = currentIndex();
    return i >= 0 && i < files_.size() ? files_[i].value(columna) : QVariant();
}

void DataCombo::setValor(const QVariant& v)
{
    for (int i = 0; i < files_.size(); ++i) {
        if (!v.isNull() && comparaValors(files_[i].value(lligada_), v) == 0) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
    setEditText(QString());
}

bool DataCombo::textCoincideix() const
{
    return findText(currentText(), Qt::MatchFixedString) >= 0;
}
