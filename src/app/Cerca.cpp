/*
 * Moves a row set to the next row whose field matches a typed text. CercaRegistre looks up the
 * field's class, builds a predicate from the text, by value for dates and numbers and by
 * characters otherwise, and lets the row set search with it. The starting row is remembered first,
 * so that a failed search can return to it. MissatgeCerca then words the outcome.
 */
#include "Cerca.h"

#include "db/Criteri.h"
#include "db/Dialecte.h"
#include "platform/Regional.h"

#include <QDateTime>
#include <optional>

namespace {

// The typed text as a value of the field's class; nullopt when it is none.
std::optional<QVariant> valorTeclejat(TipusCamp tipus, const QString& text)
{
    const QString t = text.trimmed();
    switch (tipus) {
    case TipusCamp::Data: {
        const QDate d = LlegeixData(t);
        return d.isValid() ? std::optional<QVariant>(d) : std::nullopt;
    }
    case TipusCamp::DataHora: {
        const QDateTime dt = LlegeixDataHora(t);
        return dt.isValid() ? std::optional<QVariant>(dt) : std::nullopt;
    }
    case TipusCamp::Import:
        return NumeroDeText(t, tipus);
    default: {
        const std::optional<double> n = LlegeixNumero(t);
        return n ? std::optional<QVariant>(*n) : std::nullopt;
    }
    }
}

RowSet::Predicat predicatNumeric(const QString& camp, TipusCamp tipus, const QString& text)
{
    const std::optional<QVariant> cercat = valorTeclejat(tipus, text);
    // Text that does not read as a value of the field's class matches no row, so the user is told
    // that nothing was found rather than shown an error.
    if (!cercat) return [](const RowSet::Registre&) { return false; };
    const QVariant valor = *cercat;
    // The predicate keeps its own copies of the field name and the value. A null never matches.
    // For a flag, typing 1 finds a stored -1, since both are true, and typing 0 finds the false
    // ones.
    return [=](const RowSet::Registre& r) {
        const QVariant v = r.valor(camp);
        if (v.isNull()) return false;
        // Flags are stored as 1 or -1: any non-zero number is true.
        if (tipus == TipusCamp::Flag) return ValorLogic(v) == (valor.toDouble() != 0);
        return comparaValors(v, valor) == 0;
    };
}

} // namespace

bool CampNumeric(TipusCamp tipus)
{
    return esNumero(tipus) || tipus == TipusCamp::Data || tipus == TipusCamp::DataHora;
}

ResultatCerca CercaRegistre(RowSet& rs, const QString& camp, const QString& text,
                            RowSet::Coincidencia mode, PasCerca pas)
{
    if (text.isEmpty()) return ResultatCerca::SenseText;
    const int i = rs.indexCamp(camp);
    // A field the row set does not have is treated as text.
    const TipusCamp tipus = i >= 0 ? rs.camp(i).tipus : TipusCamp::Text;
    const bool numeric = CampNumeric(tipus);
    // Refused before the row set is moved, so it stays on its row.
    if (numeric && mode != RowSet::Coincidencia::Igual) return ResultatCerca::NomesTotElCamp;
    const RowSet::Predicat p =
        numeric ? predicatNumeric(camp, tipus, text) : RowSet::coincideix(camp, text, mode);
    // Must be taken before moveFirst or moveLast changes the position.
    const int abans = rs.posicio();
    const bool desDelExtrem = pas == PasCerca::Primer || pas == PasCerca::Darrer;
    const bool endavant = pas == PasCerca::Primer || pas == PasCerca::Seguent;
    if (pas == PasCerca::Primer)
        rs.moveFirst();
    else if (pas == PasCerca::Darrer)
        rs.moveLast();
    // The last argument is true only for Seguent and Anterior, which go on from the current row;
    // Primer and Darrer start at an end, whose own row may be the match.
    if (rs.cerca(p, endavant, !desDelExtrem)) return ResultatCerca::Trobat;
    rs.setPosicio(abans);
    // A failed search from an end means no row matches at all; a failed step means only that none
    // is left in that direction.
    return desDelExtrem ? ResultatCerca::SenseCoincidencia : ResultatCerca::SenseMes;
}

QString MissatgeCerca(ResultatCerca r)
{
    switch (r) {
    case ResultatCerca::SenseCoincidencia:
        return "No se encontró ninguna coincidencia";
    case ResultatCerca::SenseMes:
        return "Ya no hay más registros";
    case ResultatCerca::NomesTotElCamp:
        return "En campos numéricos sólo puede seleccionar la opción 'TODO EL CAMPO'";
    // A match, or no text typed, needs no message.
    default:
        return {};
    }
}
