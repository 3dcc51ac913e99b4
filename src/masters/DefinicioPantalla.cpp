/*
 * Reads a screen's definition from the database into a DefinicioPantalla and refuses one that is
 * incomplete. llegeix() reads the screen's own row first, then its field rows, and for a grid
 * field also the query and columns of the screen that the grid shows. The first problem stops the
 * reading: falla() stores a message with the screen and the row, and the caller gets nullopt. The
 * list helpers at the end split the items that a drop-down's `Origen` holds.
 */
#include "DefinicioPantalla.h"

#include "db/Connexio.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <array>

namespace {

// In the order of TipusControl: 21 labels, 21 text boxes, and so on to a single grid. A new kind
// needs its number here, or its capacity would be 0 and its first row refused.
constexpr std::array<int, NombreTipusControl> Capacitats{21, 21, 10, 20, 10, 20, 5, 1};

// The columns of a field row, in the order they are selected.
enum ColFila { cNumLinia, cTipusCamp, cY1, cX1, cAlt, cAmple, cNomCamp, cOrigen, cObligatori };

// Indexed by ColFila, so it must keep the order of that enum and of the SELECT in llegeixCamps.
const char* const NomsColumna[] = {"NumLinia", "TipusCamp", "Y1",     "X1",        "Alt",
                                   "Ample",    "NomCamp",   "Origen", "Obligatori"};

// The columns each kind reads besides TipusCamp, Y1 and X1.
QList<ColFila> columnesLlegides(TipusControl t)
{
    using T = TipusControl;
    // A column listed here is required: a null in it refuses the screen. A check box lists no size
    // because ControlsPantalla::situa gives it a fixed one.
    switch (t) {
    case T::Etiqueta:
        return {cAlt, cAmple, cNomCamp};
    case T::Text:
        return {cAlt, cAmple, cNomCamp, cOrigen, cObligatori};
    case T::Check:
        return {cNomCamp};
    case T::Llista:
        return {cAmple, cNomCamp, cOrigen};
    case T::DataCombo:
        return {cAmple, cNomCamp, cOrigen, cObligatori};
    case T::Mascara:
        return {cAlt, cAmple, cNomCamp, cOrigen, cObligatori};
    case T::Memo:
        return {cAlt, cAmple, cNomCamp, cOrigen, cObligatori};
    case T::Graella:
        return {cAlt, cAmple, cNomCamp, cOrigen, cObligatori};
    }
    return {};
}

// For the other kinds `Origen` is not a number: a drop-down keeps its items there, a look-up its
// source and a grid the code of its detail screen.
bool origenNumeric(TipusControl t)
{
    return t == TipusControl::Text || t == TipusControl::Memo || t == TipusControl::Mascara;
}

// Goes through text so that number and text columns read alike, and rounds: " 12.6 " gives 13.
// Null, empty and non-numeric values give nullopt.
std::optional<int> numero(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double x = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<int>(qRound(x)) : std::nullopt;
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Items are separated by CR LF; the template's rows, written on this system,
// separate them by a line feed alone.
QStringList separaItems(const QString& text)
{
    // Static, so that the expression is built once and reused.
    static const QRegularExpression separador("\r?\n");
    return text.split(separador);
}

QString motiuNumero(const char* columna)
{
    return QString("%1 está vacío o no es un número").arg(QLatin1String(columna));
}

} // namespace

int Capacitat(TipusControl tipus)
{
    return Capacitats[std::size_t(tipus)];
}

// Labels are left out on purpose: one may carry the same NomCamp as its box, and controlClau would
// then return the label if it came later.
bool CampPantalla::esClau() const
{
    return tipus == TipusControl::Text || tipus == TipusControl::Llista ||
           tipus == TipusControl::DataCombo || tipus == TipusControl::Mascara;
}

// A k out of range reads as an empty name and gives nullptr. There is no early exit, so a later
// row replaces an earlier one. The pointer goes into `camps` and is valid while that list is left
// unchanged.
const CampPantalla* DefinicioPantalla::controlClau(int k) const
{
    const QString nom = NomClau.value(k);
    if (nom.isEmpty()) return nullptr;
    const CampPantalla* found = nullptr;
    for (const CampPantalla& c : camps)
        if (c.esClau() && c.NomCamp == nom) found = &c;
    return found;
}

QList<const CampPantalla*> DefinicioPantalla::controls(TipusControl tipus) const
{
    QList<const CampPantalla*> out;
    for (const CampPantalla& c : camps)
        if (c.tipus == tipus) out << &c;
    return out;
}

std::optional<DefinicioPantalla> LectorDefinicions::llegeix(const QString& codi)
{
    DefinicioPantalla d;
    // The order matters: llegeixCamps queries with the CodiPantalla that llegeixPantalla stores in
    // `d`.
    if (!llegeixPantalla(codi, d) || !llegeixCamps(d)) return std::nullopt;
    return d;
}

// Returns false in all cases, so that a reader can store the message and give up in one statement.
// A later success does not clear the message, so error() has meaning only after llegeix() gives
// nullopt.
bool LectorDefinicions::falla(const QString& codi, const QString& motiu, int linia)
{
    error_ = ErrorDefinicio(codi, motiu, linia);
    return false;
}

bool LectorDefinicions::llegeixPantalla(const QString& codi, DefinicioPantalla& d)
{
    const Result<std::optional<QSqlRecord>> fila =
        c_.primera("SELECT TitolPantalla, Alt, Ample, InstruccioSQL, PosicioPermisos, "
                   "NomCamp1ClauPrimaria, NomCamp2ClauPrimaria, NomCamp3ClauPrimaria "
                   "FROM TaulesAuxiliarsDefinicioPantalles WHERE CodiPantalla = ?",
                   {codi});
    if (!fila) return falla(codi, fila.failure().message());
    // Two levels: a failed Result is a query that could not run, an empty optional is a code
    // without a row.
    if (!*fila) return falla(codi, "no está definida");
    const QSqlRecord& q = **fila;
    d.CodiPantalla = codi;
    d.TitolPantalla = text(q.value(0));
    d.InstruccioSQL = text(q.value(3));
    // Adds three names even when some are null, so that NomClau[0] exists for the check below.
    for (int k = 5; k < 8; ++k)
        d.NomClau << text(q.value(k)).trimmed();
    const auto alt = numero(q.value(1));
    const auto ample = numero(q.value(2));
    const auto permisos = numero(q.value(4));
    // Names one column at a time: Alt if it is the bad one, even when both are, otherwise Ample.
    if (!alt || !ample) return falla(codi, motiuNumero(alt ? "Ample" : "Alt"));
    if (!permisos || *permisos < 1 || *permisos > 13)
        return falla(codi, "PosicioPermisos ha de estar entre 1 y 13");
    if (d.NomClau[0].isEmpty() || d.InstruccioSQL.trimmed().isEmpty())
        return falla(codi, "faltan la consulta o la primera clave");
    d.Alt = *alt;
    d.Ample = *ample;
    d.PosicioPermisos = *permisos;
    return true;
}

bool LectorDefinicions::llegeixCamps(DefinicioPantalla& d)
{
    // A grid's screen is read as its field comes: the rows are fetched whole.
    Result<Cursor> files = c_.cursor("SELECT NumLinia, TipusCamp, Y1, X1, Alt, Ample, NomCamp, "
                                     "Origen, Obligatori FROM TaulesAuxiliarsDefinicioCamps "
                                     "WHERE CodiPantalla = ? ORDER BY NumLinia",
                                     {d.CodiPantalla});
    if (!files) return falla(d.CodiPantalla, files.failure().message());
    std::array<int, NombreTipusControl> usats{};
    for (Result<bool> hiHa = files.value().seguent();; hiHa = files.value().seguent()) {
        if (!hiHa) return falla(d.CodiPantalla, hiHa.failure().message());
        if (!*hiHa) return true;
        const QSqlQuery& q = files->fila();
        // A NumLinia that is not a number becomes 0, and ErrorDefinicio then leaves the line out
        // of the message.
        const int linia = numero(q.value(cNumLinia)).value_or(0);
        const auto tipus = numero(q.value(cTipusCamp));
        if (!tipus) return falla(d.CodiPantalla, motiuNumero("TipusCamp"), linia);
        if (*tipus < 0 || *tipus >= NombreTipusControl) continue; // any other kind creates nothing
        CampPantalla c;
        c.NumLinia = linia;
        c.tipus = TipusControl(*tipus);
        for (ColFila col : QList<ColFila>{cY1, cX1} + columnesLlegides(c.tipus)) {
            // Position, size and Obligatori must be numbers, NomCamp never, and `Origen` depends
            // on the kind: "abc" refuses a text box but is a valid item of a drop-down.
            const bool numerica = col != cNomCamp && (col != cOrigen || origenNumeric(c.tipus));
            if (q.value(col).isNull() || (numerica && !numero(q.value(col))))
                return falla(d.CodiPantalla, motiuNumero(NomsColumna[col]), linia);
        }
        // value() cannot fail here, since the loop above has checked X1 and Y1. Width and height
        // fall back to 0 for the kinds that do not require them.
        c.posicio = QRect(numero(q.value(cX1)).value(), numero(q.value(cY1)).value(),
                          numero(q.value(cAmple)).value_or(0), numero(q.value(cAlt)).value_or(0));
        c.NomCamp = text(q.value(cNomCamp));
        c.Origen = text(q.value(cOrigen));
        c.Obligatori = numero(q.value(cObligatori)).value_or(0);
        int& n = usats[std::size_t(*tipus)];
        // Tested before the index is taken: the 21st text box gets index 20 and the 22nd refuses
        // the screen.
        if (n == Capacitat(c.tipus))
            return falla(d.CodiPantalla,
                         QString("no caben más de %1 controles de este tipo").arg(n), linia);
        c.index = n++;
        if (c.tipus == TipusControl::Graella && !llegeixGraella(c, d)) return false;
        d.camps << c;
    }
}

bool LectorDefinicions::llegeixGraella(const CampPantalla& camp, DefinicioPantalla& d)
{
    GraellaPantalla g;
    // A grid row uses the common columns in its own way: NomCamp is the code of the screen that
    // gives the query and columns, `Origen` the screen opened on a row, and Obligatori tells
    // whether the link value needs quotes.
    g.PantallaGraella = camp.NomCamp;
    g.PantallaDetall = camp.Origen;
    g.cometes = camp.Obligatori != 0;
    const Result<std::optional<QVariant>> instruccio =
        c_.cerca("SELECT InstruccioSQL FROM TaulesAuxiliarsDefinicioPantalles "
                 "WHERE CodiPantalla = ?",
                 {g.PantallaGraella});
    if (!instruccio) return falla(d.CodiPantalla, instruccio.failure().message(), camp.NumLinia);
    if (*instruccio) g.InstruccioSQL = text(**instruccio);
    // Covers both a screen that has no row and one whose query is blank.
    if (g.InstruccioSQL.trimmed().isEmpty())
        return falla(d.CodiPantalla, "no existe la pantalla de la rejilla " + g.PantallaGraella,
                     camp.NumLinia);
    const Result<> columnes = c_.recorreEnFlux(
        "SELECT NomCamp, Ample, Origen FROM TaulesAuxiliarsDefinicioCamps "
        "WHERE CodiPantalla = ? ORDER BY NumLinia",
        {g.PantallaGraella}, [&](const QSqlQuery& q) -> Result<> {
            // A column needs a field name and a width; the title may be null and is then empty.
            if (q.value(0).isNull() || !numero(q.value(1)))
                return Failure("columna incompleta en la pantalla de la rejilla " +
                                           g.PantallaGraella);
            g.columnes << ColumnaGraella{text(q.value(0)), *numero(q.value(1)), text(q.value(2))};
            return {};
        });
    if (!columnes) return falla(d.CodiPantalla, columnes.failure().message(), camp.NumLinia);
    // Set at the end, so that `d` never holds a grid read halfway.
    d.graella = g;
    return true;
}

QString ErrorDefinicio(const QString& codi, const QString& motiu, int linia)
{
    if (linia > 0)
        return QString("No se puede construir la pantalla %1 (línea %2): %3")
            .arg(codi)
            .arg(linia)
            .arg(motiu);
    return QString("No se puede construir la pantalla %1: %2").arg(codi, motiu);
}

// Counts empty items too: in "A", "", "C" the item 2 is "C", whereas ElementsLlista stops at the
// gap and returns just "A".
QString ElementLlista(const QString& text, int n)
{
    const QStringList items = separaItems(text);
    return n >= 0 && n < items.size() ? items[n] : QString();
}

QStringList ElementsLlista(const QString& text)
{
    QStringList out;
    for (const QString& item : separaItems(text)) {
        if (item.isEmpty()) break;
        out << item;
    }
    return out;
}
