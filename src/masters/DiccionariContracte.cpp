#include "DiccionariContracte.h"

#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"
#include "masters/Mestres.h"

qint64 SeguentComptadorDiccionari(Connexio& c, const QString& codiContracte)
{
    return SeguentNumero(c, "SELECT Max(Comptador) FROM DiccionariComu WHERE Codi = ?",
                         {codiContracte});
}

bool DesaValorDiccionari(Sessio& s, RowSet& tDades, const QString& codiContracte, bool nou,
                         const ValorDiccionari& v)
{
    if (nou) {
        const qint64 comptador = SeguentComptadorDiccionari(s.connexio(), codiContracte);
        if (comptador < 0) return RefusaSenseNumero(s);
        if (!AfegeixRegistre(tDades, s.dialegs)) return false;
        tDades.setValor("Codi", codiContracte);
        tDades.setValor("Comptador", comptador);
    } else if (!tDades.teFila()) {
        return false;
    }
    tDades.setValor("CodiConcepte", v.CodiConcepte);
    tDades.setValor("Descripcio", v.Descripcio);
    tDades.setValor("TipusDada", v.TipusDada);
    if (v.Valor) tDades.setValor("Valor", *v.Valor);
    return GravaAmbHistoric(s, tDades, "DiccionariComu", true) == 0;
}
