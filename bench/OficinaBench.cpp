/*
 * Prepares a benchmark's database and session, and writes the rows they need. A derived office
 * calls prepara, which fills the database through its callback and only then connects the session;
 * the callback can use executa, afegeix and acaba. These share error_: each stores the reason it
 * failed there and returns false, so a chain of calls can stop at once.
 */
#include "OficinaBench.h"

#include "db/InsercioMassiva.h"

OficinaBench::OficinaBench(Dialegs::Boto resposta)
    : entorn(resposta)
{
}

OficinaBench::OficinaBench(const Escala& escala, Dialegs::Boto resposta)
    : base(escala, BaseDadesBench::Acces::Copia)
    , entorn(resposta)
{
}

Result<> EscriuContracteMoviments(Connexio& c, const QList<Sentencia>& capcalera,
                                  const QString& contracte, int linies,
                                  const std::function<double(int)>& percentatge)
{
    for (const Sentencia& s : capcalera)
        if (Result<> fet = c.escriu(s.sql, s.valors); !fet) return fet;
    for (int i = 1; i <= linies; ++i)
        if (Result<> fet = c.escriu("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, "
                                    "CodiDovrel, NomReasseguradora, Percentatge, ComisioCedent,"
                                    " ComisioReasseguradora) VALUES (?, ?, '', ?, ?, 12.5, 17.5)",
                                    {contracte, QString("B%1").arg(i, 4, 10, QChar('0')),
                                     QString("Reaseguradora %1").arg(i), percentatge(i)});
            !fet)
            return fet;
    return {};
}

bool OficinaBench::prepara(const std::function<bool()>& omple)
{
    // The constructors leave error_ empty even when the base failed, so ok() shows that failure
    // only after this copy.
    if (!base.ok()) {
        error_ = base.error();
        return false;
    }
    return (!omple || omple()) && entorn.connecta(base, error_);
}

bool OficinaBench::executa(const QString& sql, const QVariantList& valors)
{
    return Fet(base.connexio().escriu(sql, valors), error_);
}

bool OficinaBench::afegeix(InsercioMassiva& ins, const QVariantList& fila)
{
    const Result<> afegida = ins.afegeix(fila);
    if (!afegida) error_ = afegida.failure().message();
    return afegida.ok();
}

bool OficinaBench::acaba(std::initializer_list<InsercioMassiva*> insercions)
{
    // Emptied in the order given; after a failure the remaining ones are not touched.
    for (InsercioMassiva* ins : insercions)
        if (const Result<> escrit = ins->buida(); !escrit) {
            error_ = escrit.failure().message();
            return false;
        }
    return true;
}
