#include "db/Connexio.h"
#include "upgrade/Fase2.h"
#include "upgrade/LogActualitzacio.h"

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

// The definition a table is built again with, and the columns its rows keep.
struct NovaTaula {
    QStringList columnes;  // definitions
    QStringList copiades;  // the live columns copied, by name
    QList<ClauNova> claus; // the primary key and unique keys
    QStringList foranes;   // definitions
};

class Passos : public PassosMotor {
public:
    explicit Passos(Fase2& f)
        : f_(f)
    {
    }

    void treuForanes(const TaulaEstructura&) override {}

    void treuIndexs(const TaulaEstructura& viva) override
    {
        for (const Index& i : viva.indexs)
            if (!i.restriccio) f_.executa("DROP INDEX " + f_.nom(i.nom));
    }

    void creaTaula(const TaulaEstructura&) override {}

    void alinea(const TaulaEstructura& plantilla, const TaulaEstructura& viva) override
    {
        if (clausDeclarades(plantilla) != clausDeclarades(viva)) reconstrueix(plantilla, viva);
    }

    void creaClau(const TaulaEstructura&) override {}

    void creaUnics(const TaulaEstructura& t) override
    {
        for (const Index& i : t.indexs)
            if (i.unic && !i.restriccio && !creaIndex(t, i)) f_.clauFallida(i.nom);
    }

    // The references were not checked as the tables were built: rows that
    // break one leave it standing but listed, for the office to mend them.
    void creaForanes(const TaulaEstructura& t) override
    {
        if (t.foranes.isEmpty()) return;
        QSet<int> trencades;
        QSqlQuery q =
            f_.viva.executa("SELECT DISTINCT fkid FROM pragma_foreign_key_check(?)", {t.nom()});
        if (!q.isActive()) {
            f_.log.error(f_.viva.lastError(), "PRAGMA foreign_key_check(" + t.nom() + ")");
            for (const ClauForana& k : t.foranes)
                f_.clauFallida(k.nom);
            return;
        }
        while (q.next())
            trencades.insert(q.value(0).toInt());
        for (int id : trencades)
            f_.clauFallida(nomForana(t, id));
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

    // The template's name of the live foreign key numbered `id`.
    QString nomForana(const TaulaEstructura& t, int id)
    {
        QStringList columnes;
        QString referida;
        QSqlQuery q = f_.viva.executa(
            "SELECT \"from\", \"table\" FROM pragma_foreign_key_list(?) WHERE id = ? ORDER BY seq",
            {t.nom(), id});
        while (q.next()) {
            columnes << q.value(0).toString();
            referida = q.value(1).toString();
        }
        for (const ClauForana& k : t.foranes)
            if (k.taulaReferida.compare(referida, Qt::CaseInsensitive) == 0 &&
                k.columnes.join(',').compare(columnes.join(','), Qt::CaseInsensitive) == 0)
                return k.nom;
        return t.nom() + ": " + columnes.join(", ");
    }

    NovaTaula defineix(const TaulaEstructura& plantilla, const TaulaEstructura& viva) const;
    bool construeix(const TaulaEstructura& t, const NovaTaula& n);
    void afluixa(const TaulaEstructura& t, NovaTaula& n);
    void reconstrueix(const TaulaEstructura& plantilla, const TaulaEstructura& viva);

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

NovaTaula Passos::defineix(const TaulaEstructura& plantilla, const TaulaEstructura& viva) const
{
    NovaTaula n;
    bool identitat = false;
    for (const Columna& c : viva.taula.columnes) {
        n.columnes << definicioViva(c, viva.detall(c.nom), f_.viva.dialecte());
        n.copiades << c.nom;
        identitat = identitat || c.tipus == TipusCamp::Identitat;
    }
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
    return n;
}

// The new table in place of the old, or nothing changed.
bool Passos::construeix(const TaulaEstructura& t, const NovaTaula& n)
{
    const QString nova = f_.nom(t.nom() + "_actualitzacio");
    QStringList definicio = n.columnes;
    for (const ClauNova& k : n.claus)
        definicio << k.ddl;
    definicio << n.foranes;
    const QString columnes = f_.columnes(n.copiades);
    Transaccio tot(f_.viva);
    return tot.ok() && f_.executa("CREATE TABLE " + nova + " (" + definicio.join(", ") + ")") &&
           f_.executa("INSERT INTO " + nova + " (" + columnes + ") SELECT " + columnes + " FROM " +
                      f_.nom(t.nom())) &&
           f_.executa("DROP TABLE " + f_.nom(t.nom())) &&
           f_.executa("ALTER TABLE " + nova + " RENAME TO " + f_.nom(t.nom())) && tot.confirma();
}

// Keys the rows would break are left out of the definition, and listed.
void Passos::afluixa(const TaulaEstructura& t, NovaTaula& n)
{
    n.claus.removeIf([&](const ClauNova& k) {
        QStringList condicions;
        for (const QString& c : k.columnes)
            condicions << f_.nom(c) + " IS NOT NULL";
        const bool repetides =
            f_.valor("SELECT 1 FROM " + f_.nom(t.nom()) + " WHERE " + condicions.join(" AND ") +
                     " GROUP BY " + f_.columnes(k.columnes) + " HAVING COUNT(*) > 1 LIMIT 1")
                .isValid();
        if (repetides) f_.clauFallida(k.nom);
        return repetides;
    });
}

void Passos::reconstrueix(const TaulaEstructura& plantilla, const TaulaEstructura& viva)
{
    NovaTaula n = defineix(plantilla, viva);
    if (construeix(viva, n)) return;
    afluixa(viva, n);
    if (!construeix(viva, n))
        f_.pendent("No se ha podido actualizar la tabla " + plantilla.nom() + "\n\n");
}

} // namespace

std::unique_ptr<PassosMotor> PassosSQLite(Fase2& f)
{
    return std::make_unique<Passos>(f);
}
