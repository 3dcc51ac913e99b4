/*
 * Builds the program's own structure from its schema and compares it with one read from a live
 * database. The schema holds keys and indexes as SQL text, so they are first parsed into the same
 * types the engine readers fill. Both sides then become lower-case phrases, one per key, and the
 * comparison looks for each phrase of one side in the other. Columns are compared apart, field by
 * field.
 */
#include "Estructura.h"

#include "db/Connexio.h"
#include "upgrade/ComparacioColumnes.h"

#include <QRegularExpression>

namespace {

QStringList llistaColumnes(const QString& text)
{
    QStringList out;
    for (const QString& c : text.split(',', Qt::SkipEmptyParts))
        out << c.trimmed();
    return out;
}

// The words after ON UPDATE or ON DELETE, whichever `accio` asks for. A clause that is not written
// means NO ACTION, the SQL default: for "ON DELETE CASCADE", asking for "UPDATE" gives "NO ACTION"
// and asking for "DELETE" gives "CASCADE".
QString regla(const QString& text, const QString& accio)
{
    static const QRegularExpression re(
        R"(\bON (UPDATE|DELETE) (CASCADE|NO ACTION|RESTRICT|SET NULL|SET DEFAULT)\b)",
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).compare(accio, Qt::CaseInsensitive) == 0) return m.captured(2).toUpper();
    }
    return "NO ACTION";
}

// The keys of the program's table, from the constraint lines and index
// statements its schema text holds.
void llegeixClaus(TaulaEstructura& t)
{
    // Only the name is used from this match; the key's columns are those of `taula.clau`, which
    // came with the copied table.
    static const QRegularExpression primaria(R"(^CONSTRAINT (\w+) PRIMARY KEY \(([^)]*)\))",
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unica(R"(^CONSTRAINT (\w+) UNIQUE \(([^)]*)\))",
                                          QRegularExpression::CaseInsensitiveOption);
    // The fifth group takes the rest of the line, where regla() looks for both rules in whichever
    // order they stand.
    static const QRegularExpression forana(
        R"(^CONSTRAINT (\w+) FOREIGN KEY \(([^)]*)\) REFERENCES (\w+) \(([^)]*)\)(.*)$)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(R"(^CREATE (UNIQUE )?INDEX (\w+) ON \w+ \(([^)]*)\))",
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString& r : t.taula.restriccions) {
        if (const auto m = primaria.match(r); m.hasMatch()) {
            t.nomClau = m.captured(1);
        } else if (const auto u = unica.match(r); u.hasMatch()) {
            t.indexs.append({u.captured(1), llistaColumnes(u.captured(2)), true, true});
        } else if (const auto f = forana.match(r); f.hasMatch()) {
            t.foranes.append({f.captured(1), llistaColumnes(f.captured(2)), f.captured(3),
                              llistaColumnes(f.captured(4)), regla(f.captured(5), "UPDATE"),
                              regla(f.captured(5), "DELETE")});
        }
    }
    for (const QString& sql : t.taula.indexs)
        if (const auto m = index.match(sql); m.hasMatch())
            t.indexs.append(
                {m.captured(2), llistaColumnes(m.captured(3)), !m.captured(1).isEmpty(), false});
}

// Lower case makes the comparison blind to spelling, but the order of the columns stays: (a, b)
// and (b, a) are different keys.
QString paraula(const QStringList& columnes)
{
    return '(' + columnes.join(", ").toLower() + ')';
}

// Walks the template's columns only, so a column that just the live table has gives no difference.
void comparaColumnes(const TaulaEstructura& viva, const TaulaEstructura& plantilla, Motor motor,
                     QStringList& out)
{
    for (const Columna& c : plantilla.taula.columnes) {
        const Columna* v = viva.taula.columna(c.nom);
        const QString nom = plantilla.nom() + '.' + c.nom;
        if (!v)
            out << "falta el campo " + nom;
        else if (!ComparaColumna(c, *v, viva.detall(c.nom), motor).igual())
            out << "el campo " + nom + " es distinto";
    }
}

} // namespace

// The pointer looks into `taules` and holds only while that list is not changed.
const TaulaEstructura* EstructuraBD::taula(const QString& nom) const
{
    for (const TaulaEstructura& t : taules)
        if (t.nom().compare(nom, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

EstructuraBD EstructuraBD::dePrograma(const Esquema& e)
{
    EstructuraBD out;
    for (const Taula& taula : e.taules()) {
        TaulaEstructura t;
        t.taula = taula;
        llegeixClaus(t);
        out.taules << t;
    }
    return out;
}

Result<EstructuraBD> EstructuraBD::llegeix(Connexio& c)
{
    return c.motor() == Motor::SQLite ? LlegeixEstructuraSQLite(c) : LlegeixEstructuraPostgres(c);
}

// A unique constraint and a unique index on the same column stay apart, as "unique (a)" and
// "unique index (a)". Sorting makes the result independent of the order in which each reader found
// the keys.
QStringList ClausComparables(const TaulaEstructura& t)
{
    QStringList out;
    if (!t.taula.clau.isEmpty()) out << "primary key " + paraula(t.taula.clau);
    for (const Index& i : t.indexs)
        out << (i.unic ? (i.restriccio ? "unique " : "unique index ") : "index ") +
                   paraula(i.columnes);
    for (const ClauForana& f : t.foranes)
        out << "foreign key " + paraula(f.columnes) + " references " + f.taulaReferida.toLower() +
                   ' ' + paraula(f.columnesReferides) + " on update " + f.actualitza.toLower() +
                   " on delete " + f.esborra.toLower();
    out.sort();
    return out;
}

// A key that changed shows up twice: a foreign key whose delete rule differs is told once as
// missing, with the template's rule, and once as surplus, with the live one.
QStringList Diferencies(const EstructuraBD& viva, const EstructuraBD& plantilla, Motor motor)
{
    QStringList out;
    for (const TaulaEstructura& p : plantilla.taules) {
        const TaulaEstructura* v = viva.taula(p.nom());
        if (!v) {
            out << "falta la tabla " + p.nom();
            // A missing table is told in one line; there is no live table to compare its columns
            // and keys with.
            continue;
        }
        comparaColumnes(*v, p, motor, out);
        const QStringList esperades = ClausComparables(p);
        const QStringList actuals = ClausComparables(*v);
        for (const QString& k : esperades)
            if (!actuals.contains(k)) out << p.nom() + ": falta " + k;
        for (const QString& k : actuals)
            if (!esperades.contains(k)) out << p.nom() + ": sobra " + k;
    }
    return out;
}
