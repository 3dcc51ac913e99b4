/*
 * Checks what the boxes of a code-table screen hold and moves it into the row set according to the
 * type of each column. `comprovaText` only judges the text, or fills in an automatic number,
 * whereas `escriuMascara` and `marcaModificat` write to the row set themselves. `clauLliure` reads
 * the table to see whether a key is taken. None of them saves the row, so the caller must stop at
 * the first failure and do the save afterwards.
 */
#include "GravacioPantalla.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Numeros.h"
#include "masters/DefinicioPantalla.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QString CampObligatori = QStringLiteral("Campo obligatorio vacío");

// The kind of ValorIncorrecte each numeric rule checks with.
std::optional<int> tipusNumero(const QString& regla)
{
    if (regla == "2" || regla == "5") return EnterPositiu;
    if (regla == "3") return Percentatge;
    if (regla == "4") return Qualsevol;
    // Rules "0" and "1", like an unknown rule, ask for no numeric check.
    return std::nullopt;
}

QDate llegeixData(const QString& text)
{
    // The pattern insists on two digits, two digits and four, so "1/2/2024" is refused before
    // `LlegeixData` sees it. An invalid date is the answer for anything refused.
    static const QRegularExpression forma(R"(^\d\d/\d\d/\d{4}$)");
    return forma.match(text).hasMatch() ? LlegeixData(text) : QDate();
}

QTime llegeixHora(const QString& text)
{
    static const QRegularExpression forma(R"(^\d\d:\d\d$)");
    return forma.match(text).hasMatch() ? QTime::fromString(text, "HH:mm") : QTime();
}

// What a masked box's text stands for in a column of the class; nullopt when
// it is neither a date nor a time, or a time for a date column.
std::optional<QVariant> valorMascara(const QString& text, TipusCamp tipus)
{
    const QString t = text.trimmed();
    const QDate dia = llegeixData(t);
    const QTime hora = llegeixHora(t);
    if (!dia.isValid() && !hora.isValid()) return std::nullopt;
    // A text column keeps the characters as typed; the parsing above has only proved that they
    // form a date or a time.
    if (esText(tipus)) return QVariant(t);
    if (dia.isValid())
        return tipus == TipusCamp::DataHora ? QVariant(QDateTime(dia, QTime(0, 0))) : QVariant(dia);
    // For example, "08:30" in a date-time column is stored as 1899-12-30 08:30.
    if (tipus == TipusCamp::DataHora)
        return QVariant(QDateTime(QDate(1899, 12, 30), hora)); // a time alone, on day zero
    return std::nullopt;
}

} // namespace

Result<> GravacioPantalla::comprovaText(QString& text, const QString& regla, const QString& camp)
{
    const bool blank = text.trimmed().isEmpty();
    if (regla == "1" && blank) return Failure(CampObligatori);
    // A blank box is dealt with before the numeric check because blank is how the user asks for a
    // number. The number drawn is returned without passing through that check.
    if (regla == "5" && blank) {
        const Result<qint64> n = numeroAutomatic(camp);
        if (!n)
            return Failure("No se pudo calcular el número de " + camp + "\r\n" +
                           n.failure().message());
        text = QString::number(*n);
        return {};
    }
    const std::optional<int> tipus = tipusNumero(regla);
    if (tipus && !NumeroDelTipus(text.trimmed(), *tipus)) return Failure(MissatgeValorIncorrecte);
    return {};
}

Result<qint64> GravacioPantalla::numeroAutomatic(const QString& camp)
{
    // Without a base table there is no maximum to read. The failure carries no text of its own;
    // `comprovaText` puts its sentence in front.
    if (rs_.taulaBase().isEmpty()) return Failure(QString());
    const Dialecte& sql = c_.dialecte();
    const Result<std::optional<QVariant>> fila =
        c_.cerca("SELECT MAX(" + sql.NomCampSQL(camp) + ") AS Maxim FROM " +
                 sql.NomCampSQL(rs_.taulaBase()));
    if (!fila) return fila.failure();
    if (!*fila || (*fila)->isNull()) return qint64(1);
    bool ok = false;
    // The maximum is read through its text, so a column that keeps numbers as text works too.
    // Rounding down comes before adding one: 41 gives 42 and 12.7 gives 13. A maximum that is not
    // a number is refused.
    const double maxim = (*fila)->toString().toDouble(&ok);
    if (!ok) return Failure(MissatgeValorIncorrecte);
    return qint64(std::floor(maxim)) + 1;
}

