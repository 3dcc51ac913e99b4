/*
 * Turns a contract's database rows into the text values its documents are merged from.
 * LlegeixContracte gives the contract's row, from which TermesContracte and the addressee
 * functions take the common values; LiniesColocacio collects those of each placement line.
 * RegistresAmbDarrer joins both into records, and CombinaDocumentContracte merges them into the
 * document. Values travel as plain lists matched to field names by position, so a list and its
 * names must change together. Read failures are passed up as a Result, so no document is made from
 * partial data.
 */
#include "documents/RegistresContracte.h"

#include "db/Connexio.h"
#include "db/DataValor.h"
#include "db/Import.h"
#include "foundation/Documents.h"
#include "foundation/Numeros.h"
#include "foundation/TipusContractes.h"
#include "platform/Regional.h"

Result<QString> ImportDocument(const QVariant& v, const QString& format)
{
    const Result<std::optional<Import>> i = LlegeixImportOpcional(v);
    if (!i) return i.failure();
    // Null gives an empty text, while a zero still goes through the format, whose third section
    // decides how it shows.
    return *i ? (*i)->formata(format) : QString();
}

QString TextDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

std::optional<double> NombreDe(const QVariant& v)
{
    // Null is kept apart from 0, so that PercentatgeDocument prints "%" alone for the one and the
    // figure for the other.
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

QString PercentatgeDocument(const std::optional<double>& v)
{
    return (v ? FormataNumero(*v, FormatTaxa) : QString()) + '%';
}

QString VigenciaContracte(const QSqlQuery& h, const char* des, const char* fins, const char* de,
                          QStringView format)
{
    const auto moment = [&](const char* hora, const char* dia) {
        return TextDe(h.value(QLatin1String(hora))) + ' ' + de + ' ' +
               FormataData(DataDeValor(h.value(QLatin1String(dia))), format);
    };
    // Only `de` gets spaces around it; `des` and `fins` must bring their own. With `des` "From ",
    // hour "12:00" and `de` "of", the text starts "From 12:00 of " and the date follows.
    return des + moment("HoraEfecte", "DataEfecte") + fins +
           moment("HoraVenciment", "DataVenciment");
}

Result<QSqlQuery> LlegeixContracte(Connexio& c, const QString& sql, const QString& codiContracte)
{
    Result<QSqlQuery> h = c.consulta(sql, {codiContracte});
    // On success the query already stands on the contract's row, so callers read its values
    // without calling next().
    if (!h || h.value().next()) return h;
    // next() is also false when the read breaks off, so that is ruled out before the contract is
    // reported as no longer there.
    if (Result<> llegit = LecturaCompleta(c, *h); !llegit) return llegit.failure();
    return ContracteInexistent(codiContracte);
}

bool TeProductor(const QSqlQuery& h)
{
    return TeValor(h.value("CodiDovrel"));
}

QString CodiCedentDovrel(const QSqlQuery& h)
{
    return TextDe(h.value(TeProductor(h) ? "CodiDovrel" : "CodiCedent")).trimmed();
}

Result<QStringList> TermesContracte(NomsCompanyies& noms, const QSqlQuery& h, const QString& codi,
                                    const QDate& avui, const QString& vigencia,
                                    const QString& vigenciaAngles, const QVariant& prima)
{
    const auto v = [&h](const char* camp) { return h.value(QLatin1String(camp)); };
    const bool facOblig = v("FacultatiuObligatori").toInt() != 0;
    const Result<QString> cedent = noms.nom(TextDe(v("CodiCedent")).trimmed());
    if (!cedent) return cedent.failure();
    // Without a producer this is the cedent again, and both name fields carry the same name.
    const Result<QString> cedentDovrel = noms.nom(CodiCedentDovrel(h));
    if (!cedentDovrel) return cedentDovrel.failure();
    const Result<QString> primaDocument = ImportDocument(prima);
    if (!primaDocument) return primaDocument.failure();
    // The 14 values follow the order of CampsTermes; one added, dropped or moved here needs the
    // same change there.
    return QStringList{FormataData(avui, FormatDataCurta),
                       codi,
                       DescripcioNegoci(codi, facOblig),
                       DescripcioNegociAngles(codi, facOblig),
                       *cedent,
                       *cedentDovrel,
                       TextDe(v("Assegurat")),
                       TextDe(v("NomRam")),
                       TextDe(v("NomRamAngles")),
                       vigencia,
                       vigenciaAngles,
                       TextDe(v("ClausulaPagament")),
                       PercentatgeDocument(NombreDe(v("Ordre"))),
                       *primaDocument};
}

Result<AdrecaEnviament> DestinatariContracte(Connexio& c, const QSqlQuery& h)
{
    Destinataris d(c);
    return DestinatariContracte(d, h);
}

Result<AdrecaEnviament> DestinatariContracte(Destinataris& d, const QSqlQuery& h)
{
    // Looks the four columns up on each call, which suits a single row; for many rows, build one
    // ColumnesDestinatari and call its `de`.
    return ColumnesDestinatari(h.record()).de(d, h);
}

// The positions hold only for queries with the same column order as this record. A column the
// query lacks gives -1, whose invalid value TextDe reads as empty.
ColumnesDestinatari::ColumnesDestinatari(const QSqlRecord& r)
    : cedent_(r.indexOf("CodiCedent"))
    , contacteCedent_(r.indexOf("ContacteCedent"))
    , dovrel_(r.indexOf("CodiDovrel"))
    , contacteDovrel_(r.indexOf("ContacteDovrel"))
{
}

Result<AdrecaEnviament> ColumnesDestinatari::de(Destinataris& d, const QSqlQuery& h) const
{
    return d.de(TextDe(h.value(cedent_)), TextDe(h.value(contacteCedent_)),
                TextDe(h.value(dovrel_)), TextDe(h.value(contacteDovrel_)));
}

QStringList ValorsDestinatari(const AdrecaEnviament& a)
{
    // Seven values in the order of CampsDestinatari.
    return {a.Nom, a.Contacte, a.Adreca, a.CP, a.Poblacio, a.Provincia, a.Pais};
}

Result<QStringList> NomsLinia(NomsCompanyies& noms, const QString& reasseguradora,
                              const QString& dovrel)
{
    const bool ambDovrel = TeValor(dovrel);
    const bool ambReasseguradora = TeValor(reasseguradora);
    // Reinsurer R with intermediary D gives {R, D}; D alone gives {D, ""}; R alone gives {R, ""}.
    // With neither, the reinsurer's code is still the one looked up. There are two values in each
    // case, for the first two fields of CampsLiniaNota.
    const Result<QString> primer =
        noms.nom(ambDovrel && !ambReasseguradora ? dovrel : reasseguradora);
    if (!primer) return primer.failure();
    if (!ambDovrel || !ambReasseguradora) return QStringList{*primer, QString()};
    const Result<QString> segon = noms.nom(dovrel);
    if (!segon) return segon.failure();
    return QStringList{*primer, *segon};
}

Result<QList<QStringList>>
LiniesColocacio(Connexio& c, const QString& codiContracte,
                const std::function<Result<QStringList>(const QSqlQuery& linia)>& valors)
{
    Result<QSqlQuery> llegides = c.consulta("SELECT * FROM ColocacioComu WHERE Codi = ? "
                                            "ORDER BY CodiReasseguradora, CodiDovrel",
                                            {codiContracte});
    if (!llegides) return llegides.failure();
    QSqlQuery& l = llegides.value();
    QList<QStringList> linies;
    while (l.next()) {
        // `valors` sees the query standing on the current row and reads from it; moving on is left
        // to this loop.
        Result<QStringList> linia = valors(l);
        if (!linia) return linia.failure();
        linies.append(std::move(linia.value()));
    }
    // A read that broke off ends the loop just as the last row does; without this check a
    // shortened list would pass for the whole placement.
    if (Result<> llegides = LecturaCompleta(c, l); !llegides) return llegides.failure();
    return linies;
}

void ObservacionsGlobals::afegeix(const QString& nomCompanyia, const QVariant& observacions)
{
    const QString obs = TextDe(observacions);
    // Blanks are trimmed only for this test; the text added keeps its own spaces and line ends.
    if (obs.trimmed().isEmpty()) return;
    text_ += nomCompanyia + "\r\n\r\n" + obs + "\r\n\r\n";
}

MergeData RegistresAmbDarrer(const QStringList& camps, const QStringList& comuns,
                             const QList<QStringList>& linies, int campsLinia)
{
    MergeData dades{camps, {}};
    for (const QStringList& linia : linies)
        dades.rows.append(comuns + linia << "N");
    // `campsLinia` counts only here: it keeps the blank record as long as the others, so "Darrer"
    // falls under its own field.
    if (dades.rows.isEmpty()) dades.rows.append(comuns + QStringList(campsLinia) << "N");
    // There is at least one record by now, so last() is valid. Three lines end up marked N, N, S,
    // and a contract without lines has its single record marked S.
    dades.rows.last().last() = "S";
    return dades;
}

DocumentsFets CombinaDocumentContracte(Sessio& s, const ContracteDocuments& contracte,
                                       const QString& nom, const QString& carpeta,
                                       const Result<MergeData>& dades, const AcabaDocument& acaba)
{
    // The records come as a Result so that callers can pass on what they read unchecked; a failure
    // ends here, before the merge.
    if (!dades) return DocumentsFets::Fallida(dades.failure());
    return CombinaDocument(s, CodiDocumentContracte(contracte.CodiContracte), nom, carpeta, *dades,
                           contracte.CodiAny, true, true, acaba);
}
