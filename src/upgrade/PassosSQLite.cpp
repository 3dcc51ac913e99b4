#include "db/Connexio.h"
#include "upgrade/Fase2.h"
#include "upgrade/LogActualitzacio.h"

#include <optional>

// SQLite cannot take a key off a table or put one on: a table whose keys
// differ from the template's is built again under the template's keys, its
// rows copied by column name. Plain indexes are dropped and made as such.

namespace {

// The keys a table declares in its own definition.
QStringList clausDeclarades(const TaulaEstructura& t)
{
    QStringList out = ClausComparables(t);
    out.removeIf(
        [](const QString& k) { return k.startsWith("index ") || k.startsWith("unique index "); });
    return out;
}

// A key of the new definition, which its rows may not allow.
struct ClauNova {
    QString nom;
    QStringList columnes;
    QString ddl;
};

// A view or trigger of the database, set aside while a table is built again.
struct Apart {
    QString tipus; // "view" or "trigger"
    QString nom;
    QString sql;
};

// The definition a table is built again with, and the columns its rows keep.
struct NovaTaula {
    QStringList columnes;  // definitions
    QStringList copiades;  // the live columns copied, by name
    QList<ClauNova> claus; // the primary key and unique keys
    QStringList foranes;   // definitions
    bool canvis = false;   // a column is added or defined anew

    QString ddl(const QString& taula) const
    {
        QStringList definicio = columnes;
        for (const ClauNova& k : claus)
            definicio << k.ddl;
        return "CREATE TABLE " + taula + " (" + (definicio + foranes).join(", ") + ")";
    }
};

class PassosTaulesSQLite : public PassosMotor {
public:
    explicit PassosTaulesSQLite(Fase2& f)
        : f_(f)
    {
    }

    void treuForanes(const TaulaEstructura&) override {}

    void treuIndexs(const TaulaEstructura& viva) override
    {
        for (const Index& i : viva.indexs)
            if (!i.restriccio) f_.executa("DROP INDEX " + f_.nom(i.nom));
    }

    // Its keys come with it: SQLite cannot add them afterwards.
    Result<> creaTaula(const TaulaEstructura& t) override
    {
        NovaTaula n;
        bool identitat = false;
        for (const Columna& c : t.taula.columnes) {
            n.columnes << f_.definicio(c);
            identitat = identitat || c.tipus == TipusCamp::Identitat;
        }
        declaraClaus(t, identitat, n);
        f_.creaIOmple(t, n.ddl(f_.nom(t.nom())));
        return {};
    }

    // Every change of the table's columns and keys in one rebuild.
    Result<> alinea(const TaulaEstructura& plantilla, const TaulaEstructura& viva) override
    {
        Result<NovaTaula> n = defineix(plantilla, viva);
        if (!n) return n.failure();
        if (!n->canvis && clausDeclarades(plantilla) == clausDeclarades(viva)) return {};
        return reconstrueix(plantilla, viva, n.value());
    }

    void creaClau(const TaulaEstructura&) override {}

    void creaUnics(const TaulaEstructura& t) override
    {
        for (const Index& i : t.indexs)
            if (i.unic && !i.restriccio && !creaIndex(t, i)) f_.clauFallida(i.nom, f_.refus());
    }

    // The references were not checked as the tables were built: rows that
    // break one leave it standing but listed, for the office to mend them.
    void creaForanes(const TaulaEstructura& t) override
    {
        if (t.foranes.isEmpty()) return;
        QSet<int> trencades;
        const Result<> llegides =
            f_.viva.recorreEnFlux("SELECT DISTINCT fkid FROM pragma_foreign_key_check(?)",
                                  {t.nom()}, [&](const QSqlQuery& q) {
                                      trencades.insert(q.value(0).toInt());
                                  });
        if (!llegides) {
            // Unchecked, every reference of the table is listed for the office.
            f_.log.error(llegides.failure().message(),
                         "PRAGMA foreign_key_check(" + t.nom() + ")");
            f_.atura(llegides.failure());
            for (const ClauForana& k : t.foranes)
                f_.clauFallida(k.nom, llegides.failure().message());
            return;
        }
        for (int id : trencades)
            f_.clauFallida(nomForana(t, id), "hay filas que no cumplen la referencia");
    }

