#include "db/Connexio.h"
#include "db/Esquema.h"
#include "upgrade/Fase2.h"
#include "upgrade/LogActualitzacio.h"

// PostgreSQL takes constraints off and on in place.

namespace {

class PassosTaulesPostgres : public PassosMotor {
public:
    explicit PassosTaulesPostgres(Fase2& f)
        : f_(f)
    {
    }

    // The template's tables lose every foreign key; another table only those
    // that refer to a template table, which come back after step 6. A key
    // that could not be taken off still stands: it is not made again.
    void treuForanes(const TaulaEstructura& viva) override
    {
        const bool dePlantilla = f_.plantilla.taula(viva.nom());
        for (const ClauForana& k : viva.foranes) {
            if (!dePlantilla && !f_.plantilla.taula(k.taulaReferida)) continue;
            const bool treta = f_.executa("ALTER TABLE " + f_.nomViu(viva.nom()) +
                                          " DROP CONSTRAINT " + f_.nomViu(k.nom));
            if (treta && !dePlantilla) alienes_.append({viva.nom(), k});
        }
    }

    void treuIndexs(const TaulaEstructura& viva) override
    {
        const QString taula = f_.nomViu(viva.nom());
        if (!viva.nomClau.isEmpty())
            f_.executa("ALTER TABLE " + taula + " DROP CONSTRAINT " + f_.nomViu(viva.nomClau));
        for (const Index& i : viva.indexs)
            f_.executa(i.restriccio
                           ? "ALTER TABLE " + taula + " DROP CONSTRAINT " + f_.nomViu(i.nom)
                           : "DROP INDEX " + f_.nomViu(i.nom));
    }

    // Keys and indexes come with steps 4 to 7.
    Result<> creaTaula(const TaulaEstructura& t) override
    {
        QStringList columnes;
        for (const Columna& c : t.taula.columnes)
            columnes << f_.definicio(c);
        if (!f_.creaIOmple(t, "CREATE TABLE " + f_.nom(t.nom()) + " (" + columnes.join(", ") + ")"))
            return {};
        // The rows came with their numbers: the next one must follow them.
        for (const Columna& c : t.taula.columnes) {
            if (c.tipus != TipusCamp::Identitat) continue;
            const Result<std::optional<QVariant>> seguent = f_.cerca(
                "SELECT setval(pg_get_serial_sequence(?, ?), m) FROM (SELECT MAX(" + f_.nom(c.nom) +
                    ") AS m FROM " + f_.nom(t.nom()) + ") x WHERE m IS NOT NULL",
                {t.nom().toLower(), c.nom.toLower()});
            if (!seguent) return seguent.failure();
        }
        return {};
    }

    Result<> alinea(const TaulaEstructura& plantilla, const TaulaEstructura& viva) override
    {
        f_.recorre(plantilla, viva, [&](const Columna& p, const Columna* v, const Veredicte& ver) {
            if (!v)
                afegeix(plantilla.nom(), p);
            else if (!ver.igual())
                altera(plantilla.nom(), p, *v, viva.detall(v->nom), ver);
        });
        return {};
    }

    void creaClau(const TaulaEstructura& t) override
    {
        if (t.taula.clau.isEmpty()) return;
        const QString nom = "PK_" + t.nom();
        if (!f_.executa("ALTER TABLE " + f_.nom(t.nom()) + " ADD CONSTRAINT " + f_.nom(nom) +
                        " PRIMARY KEY (" + f_.columnes(t.taula.clau) + ")"))
            f_.clauFallida(nom, f_.refus());
    }

    void creaUnics(const TaulaEstructura& t) override
    {
        for (const Index& i : t.indexs) {
            if (!i.unic) continue;
            const QString taula = f_.nom(t.nom());
            const QString columnes = " (" + f_.columnes(i.columnes) + ")";
            const QString sql =
                i.restriccio ? "ALTER TABLE " + taula + " ADD CONSTRAINT " + f_.nom(i.nom) +
                                   " UNIQUE" + columnes
                             : "CREATE UNIQUE INDEX " + f_.nom(i.nom) + " ON " + taula + columnes;
            if (!f_.executa(sql)) f_.clauFallida(i.nom, f_.refus());
        }
    }

    void creaForanes(const TaulaEstructura& t) override
    {
        for (const ClauForana& k : t.foranes)
            creaForana(t.nom(), k, false);
    }

    void acabaForanes() override
    {
        for (const auto& [taula, k] : alienes_)
            creaForana(taula, k, true);
    }

