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
    if (ins.afegeix(fila)) return true;
    error_ = ins.error();
    return false;
}

bool OficinaBench::acaba(std::initializer_list<InsercioMassiva*> insercions)
{
    for (InsercioMassiva* ins : insercions)
        if (!ins->buida()) {
            error_ = ins->error();
            return false;
        }
    return true;
}
