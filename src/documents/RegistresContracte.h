#pragma once

#include "documents/DocumentsContracte.h"
#include "foundation/Companyies.h"
#include "foundation/Documents.h"
#include "foundation/Sessio.h"
#include "platform/office/MergeData.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <optional>

class Connexio;

// What the records of a contract's documents are made of: the contract's
// row, its addressee, the values in the documents' forms, the running text
// of the placement lines' observations and the records closed by "Darrer".

// How amounts show in the contract documents: a blank for zero.
inline const QString FormatImportDocument = QStringLiteral("#,##0.00 €;-#,##0.00 €; ");

// A stored amount in that form, or in another (`format`); empty for Null.
// An amount that cannot be read is refused (LlegeixImportOpcional): the
// document is not made, rather than print it blank.
Result<QString> ImportDocument(const QVariant& v, const QString& format = FormatImportDocument);

// A column as text, Null as empty.
QString TextDe(const QVariant& v);
// A column as a number; none for Null.
std::optional<double> NombreDe(const QVariant& v);
// A rate or a share, "#0.0000%"; "%" alone for none.
QString PercentatgeDocument(const std::optional<double>& v);
// The period of cover from the row's hours and days: `des` + HoraEfecte +
// " " + `de` + " " + DataEfecte, `fins` + the same of the end.
QString VigenciaContracte(const QSqlQuery& h, const char* des, const char* fins, const char* de,
                          QStringView format);

// The contract's row read by `sql` (its code bound to the one "?"), on it;
// ContracteInexistent when it is no longer there.
Result<QSqlQuery> LlegeixContracte(Connexio& c, const QString& sql, const QString& codiContracte);

// The contract's producer when it has one (TeValor), else its cedent.
bool TeProductor(const QSqlQuery& h);
QString CodiCedentDovrel(const QSqlQuery& h);

// The contract's terms, which its debit note, supplements and endorsements
// start with: the date, the contract, its kind, cedent, producer, insured,
// branch, the period given in Spanish and English, the payment clause, the
// order and the premium given. `h` is the contract's row, with its branch's
// NomRamAngles.
inline const QStringList CampsTermes = {
    "DataActual", "Codi",      "Tipus",        "TipusAngles", "NomCedent",      "NomCedentDovrel",
    "Assegurat",  "NomRam",    "NomRamAngles", "Vigencia",    "VigenciaAngles", "ClausulaPagament",
    "Ordre",      "PrimaTotal"};
Result<QStringList> TermesContracte(NomsCompanyies& noms, const QSqlQuery& h, const QString& codi,
                                    const QDate& avui, const QString& vigencia,
                                    const QString& vigenciaAngles, const QVariant& prima);

// Who a contract's document goes to: its producer with ContacteDovrel when
// it has one, else its cedent with ContacteCedent.
Result<AdrecaEnviament> DestinatariContracte(Connexio& c, const QSqlQuery& h);
// The same among a run's addressees.
Result<AdrecaEnviament> DestinatariContracte(Destinataris& d, const QSqlQuery& h);
// The same for each row of a query, its columns found once: a value read by
// its column's name looks the column up again every time.
class ColumnesDestinatari {
public:
    explicit ColumnesDestinatari(const QSqlRecord& r);
    Result<AdrecaEnviament> de(Destinataris& d, const QSqlQuery& h) const;

private:
    int cedent_, contacteCedent_, dovrel_, contacteDovrel_;
};
// The addressee's name, contact, address, post code, town, province and
// country, in that order.
inline const QStringList CampsDestinatari = {"NomDesti",      "ContacteDesti",  "AdrecaDesti",
                                             "CPDesti",       "PoblacioDesti", "ProvinciaDesti",
                                             "PaisDesti"};
QStringList ValorsDestinatari(const AdrecaEnviament& a);

// A line of a debit note or a supplement: who takes it, its rates and its
// amounts.
inline const QStringList CampsLiniaNota = {"NomReasseguradoraDovrel",
                                           "NomRIDovrel",
                                           "ComisioCedentDovrel",
                                           "Percentatge",
                                           "PrimaCedida",
                                           "ImportComisio",
                                           "PrimaNeta"};
// Who takes a line: its reinsurer, or its intermediary when it has no
// reinsurer; then the intermediary beside a reinsurer, else nothing.
Result<QStringList> NomsLinia(NomsCompanyies& noms, const QString& reasseguradora,
                              const QString& dovrel);

// The contract's placement lines in key order, each one's values as
// `valors` makes them from its row; the first line it fails on ends them.
Result<QList<QStringList>>
LiniesColocacio(Connexio& c, const QString& codiContracte,
                const std::function<Result<QStringList>(const QSqlQuery& linia)>& valors);

// The placement lines' observations gathered as the lines come: for each
// line that has some, the company's name, a blank line, the text as stored
// and a blank line.
class ObservacionsGlobals {
public:
    void afegeix(const QString& nomCompanyia, const QVariant& observacions);
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The records of a document that lists its lines: each line's values after
// the common ones and "Darrer" after them, "S" on the last; without lines,
// one record whose `campsLinia` line values are empty.
MergeData RegistresAmbDarrer(const QStringList& camps, const QStringList& comuns,
                             const QList<QStringList>& linies, int campsLinia);

// Merges a contract's records into its one document of the kind `nom`,
// under the contract's document code and year; an existing one is left
// alone, with "El documento ya existe". A failure to read the records is
// the run's; `acaba` finishes the merged document (AcabaDocument).
DocumentsFets CombinaDocumentContracte(Sessio& s, const ContracteDocuments& contracte,
                                       const QString& nom, const QString& carpeta,
                                       const Result<MergeData>& dades,
                                       const AcabaDocument& acaba = {});