Result<> GravacioPantalla::escriuMascara(const QString& text, int regla, const QString& camp)
{
    const int i = rs_.indexCamp(camp);
    if (i < 0) return Failure("El campo " + camp + " no existe");
    // A mask with nothing typed still holds its separators, so "  /  /    " must lose them before
    // it can count as empty.
    const bool buida = QString(text).remove('/').remove(':').trimmed().isEmpty();
    if (buida && regla > 0) return Failure(CampObligatori);
    // An empty mask gives a Null variant inside a filled optional, which keeps it apart from the
    // nullopt that means an unreadable text.
    const std::optional<QVariant> v = buida ? QVariant() : valorMascara(text, rs_.camp(i).tipus);
    if (!v) return Failure("Fecha inválida");
    if (!rs_.setValor(i, *v)) return rs_.failure();
    return {};
}

std::optional<QVariant> GravacioPantalla::valorDeColumna(const QString& camp,
                                                         const QVariant& valor) const
{
    const int i = rs_.indexCamp(camp);
    // Values that are not text, and columns the row set does not know, pass through unconverted.
    if (valor.typeId() != QMetaType::QString || i < 0) return valor;
    const TipusCamp tipus = rs_.camp(i).tipus;
    const QString text = valor.toString();
    if (esText(tipus)) return valor;
    if (tipus == TipusCamp::Data || tipus == TipusCamp::DataHora) {
        const QDate dia = llegeixData(text.trimmed());
        return dia.isValid() ? std::optional<QVariant>(dia) : std::nullopt;
    }
    return NumeroDeText(text, tipus);
}

Result<> GravacioPantalla::clauLliure(const QString& font, const QList<ValorClau>& claus)
{
    // Conditions and values grow together, one of each per key column, so every placeholder meets
    // its own value. At least one key column is needed, because the Where is added regardless.
    QStringList condicions;
    QVariantList valors;
    for (const ValorClau& clau : claus) {
        const std::optional<QVariant> v = valorDeColumna(clau.nom, clau.valor);
        if (!v) return Failure(MissatgeValorIncorrecte);
        condicions << c_.dialecte().NomCampSQL(clau.nom) + " = ?";
        valors << *v;
    }
    const Result<std::optional<QVariant>> fila =
        c_.cerca(SenseCondicions(font) + " Where " + condicions.join(" And "), valors);
    if (!fila) return fila.failure();
    if (*fila) return Failure("Clave primaria duplicada");
    return {};
}

Result<> GravacioPantalla::marcaModificat()
{
    for (int i = 0; i < rs_.nombreCamps(); ++i) {
        // The comparison is case-sensitive, and a row set without the column counts as success.
        if (rs_.camp(i).nom == QLatin1String("Modificado")) {
            if (!rs_.setValor(i, 1)) return rs_.failure();
            return {};
        }
    }
    return {};
}

QString TextMascara(const QVariant& valor, int tipus)
{
    if (!valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty()) return {};
    if (tipus == MascaraData) {
        if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
            return FormataData(valor.toDate());
        // The first ten characters are tried as an ISO date, so "2024-03-05T10:00:00" shows
        // 2024-03-05 in the screen's form; other texts go to `LlegeixData`.
        const QDate iso = QDate::fromString(valor.toString().left(10), Qt::ISODate);
        return FormataData(iso.isValid() ? iso : LlegeixData(valor.toString()));
    }
    QTime hora = valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().time() : QTime();
    // The second form is tried only when the first fails: "8:30:15" does not fit "H:mm" but fits
    // "H:mm:ss", and shows as "08:30". A text that fits neither is shown as it stands.
    for (const char* forma : {"H:mm", "H:mm:ss"})
        if (!hora.isValid())
            hora = QTime::fromString(valor.toString().trimmed(), QLatin1String(forma));
    return hora.isValid() ? hora.toString("HH:mm") : valor.toString();
}
