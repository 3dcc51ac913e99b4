#include "db/Connexio.h"
#include "upgrade/Fase2.h"

// PostgreSQL takes constraints off and on in place.

namespace {

class Passos : public PassosMotor {
public:
    explicit Passos(Fase2& f)
        : f_(f)
    {
    }

    // The template's tables lose every foreign key; another table only those
    // that refer to a template table, which come back after step 6.
    void treuForanes(const TaulaEstructura& viva) override
    {
        const bool dePlantilla = f_.plantilla.taula(viva.nom());
        for (const ClauForana& k : viva.foranes) {
            if (!dePlantilla && !f_.plantilla.taula(k.taulaReferida)) continue;
            f_.executa("ALTER TABLE " + f_.nom(viva.nom()) + " DROP CONSTRAINT " + f_.nom(k.nom));
            if (!dePlantilla) alienes_.append({viva.nom(), k});
        }
    }

    void treuIndexs(const TaulaEstructura& viva) override
    {
        const QString taula = f_.nom(viva.nom());
        if (!viva.nomClau.isEmpty())
            f_.executa("ALTER TABLE " + taula + " DROP CONSTRAINT " + f_.nom(viva.nomClau));
        for (const Index& i : viva.indexs)
            f_.executa(i.restriccio ? "ALTER TABLE " + taula + " DROP CONSTRAINT " + f_.nom(i.nom)
                                    : "DROP INDEX " + f_.nom(i.nom));
    }

    void creaTaula(const TaulaEstructura&) override {}
    void alinea(const TaulaEstructura&, const TaulaEstructura&) override {}

    void creaClau(const TaulaEstructura& t) override
    {
        if (t.taula.clau.isEmpty()) return;
        const QString nom = "PK_" + t.nom();
        if (!f_.executa("ALTER TABLE " + f_.nom(t.nom()) + " ADD CONSTRAINT " + f_.nom(nom) +
                        " PRIMARY KEY (" + f_.columnes(t.taula.clau) + ")"))
            f_.clauFallida(nom);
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
            if (!f_.executa(sql)) f_.clauFallida(i.nom);
        }
    }

    void creaForanes(const TaulaEstructura& t) override
    {
        for (const ClauForana& k : t.foranes)
            creaForana(t.nom(), k);
    }

    void acabaForanes() override
    {
        for (const auto& [taula, k] : alienes_)
            creaForana(taula, k);
    }

    void creaIndexs(const TaulaEstructura& t) override
    {
        for (const Index& i : t.indexs)
            if (!i.unic)
                f_.executa("CREATE INDEX " + f_.nom(i.nom) + " ON " + f_.nom(t.nom()) + " (" +
                           f_.columnes(i.columnes) + ")");
    }

private:
    void creaForana(const QString& taula, const ClauForana& k)
    {
        if (!f_.executa("ALTER TABLE " + f_.nom(taula) + " ADD CONSTRAINT " + f_.nom(k.nom) +
                        " FOREIGN KEY (" + f_.columnes(k.columnes) + ") REFERENCES " +
                        f_.nom(k.taulaReferida) + " (" + f_.columnes(k.columnesReferides) +
                        ") ON UPDATE " + k.actualitza + " ON DELETE " + k.esborra))
            f_.clauFallida(k.nom);
    }

    Fase2& f_;
    QList<std::pair<QString, ClauForana>> alienes_; // keys of other tables, to build again
};

} // namespace

std::unique_ptr<PassosMotor> PassosPostgres(Fase2& f)
{
    return std::make_unique<Passos>(f);
}