    void acabaForanes() override {}

    void creaIndexs(const TaulaEstructura& t) override
    {
        for (const Index& i : t.indexs)
            if (!i.unic) creaIndex(t, i);
    }

private:
    bool creaIndex(const TaulaEstructura& t, const Index& i)
    {
        return f_.executa(QString(i.unic ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                          f_.nom(i.nom) + " ON " + f_.nom(t.nom()) + " (" +
                          f_.columnes(i.columnes) + ")");
    }

    // The template's name of the live foreign key numbered `id`; its number
    // when its columns cannot be read.
    QString nomForana(const TaulaEstructura& t, int id)
    {
        QStringList columnes;
        QString referida;
        const QString sql =
            "SELECT \"from\", \"table\" FROM pragma_foreign_key_list(?) WHERE id = ? ORDER BY seq";
        const Result<> llegides =
            f_.viva.recorreEnFlux(sql, {t.nom(), id}, [&](const QSqlQuery& q) {
                columnes << q.value(0).toString();
                referida = q.value(1).toString();
            });
        if (!llegides) {
            f_.log.error(llegides.failure().message(), sql);
            return t.nom() + ": " + QString::number(id);
        }
        for (const ClauForana& k : t.foranes)
            if (k.taulaReferida.compare(referida, Qt::CaseInsensitive) == 0 &&
                k.columnes.join(',').compare(columnes.join(','), Qt::CaseInsensitive) == 0)
                return k.nom;
        return t.nom() + ": " + columnes.join(", ");
    }

    // Whether the table has a row, of those `condicio` keeps when given.
    Result<bool> teFiles(const QString& taula, const QString& condicio = {})
    {
        const Result<std::optional<QVariant>> fila =
            f_.cerca("SELECT 1 FROM " + f_.nom(taula) + condicio + " LIMIT 1");
        if (!fila) return fila.failure();
        return fila->has_value();
    }

    Result<NovaTaula> defineix(const TaulaEstructura& plantilla, const TaulaEstructura& viva);
    Result<std::optional<Columna>> columnaNova(const QString& taula, const Columna& p,
                                               const Columna& v, const Veredicte& ver);
    Result<bool> afegible(const QString& taula, const Columna& p);
    void declaraClaus(const TaulaEstructura& plantilla, bool identitat, NovaTaula& n) const;
    Result<QList<Apart>> deixaApart();
    bool construeix(const TaulaEstructura& t, const NovaTaula& n, const QList<Apart>& apart);
    Result<> afluixa(const TaulaEstructura& t, NovaTaula& n);
    Result<> reconstrueix(const TaulaEstructura& plantilla, const TaulaEstructura& viva,
                          NovaTaula& n);

    Fase2& f_;
};

QString definicioViva(const Columna& c, const DetallColumna& d, const Dialecte& dialecte)
{
    QString out = dialecte.NomCampSQL(c.nom) + ' ' + d.tipus;
    if (c.tipus == TipusCamp::Identitat) return out + " PRIMARY KEY";
    if (c.notNull) out += " NOT NULL";
    if (!c.perDefecte.isEmpty()) out += " DEFAULT " + c.perDefecte;
    return out;
}

// A live column that differs from the template's takes the template's
// definition under its own name; one that still holds Nulls stays as it may.
Result<std::optional<Columna>> PassosTaulesSQLite::columnaNova(const QString& taula,
                                                               const Columna& p, const Columna& v,
                                                               const Veredicte& ver)
{
    Columna nova = p;
    nova.nom = v.nom;
    if (!ver.nul || !p.notNull) return std::optional(nova);
    const Result<bool> nuls = teFiles(taula, " WHERE " + f_.nom(v.nom) + " IS NULL");
    if (!nuls) return nuls.failure();
    if (*nuls) {
        const QString motiu = "hay filas sin valor en el campo " + v.nom + " de la tabla " + taula;
        f_.log.error(motiu, f_.definicio(nova));
        // Refused alone it is only logged; beside a change of type, listed.
        if (ver.nomesNul()) return std::optional<Columna>();
        f_.marcaManual(taula, p, motiu);
        nova.notNull = false;
    }
    return std::optional(nova);
}

// A column that may not be Null, with no default, has nothing to give the
// rows there are.
Result<bool> PassosTaulesSQLite::afegible(const QString& taula, const Columna& p)
{
    if (!p.notNull || !p.perDefecte.isEmpty() || p.tipus == TipusCamp::Identitat) return true;
    const Result<bool> files = teFiles(taula);
    if (!files) return files;
    if (!*files) return true;
    const QString motiu =
        "la tabla tiene filas y el campo no admite Null ni tiene valor por defecto";
    f_.log.error(motiu, "ALTER TABLE " + f_.nom(taula) + " ADD COLUMN " + f_.definicio(p));
    f_.campNoAfegit(taula, p, motiu);
    return false;
}

Result<NovaTaula> PassosTaulesSQLite::defineix(const TaulaEstructura& plantilla,
                                               const TaulaEstructura& viva)
{
    NovaTaula n;
    QHash<QString, Columna> noves; // by the live column's lower-case name
    QList<Columna> afegides;
    Result<> llegit; // the walk goes on to its end, reading nothing after a failure
    f_.recorre(plantilla, viva, [&](const Columna& p, const Columna* v, const Veredicte& ver) {
        if (!llegit) return;
        if (!v) {
            const Result<bool> afegible = this->afegible(viva.nom(), p);
            if (!afegible)
                llegit = afegible.failure();
            else if (*afegible)
                afegides << p;
        } else if (!ver.igual()) {
            const Result<std::optional<Columna>> nova = columnaNova(viva.nom(), p, *v, ver);
            if (!nova)
                llegit = nova.failure();
            else if (*nova)
                noves.insert(v->nom.toLower(), **nova);
        }
    });
    if (!llegit) return llegit.failure();
    bool identitat = false;
    for (const Columna& c : viva.taula.columnes) {
        const auto nova = noves.constFind(c.nom.toLower());
        const bool canvia = nova != noves.constEnd();
        n.columnes << (canvia ? f_.definicio(*nova)
                              : definicioViva(c, viva.detall(c.nom), f_.viva.dialecte()));
        n.copiades << c.nom;
        identitat = identitat || (canvia ? nova->tipus : c.tipus) == TipusCamp::Identitat;
    }
    for (const Columna& c : afegides) {
        n.columnes << f_.definicio(c);
        identitat = identitat || c.tipus == TipusCamp::Identitat;
    }
    n.canvis = !noves.isEmpty() || !afegides.isEmpty();
    declaraClaus(plantilla, identitat, n);
    return n;
}

void PassosTaulesSQLite::declaraClaus(const TaulaEstructura& plantilla, bool identitat,
                                      NovaTaula& n) const
{
    const auto clau = [&](const QString& nom, const QStringList& columnes, const QString& tipus) {
        return ClauNova{nom, columnes,
                        "CONSTRAINT " + f_.nom(nom) + ' ' + tipus + " (" + f_.columnes(columnes) +
                            ')'};
    };
    // A key of the row's own number is declared on its column.
    if (!plantilla.taula.clau.isEmpty() && !(identitat && plantilla.taula.clau.size() == 1))
        n.claus << clau("PK_" + plantilla.nom(), plantilla.taula.clau, "PRIMARY KEY");
    for (const Index& i : plantilla.indexs)
        if (i.restriccio) n.claus << clau(i.nom, i.columnes, "UNIQUE");
    for (const ClauForana& k : plantilla.foranes)
        n.foranes << "CONSTRAINT " + f_.nom(k.nom) + " FOREIGN KEY (" + f_.columnes(k.columnes) +
                         ") REFERENCES " + f_.nom(k.taulaReferida) + " (" +
                         f_.columnes(k.columnesReferides) + ") ON UPDATE " + k.actualitza +
                         " ON DELETE " + k.esborra;
}

// Every view and trigger, in the order they were made. SQLite checks each of
// them as a table is renamed, so that one over the table dropped (or over
// any table gone) refuses the rename, and it drops a table's triggers with it.
Result<QList<Apart>> PassosTaulesSQLite::deixaApart()
{
    QList<Apart> out;
    const QString sql = "SELECT type, name, sql FROM sqlite_master WHERE type IN ('view', "
                        "'trigger') AND sql IS NOT NULL ORDER BY rowid";
    const Result<> llegits = f_.viva.recorre(sql, {}, [&](const QSqlQuery& q) {
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    });
    if (!llegits) {
        f_.log.error(llegits.failure().message(), sql);
        return llegits.failure();
    }
    return out;
}

// The new table in place of the old, the views and triggers made again as
// they were, or nothing changed.
bool PassosTaulesSQLite::construeix(const TaulaEstructura& t, const NovaTaula& n,
                                   const QList<Apart>& apart)
{
    const QString nova = f_.nom(t.nom() + "_actualitzacio");
    const QString columnes = f_.columnes(n.copiades);
    QStringList sql;
    for (const Apart& a : apart)
        sql << "DROP " + a.tipus.toUpper() + ' ' + f_.nomViu(a.nom);
    sql << n.ddl(nova)
        << "INSERT INTO " + nova + " (" + columnes + ") SELECT " + columnes + " FROM " +
               f_.nom(t.nom())
        << "DROP TABLE " + f_.nom(t.nom()) << "ALTER TABLE " + nova + " RENAME TO " + f_.nom(t.nom());
    for (const Apart& a : apart)
        sql << a.sql;
    return f_.executaTots(sql);
}

// Keys the rows would break are left out of the definition, and listed.
Result<> PassosTaulesSQLite::afluixa(const TaulaEstructura& t, NovaTaula& n)
{
    QList<ClauNova> admeses;
    for (const ClauNova& k : std::as_const(n.claus)) {
        QStringList condicions;
        for (const QString& c : k.columnes)
            condicions << f_.nom(c) + " IS NOT NULL";
        const Result<bool> repetides =
            teFiles(t.nom(), " WHERE " + condicions.join(" AND ") + " GROUP BY " +
                                 f_.columnes(k.columnes) + " HAVING COUNT(*) > 1");
        if (!repetides) return repetides.failure();
        if (*repetides)
            f_.clauFallida(k.nom, "hay filas repetidas en los campos " + k.columnes.join(", "));
        else
            admeses << k;
    }
    n.claus = admeses;
    return {};
}

Result<> PassosTaulesSQLite::reconstrueix(const TaulaEstructura& plantilla,
                                          const TaulaEstructura& viva, NovaTaula& n)
{
    const Result<QList<Apart>> apart = deixaApart();
    if (!apart) return apart.failure();
    if (construeix(viva, n, *apart)) return {};
    if (Result<> afluixada = afluixa(viva, n); !afluixada) return afluixada;
    if (!construeix(viva, n, *apart))
        f_.pendent("No se ha podido actualizar la tabla " + plantilla.nom() + "\n\n", f_.refus());
    return {};
}

} // namespace

std::unique_ptr<PassosMotor> PassosSQLite(Fase2& f)
{
    return std::make_unique<PassosTaulesSQLite>(f);
}