    void creaIndexs(const TaulaEstructura& t) override
    {
        for (const Index& i : t.indexs)
            if (!i.unic)
                f_.executa("CREATE INDEX " + f_.nom(i.nom) + " ON " + f_.nom(t.nom()) + " (" +
                           f_.columnes(i.columnes) + ")");
    }

private:
    // A column the template has and the live table lacks. A column that may
    // not be Null takes its default in the rows there are.
    void afegeix(const QString& taula, const Columna& p)
    {
        if (!f_.executa("ALTER TABLE " + f_.nom(taula) + " ADD COLUMN " + f_.definicio(p)))
            f_.campNoAfegit(taula, p, f_.refus());
    }

    // The type and length first, as one change; then whether it may be Null.
    void altera(const QString& taula, const Columna& p, const Columna& v, const DetallColumna& d,
                const Veredicte& ver)
    {
        const QString alter = "ALTER TABLE " + f_.nom(taula) + ' ';
        const QString columna = f_.nom(p.nom);
        if (ver.tipus || ver.mida) {
            QStringList sql;
            if (!d.comprovacio.isEmpty())
                sql << alter + "DROP CONSTRAINT " + f_.nomViu(d.comprovacio);
            std::optional<qint64> arrodonits;
            if (ver.tipus) {
                const QString tipus = Esquema::tipusMotor(p, Motor::PostgreSQL);
                // A default of the old type would keep the type from changing:
                // the column takes the template's default with its type. The
                // sequence that numbers an older office's rows stays.
                const bool numera = p.tipus == TipusCamp::Identitat;
                if (!v.perDefecte.isEmpty() && !numera)
                    sql << alter + "ALTER COLUMN " + columna + " DROP DEFAULT";
                sql << alter + "ALTER COLUMN " + columna + " TYPE " + tipus + " USING " + columna +
                           "::" + tipus;
                if (!p.perDefecte.isEmpty())
                    sql << alter + "ALTER COLUMN " + columna + " SET DEFAULT " + p.perDefecte;
                arrodonits = arrodonides(taula, p, v);
            }
            // The length is kept as a check, named as CREATE TABLE names it.
            if (p.tipus == TipusCamp::Text)
                sql << alter + "ADD CONSTRAINT " + f_.nom(taula + '_' + p.nom + "_check") +
                           " CHECK (char_length(" + columna + ") <= " + QString::number(p.mida) +
                           ')';
            if (!f_.executaTots(sql)) {
                f_.campRefusat(taula, p, v, d, f_.refus());
                return;
            }
            if (arrodonits.value_or(0) > 0)
                f_.log.escriu(QString("%1 valores del campo %2 de la tabla %3 redondeados a "
                                      "cuatro decimales")
                                  .arg(*arrodonits)
                                  .arg(p.nom, taula));
        }
        if (!ver.nul) return;
        const bool ok = f_.executa(alter + "ALTER COLUMN " + columna +
                                   (p.notNull ? " SET NOT NULL" : " DROP NOT NULL"));
        // Refused alone it is only logged; after a change of type, listed.
        if (!ok && !ver.nomesNul()) f_.marcaManual(taula, p, f_.refus());
    }

    // The values a float or wider number loses to an amount's four decimals,
    // counted before they are rounded; none when the count cannot be read,
    // which the log tells.
    std::optional<qint64> arrodonides(const QString& taula, const Columna& p, const Columna& v)
    {
        if (p.tipus != TipusCamp::Import ||
            (v.tipus != TipusCamp::Doble && v.tipus != TipusCamp::Import))
            return std::nullopt;
        const QString columna = f_.nom(p.nom);
        const Result<std::optional<QVariant>> n =
            f_.cerca("SELECT COUNT(*) FROM " + f_.nom(taula) + " WHERE " + columna +
                     "::numeric <> " + columna + "::" + Esquema::tipusMotor(p, Motor::PostgreSQL));
        if (!n || !n->has_value()) return std::nullopt;
        return (*n)->toLongLong();
    }

    // A key of the template, or one the live database had (`viva`), named as
    // its catalogue named it.
    void creaForana(const QString& taula, const ClauForana& k, bool viva)
    {
        const auto nom = [&](const QString& n) { return viva ? f_.nomViu(n) : f_.nom(n); };
        if (!f_.executa("ALTER TABLE " + nom(taula) + " ADD CONSTRAINT " + nom(k.nom) +
                        " FOREIGN KEY (" + f_.columnes(k.columnes, viva) + ") REFERENCES " +
                        nom(k.taulaReferida) + " (" + f_.columnes(k.columnesReferides, viva) +
                        ") ON UPDATE " + k.actualitza + " ON DELETE " + k.esborra))
            f_.clauFallida(k.nom, f_.refus());
    }

    Fase2& f_;
    QList<std::pair<QString, ClauForana>> alienes_; // keys of other tables, to build again
};

} // namespace

std::unique_ptr<PassosMotor> PassosPostgres(Fase2& f)
{
    return std::make_unique<PassosTaulesPostgres>(f);
}
