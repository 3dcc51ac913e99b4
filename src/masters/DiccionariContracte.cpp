/*
 * Numbers a contract's dictionary values and saves them through the caller's row set. For a new
 * value the number is drawn before the row is started, so a failed read leaves no row begun. The
 * concept's fields, the value and the write with history then follow the same path for new and
 * existing rows.
 */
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
        if (Result<> r = tDades.setValors({{"Codi", codiContracte}, {"Comptador", *comptador}}); !r)
            return r;
    } else if (!tDades.teFila()) {
        return Failure("No hay registro actual");
    }
    if (Result<> r = tDades.setValors({{"CodiConcepte", v.CodiConcepte},
                                       {"Descripcio", v.Descripcio},
                                       {"TipusDada", v.TipusDada}});
        !r)
        return r;
    // With no value given the column is not touched, so an existing row keeps the text it had.
    if (v.Valor && !tDades.setValor("Valor", *v.Valor)) return tDades.failure();
    return GravaAmbHistoric(s, tDades, "DiccionariComu", true);
}
