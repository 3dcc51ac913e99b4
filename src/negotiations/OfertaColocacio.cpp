/*
 * Turns the boxes of the offer editor into values that can be saved, and writes them as one row of
 * NegociacionsColocacio. ComprovaOferta gathers refusals in one list and goes on, while a failed
 * database read ends it at once. DesaOferta repeats none of those checks, so it needs the values
 * of a successful check made with the same `nova`.
 */
#include "OfertaColocacio.h"

#include "contracts/SubRegistres.h"
#include "db/Connexio.h"
#include "foundation/Numeros.h"
#include "negotiations/CerquesAccio.h"

namespace {

// The companies an offer names: a reinsurer and a providing intermediary.
const RevisioCodi Reasseguradora{
    "SELECT CodiCompanyia, NomBreu FROM Companyies WHERE CodiCompanyia = ? AND TipusCia = 'R'",
    QString::fromUtf8("Código de reaseguradora incorrecto"), "CodiCia"};
// The type is part of the query, so a code stored only under another type finds no row, just as an
// unknown code does.
const RevisioCodi Proveidor{
    "SELECT CodiCompanyia, NomBreu FROM Companyies WHERE CodiCompanyia = ? AND TipusCia = 'B'",
    QString::fromUtf8("Código de R.I.Dovrel (Proveedor) incorrecto"), "CodiDovrel"};

// A code given must name a company of the kind; its name is taken then.
Result<> revisaCompanyia(Connexio& c, const RevisioCodi& r, const QString& codi, QString& nom,
                         Refusals& errors)
{
    // An empty code adds no refusal and leaves `nom` as it came.
    return codi.isEmpty() ? Result<>() : RevisaCodi(c, r, {codi}, nom, errors);
}

// The layer takes no part in the search: a pair already offered for layer 1 is also found when it
// is typed for layer 2.
Result<bool> ofertaExisteix(Connexio& c, const QString& negociacio, const ValorsOferta& v)
{
    const Result<std::optional<QVariant>> trobada =
        c.cerca("SELECT 1 FROM NegociacionsColocacio"
                " WHERE Codi = ? AND CodiCia = ? AND CodiDovrel = ?",
                {negociacio, v.CodiCia, v.CodiDovrel});
    if (!trobada) return trobada.failure();
    return trobada->has_value();
}

} // namespace

Result<ValorsOferta> ComprovaOferta(Connexio& c, const QString& negociacio, const EntradaOferta& e,
                                    bool nova)
{
    Refusals errors;
    ValorsOferta v;
    v.CodiCia = e.codiCia.trimmed();
    v.CodiDovrel = e.codiDovrel.trimmed();
    // Asked only of a new offer, because an edited one keeps the codes of its row.
    if (nova && v.CodiCia.isEmpty() && v.CodiDovrel.isEmpty())
        errors.add("Es obligatorio indicar una compañía o un dovrel", "CodiCia");
    // A wrong code goes into `errors` and the checks continue; only a failure to read returns from
    // here.
    if (Result<> r = revisaCompanyia(c, Reasseguradora, v.CodiCia, v.NomCia, errors); !r)
        return r.failure();
    if (Result<> r = revisaCompanyia(c, Proveidor, v.CodiDovrel, v.NomDovrel, errors); !r)
        return r.failure();
    const std::optional<double> escrit = NumeroDelTipus(e.escrit.trimmed(), Percentatge);
    const std::optional<double> signat = NumeroDelTipus(e.signat.trimmed(), Percentatge);
    const std::optional<double> tram = NumeroDelTipus(e.tram.trimmed(), EnterPositiu);
    if (!escrit) errors.add("Porcentaje escrito incorrecto", "PercentatgeEscrit");
    if (!signat) errors.add("Porcentaje firmado incorrecto", "PercentatgeSignat");
    // The layer's column holds small whole numbers; its box takes two digits.
    if (!tram || *tram > 99) errors.add("Tramo incorrecto", "Tram");
    // Past this point the three numbers are known to hold a value, which the dereferences below
    // rely on.
    if (!errors.isEmpty()) return errors.failure();
    if (nova) {
        // Looked up last, so that the pair compared is made of codes already accepted.
        const Result<bool> existeix = ofertaExisteix(c, negociacio, v);
        if (!existeix) return existeix.failure();
        if (*existeix)
            return Failure::refusos(
                {QString::fromUtf8(
                    "Esta combinación de Reasegurador/R.I.Dovrel (Proveedor) ya està asignada a "
                    "esta negociación")},
                "CodiCia");
    }
    // Contacts, references and remarks are kept as typed, without the trimming the codes get.
    v.ContacteCia = e.contacteCia;
    v.ReferenciaCia = e.referenciaCia;
    v.ContacteDovrel = e.contacteDovrel;
    v.ReferenciaDovrel = e.referenciaDovrel;
    v.Tram = int(*tram);
    // A reply outside the list is not refused but saved as none yet; the match is exact, so "sí"
    // in lower case becomes empty.
    v.Resposta = RespostesOferta.contains(e.resposta) ? e.resposta : QString();
    v.PercentatgeEscrit = *escrit;
    v.PercentatgeSignat = *signat;
    v.Observacions = e.observacions;
    return v;
}

Result<> DesaOferta(Sessio& s, RowSet& tDades, const QString& negociacio, bool nova,
                    const ValorsOferta& v)
{
    const CampsFila clau{{"Codi", negociacio},
                         {"CodiCia", v.CodiCia},
                         {"CodiDovrel", v.CodiDovrel},
                         {"VeDePortafoli", 0}};
    const CampsFila camps{{"NomCia", v.NomCia},
                          {"ContacteCia", v.ContacteCia},
                          {"ReferenciaCia", v.ReferenciaCia},
                          {"NomDovrel", v.NomDovrel},
                          {"ContacteDovrel", v.ContacteDovrel},
                          {"ReferenciaDovrel", v.ReferenciaDovrel},
                          {"PercentatgeEscrit", v.PercentatgeEscrit},
                          {"PercentatgeSignat", v.PercentatgeSignat},
                          {"Observacions", v.Observacions},
                          {"Resposta", v.Resposta},
                          {"Tram", v.Tram}};
    return DesaSubRegistre(s, tDades, "NegociacionsColocacio", nova, clau, camps);
}

QString TextPercentatge(const QVariant& valor)
{
    // A Null or a text that is no number converts to 0 and shows as a zero share.
    return FormataNumero(valor.toDouble(), FormatTaxa);
}
