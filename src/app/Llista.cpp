/*
 * Turns a stored list definition into the SQL that fills the list, and ties the opener's key
 * fields to its columns. Reading starts from a blank object, keeps the from-part of the stored
 * statement, then adds the columns in NumCamp order. The queries are put together from those
 * pieces, and key values are fetched by the column indexes noted while reading, so the rows passed
 * in must have their fields in this list's column order.
 */
#include "Llista.h"

#include "app/DefinicionsLlistes.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

QString textValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString("yyyy-MM-dd");
    case QMetaType::QDateTime:
        return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as 0.3.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

} // namespace

QString NomClauColumna(const QString& expressio)
{
    QString nom = expressio.trimmed();
    const qsizetype dot = nom.indexOf('.');
    if (dot >= 0) nom = nom.mid(dot + 1);
    // Clients.`Codi` and [Codi] both end up as [Codi].
    for (const QChar quote : {QChar('`'), QChar('['), QChar(']'), QChar('"')})
        nom.remove(quote);
    return '[' + nom + ']';
}

QString PartFrom(const QString& sql)
{
    static const QRegularExpression from(R"(\bFrom\b)", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(sql);
    if (!m.hasMatch()) return {};
    // Starts one character before the word, because consulta puts nothing between the select list
    // and this part.
    QString part = sql.mid(std::max<qsizetype>(m.capturedStart() - 1, 0));
    while (!part.isEmpty() && (part.back().isSpace() || part.back() == ';'))
        part.chop(1);
    return part;
}

QString ClausulaClau(const ValorsClau& valors, const Dialecte& d)
{
    QStringList parts;
    for (const auto& [camp, valor] : valors)
        parts << d.NomCampSQL(camp) + " = '" + DoblaCometes(textValor(valor)) + '\'';
    return parts.join(" And ");
}

Result<> Llista::llegeix(Connexio& c, const QString& nomLlista, const QStringList& claus)
{
    *this = Llista();
    const Result<std::optional<QString>> sentencia = DefinicionsLlistes(c).sentencia(nomLlista);
    if (!sentencia) return sentencia.failure();
    if (!*sentencia) return Failure(SenseLlista);
    const QString& sql = **sentencia;
    // The columns replace the stored select list, so this word has to be carried over apart.
    distinct_ = sql.contains("Distinct", Qt::CaseInsensitive);
    from_ = PartFrom(sql);
    // columnaClau_ has four slots, indexed alongside claus_.
    claus_ = claus.mid(0, 4);

    // The captions are read as the columns come: the rows are fetched whole.
    return c.recorre("SELECT NomCamp, Titol, Tamany, OrdreInicial FROM Llistes WHERE Llista = ? "
                     "ORDER BY NumCamp",
                     {nomLlista}, [&](const QSqlQuery& cols) { afegeixColumna(c, cols); });
}

void Llista::afegeixColumna(Connexio& c, const QSqlQuery& cols)
{
    // An eleventh row is dropped before its OrdreInicial is looked at, so ordre_ stays within the
    // kept columns.
    if (columnes_.size() == MaxColumnes) {
        massaColumnes_ = true;
        return;
    }
    const int i = int(columnes_.size());
    // With several marked, the last one wins; with none, the first column sorts.
    if (ValorLogic(cols.value(3))) ordre_ = i;
    const QVariant titol = cols.value(1);
    columnes_.append({cols.value(0).toString(),
                      titol.isNull() ? QString() : TraduccioCamp(c, titol.toString()),
                      cols.value(2).toInt()});
    const QString nom = NomClauColumna(columnes_.last().expressio);
    // When two columns reduce to the same name, the later one takes the key.
    for (int k = 0; k < claus_.size(); ++k)
        if (!claus_[k].isEmpty() && nom.compare('[' + claus_[k] + ']', Qt::CaseInsensitive) == 0)
            columnaClau_[k] = i;
}

QString Llista::consulta(const QString& filtre) const
{
    QStringList exprs;
    for (const ColumnaLlista& col : columnes_)
        exprs << col.expressio;
    // The filter is joined as it comes, so it must bring its own leading blank.
    return (distinct_ ? "Select Distinct " : "Select ") + exprs.join(',') + from_ + filtre;
}

QString Llista::consultaOrdenada(const QString& filtre, bool invers) const
{
    return consulta(filtre) + " Order By " + QString::number(ordre_ + 1) + (invers ? " Desc" : "");
}

int Llista::seguentOrdre(const RowSet& files) const
{
    const int n = int(columnes_.size());
    // With four columns and ordre_ at 2 this tries 3, 0 and 1.
    for (int step = 1; step < n; ++step) {
        const int j = (ordre_ + step) % n;
        if (j < files.nombreCamps() && files.camp(j).tipus != TipusCamp::Memo) return j;
    }
    return ordre_;
}

ValorsClau Llista::valorsClau(const RowSet& files) const
{
    if (!files.teFila() || columnaClau_[0] < 0) return {};
    ValorsClau out;
    // Later keys without a column are left out of the result.
    for (int k = 0; k < 4; ++k)
        if (columnaClau_[k] >= 0) out.append({claus_[k], files.valor(columnaClau_[k])});
    return out;
}
