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

bool OficinaBench::prepara(const std::function<bool()>& omple)
{
    if (!base.ok()) {
        error_ = base.error();
        return false;
    }
    return (!omple || omple()) && entorn.connecta(base, error_);
}

bool OficinaBench::executa(const QString& sql, const QVariantList& valors)
{
    if (base.connexio().executaOk(sql, valors)) return true;
    error_ = base.connexio().lastError();
    return false;
}

bool OficinaBench::afegeix(InsercioMassiva& ins, const QVariantList& fila)
{
    const Result<> afegida = ins.afegeix(fila);
    if (!afegida) error_ = afegida.failure().message();
    return afegida.ok();
}

bool OficinaBench::acaba(std::initializer_list<InsercioMassiva*> insercions)
{
    for (InsercioMassiva* ins : insercions)
        if (const Result<> escrit = ins->buida(); !escrit) {
            error_ = escrit.failure().message();
            return false;
        }
    return true;
}
