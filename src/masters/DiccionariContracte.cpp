#include "DiccionariContracte.h"

#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "masters/Mestres.h"

Result<qint64> SeguentComptadorDiccionari(Connexio& c, const QString& codiContracte)
{
    return SeguentNumero(c, "SELECT Max(Comptador) FROM DiccionariComu WHERE Codi = ?",
                         {codiContracte});
}

Result<> DesaValorDiccionari(Sessio& s, RowSet& tDades, const QString& codiContracte, bool nou,
                             const ValorDiccionari& v)
{
    if (nou) {
        const Result<qint64> comptador = SeguentComptadorDiccionari(s.connexio(), codiContracte);
        if (!comptador) return SenseNumero(comptador.failure());
        if (!tDades.addNew()) return tDades.failure();
        tDades.setValor("Codi", codiContracte);
        tDades.setValor("Comptador", *comptador);
    } else if (!tDades.teFila()) {
        return Failure("No hay registro actual");
    }
    tDades.setValor("CodiConcepte", v.CodiConcepte);
    tDades.setValor("Descripcio", v.Descripcio);
    tDades.setValor("TipusDada", v.TipusDada);
    if (v.Valor) tDades.setValor("Valor", *v.Valor);
    return GravaAmbHistoric(s, tDades, "DiccionariComu", true);
}
