/*
 * Produces the cover letters of a bordereau date as one merged document and opens it. The lines
 * are read in query order and reduced to one addressee per run, each addressee is resolved to a
 * name and address, and the resulting records are merged in a single call. Any failure while
 * gathering records or naming the document ends the work before anything is merged. Failing to
 * open the finished document only adds a notice.
 */
#include "documents/CartaEnviament.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "documents/LiniesDocumentsBorder.h"
#include "documents/RegistresContracte.h"
#include "foundation/Companyies.h"
#include "foundation/Documents.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"

#include <QSqlRecord>

namespace {

// Column order of each record: three values common to all letters, the cedent's name, then the
// addressee's seven values.
const QStringList CampsCarta = {"DataActual",    "Trimestre",      "Ann",         "NomCedent",
                                "NomReass",      "ContacteReass",  "AdrecaReass", "CPReass",
                                "PoblacioReass", "ProvinciaReass", "PaisReass"};

// What a letter takes of the first line of its run.
struct Destinatari {
    QString CodiCedent, CodiReasseguradora, ContacteReasseguradora, CodiDovrel, ContacteDovrel;
};

// The first line of each run of one intermediary and reinsurer.
Result<QList<Destinatari>> destinataris(Connexio& c, const BorderActual& border)
{
    // The empty arguments add no values of their own here; the bordereau alone is what this
    // function passes to choose the lines.
    const Sentencia s = ConsultaLiniesBorder(c.dialecte(), border, {}, {}, {});
    Result<QSqlQuery> llegida = c.consulta(s.sql, s.valors);
    if (!llegida) return llegida.failure();
    QSqlQuery& q = llegida.value();
    const QSqlRecord r = q.record();
    const int cedent = r.indexOf("CodiCedent"), reas = r.indexOf("CodiReasseguradora"),
              contacteReas = r.indexOf("ContacteReasseguradora"), dovrel = r.indexOf("CodiDovrel"),
              contacteDovrel = r.indexOf("ContacteDovrel");
    QList<Destinatari> llista;
    while (q.next()) {
        const QString codiReas = q.value(reas).toString();
        const QString codiDovrel = q.value(dovrel).toString();
        // Only the previous entry is compared, so the query must keep equal pairs adjacent. Lines
        // placed as A/X, A/X, B/X give two entries; A/X, B/X, A/X would give three. The contacts
        // and the cedent come from the first line of a run, and later ones are ignored.
        if (!llista.isEmpty() && llista.last().CodiReasseguradora == codiReas &&
            llista.last().CodiDovrel == codiDovrel)
            continue;
        llista.append({q.value(cedent).toString(), codiReas, q.value(contacteReas).toString(),
                       codiDovrel, q.value(contacteDovrel).toString()});
    }
    // next() returns false on an error as well as at the end, so a broken read has to be told
    // apart here or it would pass for a short list.
    if (Result<> llegides = LecturaCompleta(c, q); !llegides) return llegides.failure();
    return llista;
}

// The cedent, the producer when the bordereau has one, each by
// NomsCompanyies::nomFitxer, and the date: the letters of one date of a
// cedent and producer.
Result<QString> codiCartaEnviament(Connexio& c, const BorderActual& border)
{
    NomsCompanyies noms(c);
    QStringList parts;
    for (const QString& codi : {border.CodiCedent, border.CodiDovrel}) {
        // A party without a code is left out entirely, so the name gets no empty part between
        // dots.
        if (EsSenseCodi(codi)) continue;
        const Result<QString> nom = noms.nomFitxer(codi);
        if (!nom) return nom;
        parts << *nom;
    }
    // With a cedent, a producer and 15 March 2024 this gives "cedent.producer.20240315"; without a
    // producer, "cedent.20240315".
    return (parts << border.DataBorder.toString(QStringLiteral("yyyyMMdd"))).join('.');
}

// The quarter the bordereau's date falls in, "1" to "4": the number after
// the code's "/" counts bordereaux, not quarters.
QString trimestre(const QDate& data)
{
    // Integer division does the rounding: May gives (5 + 2) / 3 = 2 and December (12 + 2) / 3 = 4.
    // An invalid date gives an empty text.
    return data.isValid() ? QString::number((data.month() + 2) / 3) : QString();
}

} // namespace

Result<MergeData> CartesEnviamentBorder(Connexio& c, const BorderActual& border, const QDate& avui)
{
    const Result<QList<Destinatari>> llista = destinataris(c, border);
    if (!llista) return llista.failure();
    // The quarter comes from the bordereau's date, whereas the year is the first four characters
    // of its code.
    const QStringList comuns = {FormataData(avui, FormatDataCurta), trimestre(border.DataBorder),
                                border.CodiBordero.left(4)};
    NomsCompanyies noms(c);
    Destinataris destinataris(c);
    MergeData dades{CampsCarta, {}};
    for (const Destinatari& d : *llista) {
        // One addressee that cannot be resolved fails the whole set, so no partial batch of
        // letters is merged.
        const Result<AdrecaEnviament> a = destinataris.de(
            d.CodiReasseguradora, d.ContacteReasseguradora, d.CodiDovrel, d.ContacteDovrel);
        if (!a) return a.failure();
        const Result<QString> cedent = noms.nom(d.CodiCedent);
        if (!cedent) return cedent.failure();
        dades.rows << comuns + QStringList{*cedent} + ValorsDestinatari(*a);
    }
    return dades;
}

DocumentsFets GeneraCartaEnviament(Sessio& s, const BorderActual& border)
{
    const Result<MergeData> dades = CartesEnviamentBorder(s.connexio(), border, s.rellotge.avui());
    if (!dades) return DocumentsFets::Fallida(dades.failure());
    DocumentsFets fets;
    // Nothing to merge is news, not a failure.
    if (dades->rows.isEmpty()) {
        fets.avisos << Notice{Notice::Kind::Information, "No hay datos para generar el documento"};
        return fets;
    }
    const Result<QString> codi = codiCartaEnviament(s.connexio(), border);
    if (!codi) return DocumentsFets::Fallida(codi.failure());
    fets = CombinaDocument(s, *codi, PlantillaCartaEnviament, s.config.DocBordereauxPrimes, *dades,
                           AnyDocumentsBorder(border), false, false);
    // Runs over the documents actually written. The document stays in the result even when it
    // cannot be opened, since the error is only added to the notices.
    for (const QString& document : fets.escrits())
        if (const Result<> obert = ObreDocumentWord(s.llancador, document); !obert)
            fets.avisos << Notice{Notice::Kind::Error, obert.failure().message()};
    return fets;
}
