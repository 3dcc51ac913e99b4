/*
 * Takes a bordereau header from typed text to its stored row, and deletes it together with its
 * lines. ComprovaBorder turns the entry into checked values or a failure, and DesaBorder writes
 * those values into a row set already adding or modifying, then saves it with its history. A new
 * row needs a number from NumeroBorderNou first; the shorter DesaBorder fetches it itself.
 * Deletion demands an open header, tested on the row set and again on the stored row.
 */
#include "CapcaBorder.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Comptadors.h"
#include "foundation/Historic.h"
#include "foundation/Numeros.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "masters/Mestres.h"
#include "platform/Regional.h"

#include <limits>

namespace {

// The leading number of a text as the code's period is read: blanks skipped,
// then a sign and digits; 0 when the text does not start with a number.
qint64 numeroInicial(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    const bool negatiu = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    qint64 n = 0;
    // Stopping once n reaches 1000 keeps a long run of digits from overflowing: "123456" gives
    // 1234, still far outside the periods accepted.
    for (; i < t.size() && t[i].isDigit() && n < 1000; ++i)
        n = n * 10 + t[i].digitValue();
    return negatiu ? -n : n;
}

// The short name of the company of that code and kind; nullopt when there is
// none, the engine's failure when the companies cannot be read.
Result<std::optional<QString>> nomCompanyia(Connexio& c, const QString& codi,
                                            const QString& tipus)
{
    const Result<std::optional<QVariant>> nom =
        c.cerca("Select Nombreu From Companyies Where CodiCompanyia = ? And TipusCia = ?",
                {codi, tipus});
    if (!nom) return nom.failure();
    if (!*nom) return std::optional<QString>();
    return std::optional<QString>((*nom)->toString());
}

// The one rule for both tests of a header's state: Modificable 1 with Finalitzat 0 is open, and
// any other pair is closed.
bool obert(bool modificable, bool finalitzat)
{
    return modificable && !finalitzat;
}

// The lines go with their bordereau, once it is known to be still open.
Result<> esborraLinies(Connexio& c, const QVariant& idBorder)
{
    // The state is read from the table again because the caller's row set may be older. A header
    // no longer there does not stop the delete of its lines.
    const Result<std::optional<QSqlRecord>> border =
        c.primera("Select Modificable, Finalitzat From Borders Where idBorder = ?", {idBorder});
    if (!border) return border.failure();
    if (*border && !obert(ValorLogic((*border)->value(0)), ValorLogic((*border)->value(1))))
        return Failure(MissatgeBorderNoModificable);
    return c.escriu("Delete From BordersMoviments Where idBorder = ?", {idBorder});
}

Result<bool> existeixRam(Connexio& c, const QString& codi)
{
    const Result<std::optional<QVariant>> ram =
        c.cerca("Select CodiRam From Rams Where CodiRam = ?", {codi});
    if (!ram) return ram.failure();
    return ram->has_value();
}

std::optional<int> clausulaPagament(const QString& text)
{
    const std::optional<double> n = NumeroDelTipus(text.trimmed(), EnterPositiu);
    // The upper bound is tested before the cast, since converting a double that does not fit an
    // int is undefined behaviour.
    if (!n || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return int(*n);
}

} // namespace

EntradaBorder NouBorder(const QDate& avui)
{
    EntradaBorder e;
    e.TipusBorder = "P";
    e.Tipus = "FQS";
    e.ClausulaPagament = "0";
    // Only the year and slash are prefilled, as in "2024/"; at five characters this does not pass
    // CodiBorderoCorrecte until a period is added.
    e.CodiBordero = QString::number(avui.year()) + '/';
    return e;
}

bool CodiBorderoCorrecte(const QString& codi)
{
    // Six characters after trimming guarantee that index 4 exists in the untrimmed text. The slash
    // must be the fifth character as typed, so "2024/03" gives period 3 and passes, while
    // "2024/13" is refused.
    if (codi.trimmed().size() < 6 || codi[4] != '/') return false;
    const qint64 periode = numeroInicial(codi.mid(5));
    return periode >= 1 && periode <= 12;
}

// The table reads come first and an engine failure returns at once. Wrong entries are instead
// gathered, so that one failure reports them together, each tied to its field.
Result<ValorsBorder> ComprovaBorder(Connexio& c, const EntradaBorder& e)
{
    ValorsBorder v;
    v.CodiCedent = e.CodiCedent;
    v.CodiDovrel = e.CodiDovrel;
    v.CodiBordero = e.CodiBordero;
    v.TipusBorder = e.TipusBorder;
    v.Tipus = e.Tipus;
    v.CodiRam = e.CodiRam;
    v.Referencia = e.Referencia;
    // A table that cannot be read stops the checks with the engine's word:
    // it must not be taken for a code that does not exist.
    const Result<std::optional<QString>> nomCedent = nomCompanyia(c, e.CodiCedent, "C");
    if (!nomCedent) return nomCedent.failure();
    v.senseProductor = e.CodiDovrel.trimmed().isEmpty();
    const Result<std::optional<QString>> nomDovrel =
        v.senseProductor ? std::optional<QString>(" ") : nomCompanyia(c, e.CodiDovrel, "D");
    if (!nomDovrel) return nomDovrel.failure();
    const Result<bool> ram = existeixRam(c, e.CodiRam);
    if (!ram) return ram.failure();
    Refusals errors;
    if (!*nomCedent) errors.add("Código de compañía cedente incorrecto", "CodiCedent");
    if (!*nomDovrel) errors.add("Código de compañía dovrel incorrecto", "CodiDovrel");
    v.DataBorder = LlegeixData(e.DataBorder);
    if (!v.DataBorder.isValid()) errors.add("Fecha de bordereau incorrecta", "DataBorder");
    if (!CodiBorderoCorrecte(e.CodiBordero)) errors.add("Bordereau incorrecto", "CodiBordero");
    if (!*ram) errors.add("Código de ramo incorrecto", "CodiRam");
    if (const auto clausula = clausulaPagament(e.ClausulaPagament))
        v.ClausulaPagament = *clausula;
    else
        errors.add("Cláusula de pago incorrecta", "ClausulaPagament");
    if (!errors.isEmpty()) return errors.failure();
    // Both names are present here, because a missing one has added a refusal and returned above.
    v.NomCedent = **nomCedent;
    v.NomDovrel = **nomDovrel;
    return v;
}

namespace {

// What was typed and checked, into the header row being added or modified;
// the row set's refusal of a value.
Result<> escriuBorder(RowSet& rs, const ValorsBorder& v, qint64 idBorderNou)
{
    const bool nou = rs.mode() == RowSet::Mode::Afegint;
    QList<QPair<QString, QVariant>> valors;
    // Number, state and these two Null fields are set only on a row being added. Modifying a
    // header leaves them as stored and ignores idBorderNou.
    if (nou)
        valors = {{"idBorder", idBorderNou},
                  {"Modificable", 1},
                  {"Finalitzat", 0},
                  {"DataReclamacio", QVariant()},
                  {"Traspassat", QVariant()}};
    // Without this code, an added row gets an empty string and a modified one a single blank,
    // whatever blanks were typed.
    const QString codiDovrel = v.senseProductor ? (nou ? QString() : QString(" ")) : v.CodiDovrel;
    valors += {{"CodiCedent", v.CodiCedent},
               {"NomCedent", v.NomCedent},
               {"CodiDovrel", codiDovrel},
               {"NomDovrel", v.NomDovrel},
               {"CodiBordero", v.CodiBordero},
               {"DataBorder", v.DataBorder},
               {"TipusBorder", v.TipusBorder},
               {"Tipus", v.Tipus},
               {"CodiRam", v.CodiRam},
               {"Referencia", v.Referencia},
               {"ClausulaPagament", v.ClausulaPagament}};
    return rs.setValors(valors);
}

} // namespace

Result<Numeracio> NumeroBorderNou(Sessio& s, const RowSet& rs)
{
    // A row being modified keeps its number, so no counter value is taken and the default result
    // is returned.
    if (rs.mode() != RowSet::Mode::Afegint) return Numeracio{};
    return SeguentComptador(s.connexio(), comptadors::idBorder);
}

Result<> DesaBorder(Sessio& s, RowSet& rs, const ValorsBorder& v, qint64 idBorderNou)
{
    // A value the row set refuses returns before the save, and the pending edit is not cancelled
    // here.
    if (Result<> escrit = escriuBorder(rs, v, idBorderNou); !escrit) return escrit;
    return GravaAmbHistoric(s, rs, "Borders", false);
}

Result<> DesaBorder(Sessio& s, RowSet& rs, const ValorsBorder& v)
{
    // The counter `idBorder` never starts again, so it has nothing to tell.
    const Result<Numeracio> id = NumeroBorderNou(s, rs);
    if (!id) return id.failure();
    return DesaBorder(s, rs, v, id->numero);
}

bool BorderModificable(const RowSet& rs)
{
    return ValorLogic(rs.valor("Modificable"));
}

bool BorderFinalitzat(const RowSet& rs)
{
    return ValorLogic(rs.valor("Finalitzat"));
}

Result<bool> EsborraBorder(Sessio& s, RowSet& rs, const Asks& pregunta)
{
    // False means that nothing was deleted and there is no error to tell: either no row was
    // current or the user declined.
    if (!rs.teFila()) return false;
    // Tested before the question, so the user is not asked to confirm a deletion that would be
    // refused.
    if (!obert(BorderModificable(rs), BorderFinalitzat(rs)))
        return Failure(MissatgeBorderNoModificable);
    if (!pregunta(Question(PreguntaEsborrar, Question::Icon::Error, true))) return false;
    Connexio& c = rs.connexio();
    // Run after the user has answered, this repeats the open check on the stored row, which may
    // have changed while the question waited.
    const auto linies = [&c](const QVariant& id) { return esborraLinies(c, id); };
    if (const Result<> esborrat = EsborraNoUsat(s, rs, "Borders", "idBorder", {}, linies);
        !esborrat)
        return esborrat.failure();
    // When the deletion leaves no current row, the last one is taken, if there is any.
    if (!rs.teFila()) rs.moveLast();
    return true;
}
