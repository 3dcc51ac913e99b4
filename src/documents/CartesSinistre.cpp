/*
 * Writes the letters to reinsurers and intermediaries about a contract's claims and reserves, and
 * marks each movement as claimed. A model per kind of letter supplies the query, the field names,
 * the closing fields, the template and the folder, so the rest of the code is common to all three.
 * CartesSinistre first turns every row into a named letter without writing anything. generaCartes
 * then takes those letters a movement at a time and gives each group to a Reclamacio, which ties
 * the letters to the database mark. This depends on the queries returning a movement's rows
 * together.
 */
#include "documents/CartesSinistre.h"

#include "bordereaux/LiniesBorder.h"
#include "db/Connexio.h"
#include "db/DataValor.h"
#include "db/Import.h"
#include "documents/RegistresContracte.h"
#include "foundation/Documents.h"
#include "foundation/TipusContractes.h"
#include "platform/Regional.h"

#include <QSet>

namespace {

// Fields 1 to 11 of every letter: the date, the addressee, the movement and
// its cedent.
const QStringList CampsCarta = {"DataActual", "NomReass",      "ContacteReass",  "AdrecaReass",
                                "CPReass",    "PoblacioReass", "ProvinciaReass", "PaisReass",
                                "Codi",       "RefSinistre",   "NomCedent"};

// What the three selections share: the movement, the placement line with
// its parties, the reinsurer's short name; the movements of the contract of
// one communication kind not claimed yet, by movement and line.
const QString ColumnesCarta = QStringLiteral(
    "SELECT MEC.Codi, MEC.Referencia, MEC.NumMoviment, MEC.CodiCedent, Col.CodiReasseguradora,"
    " Col.ContacteReasseguradora, Col.CodiDovrel, Col.ContacteDovrel,"
    " Rea.NomBreu AS NomBreuReasseguradora");
// Ordering by movement first is what lets generaCartes group neighbouring rows. The null test on
// DataReclamacio drops movements whose mark was kept by an earlier run. The left join keeps a
// placement line even when its reinsurer has no company row. The two placeholders are the contract
// and the communication kind, in that order.
const QString CondicioCarta =
    QStringLiteral(" LEFT JOIN Companyies Rea ON Rea.CodiCompanyia = Col.CodiReasseguradora"
                   " WHERE MEC.Codi = ? AND MEC.TipusComunicacio = ? AND MEC.DataReclamacio IS NULL"
                   " ORDER BY MEC.NumMoviment, Col.CodiReasseguradora, Col.CodiDovrel");
// Contract, reinsurer and intermediary must all agree; joining on fewer would pair an amount with
// another party's placement line.
const QString LiniaDesglos = QStringLiteral(
    " JOIN ColocacioComu Col ON Col.Codi = MED.Codi"
    " AND Col.CodiReasseguradora = MED.CodiReasseguradora AND Col.CodiDovrel = MED.CodiDovrel");

// Every placement line of the contract for each movement.
const QString SqlAvisSinistre = ColumnesCarta + ", MEC.Observacions" +
                                " FROM MovimentsEconomics MEC"
                                " JOIN ColocacioComu Col ON Col.Codi = MEC.Codi" +
                                CondicioCarta;

// Each breakdown row with its line, and the cedent's first default account.
const QString SqlSinistreComptat =
    ColumnesCarta + ", MED.ImportMov, Bnc.Titular, Bnc.NomBanc, Bnc.IBAN" +
    " FROM MovimentsEconomicsDesglos MED" + LiniaDesglos +
    " JOIN MovimentsEconomics MEC ON MEC.Codi = MED.Codi AND MEC.NumMoviment = MED.NumMoviment"
    " LEFT JOIN CompanyiesBancs Bnc ON Bnc.CodiCompanyia = MEC.CodiCedent AND Bnc.NumBanc ="
    " (SELECT MIN(Def.NumBanc) FROM CompanyiesBancs Def"
    " WHERE Def.CodiCompanyia = MEC.CodiCedent AND Def.BancDefecte <> 0)" +
    CondicioCarta;

// Each breakdown row with its line, the contract's kind and branch.
QString sqlAvisReserva(const Dialecte& d)
{
    // Built on each call, unlike the two constant statements, because the column for the variable
    // text depends on the database dialect.
    return ColumnesCarta +
           ", MEC.DataInicial, MEC.ConcepteCostos, MEC.ImportTotal, MED.ImportMov,"
           " Col.Percentatge, CC.FacultatiuObligatori, Rams.NomRamAngles, " +
           ColumnaTexteVariable(d) +
           " FROM MovimentsEconomics MEC"
           " JOIN MovimentsEconomicsDesglos MED ON MED.Codi = MEC.Codi"
           " AND MED.NumMoviment = MEC.NumMoviment" +
           LiniaDesglos +
           " JOIN CapcaComu CC ON CC.Codi = MEC.Codi"
           " JOIN Rams ON Rams.CodiRam = CC.CodiRam" +
           CondicioCarta;
}

Result<QStringList> cuaAvisSinistre(const QSqlQuery& q)
{
    // Double quotes and CR LF pairs are removed with nothing put in their place; a line feed on
    // its own stays.
    return QStringList{TextDe(q.value("Observacions")).remove('"').remove(QStringLiteral("\r\n"))};
}

// The amount claimed: one that cannot be read makes no letter.
Result<QStringList> cuaSinistreComptat(const QSqlQuery& q)
{
    const Result<QString> import = ImportDocument(q.value("ImportMov"));
    if (!import) return import.failure();
    return QStringList{TextDe(q.value("Titular")), TextDe(q.value("NomBanc")),
                       TextDe(q.value("IBAN")), *import};
}

// Either amount failing to be read fails the letter, while a percentage that yields no number just
// leaves its field empty. The values must follow the order of the nine names that modelCarta adds
// for this kind.
Result<QStringList> cuaAvisReserva(const QSqlQuery& q)
{
    const Result<QString> total = ImportDocument(q.value("ImportTotal"), FormatEuros);
    if (!total) return total.failure();
    const Result<QString> reassegurat = ImportDocument(q.value("ImportMov"), FormatEuros);
    if (!reassegurat) return reassegurat.failure();
    const std::optional<double> percentatge = NombreDe(q.value("Percentatge"));
    return QStringList{DescripcioNegociAngles(TextDe(q.value("Codi")),
                                              q.value("FacultatiuObligatori").toInt() != 0),
                       TextDe(q.value("NomRamAngles")),
                       PrimeraLinia(TextDe(q.value("TexteVariable"))),
                       TextDe(q.value("Referencia")),
                       FormataData(DataDeValor(q.value("DataInicial")), u"dd/mm/yyyy"),
                       TextDe(q.value("ConcepteCostos")),
                       *total,
                       percentatge ? FormataNumero(*percentatge, FormatTaxa) : QString(),
                       *reassegurat};
}

// How one kind of letter is made and filed.
struct ModelCarta {
    // Bound to the query's second placeholder, compared with TipusComunicacio.
    const char* comunicacio;
    // The common eleven names followed by the kind's own; their number and order must match what
    // cua returns.
    QStringList camps;
    QString sql;
    Result<QStringList> (*cua)(const QSqlQuery& q); // the fields after the eleventh
    bool perFila;                                   // a letter per breakdown row
    const char* plantilla;
    // A pointer to member, so the model names the setting and the folder is read from the
    // session's configuration when the letter is made.
    QString DadesConfiguracio::*carpeta;
};

// A new kind needs its names, query and closing function changed together, as nothing here checks
// that they agree.
ModelCarta modelCarta(const Dialecte& d, TipusCartaSinistre tipus)
{
    using D = DadesConfiguracio;
    switch (tipus) {
    case TipusCartaSinistre::SinistreComptat:
        return {"S",
                CampsCarta + QStringList{"TitularBanc", "NomBanc", "IBAN", " Import"},
                SqlSinistreComptat,
                cuaSinistreComptat,
                true,
                "CartaSiniestroContado",
                &D::DocSinistreComptat};
    case TipusCartaSinistre::AvisReserva:
        return {"R",
                CampsCarta + QStringList{"Modalitat", "NomRam", "NomAssegurat", "Referencia",
                                         "DataSinistre", "ConcepteCostos", "ImportTotal",
                                         "PercReass", "ImportReass"},
                sqlAvisReserva(d),
                cuaAvisReserva,
                true,
                "CartaAvisoReserva",
                &D::DocAvisSinistre};
    // Leaves the switch for the return below it, so every path of the function yields a model.
    case TipusCartaSinistre::AvisSinistre:
        break;
    }
    return {"A",
            CampsCarta + QStringList{"Observacions"},
            SqlAvisSinistre,
            cuaAvisSinistre,
            false,
            "CartaAvisoSiniestro",
            &D::DocAvisSinistre};
}

// One movement's letters and its claim, all landing or none: the claim is
// written first, kept only once a letter was written, and every letter of
// the movement taken back when one fails.
class Reclamacio {
public:
    // Keeps references only: the session, contract, model and result must outlive the object.
    // generaCartes uses each one within a single expression.
    Reclamacio(Sessio& s, const ContracteDocuments& contracte, const ModelCarta& m,
               DocumentsFets& fets)
        : s_(s)
        , c_(s.connexio())
        , contracte_(contracte)
        , model_(m)
        , fets_(fets)
    {
    }

    // False when the run is to end.
    bool reclama(const QList<CartaSinistre>& cartes)
    {
        // Needs at least one letter, all of the same movement. The number is stored before
        // anything can fail because noReclamat prints it.
        numero_ = cartes.first().NumMoviment;
        Transaccio tx(c_);
        if (!tx.ok()) return noReclamat(tx.failure().message());
        // Writing the mark ahead of the letters means a refused update ends the run with no
        // document of this movement made.
        const Result<> marcat =
            c_.escriu("UPDATE MovimentsEconomics SET Modificable = 0, DataReclamacio = ?"
                      " WHERE Codi = ? AND NumMoviment = ?",
                      {s_.rellotge.avui(), contracte_.CodiContracte, numero_});
        if (!marcat) return noReclamat(marcat.failure().message());
        // Kept apart from fets_ so that taking letters back touches this movement only and not
        // those finished before it.
        DocumentsFets moviment;
        for (const CartaSinistre& carta : cartes) {
            moviment += CombinaDocument(s_, carta.codi, model_.plantilla, s_.config.*model_.carpeta,
                                        carta.dades, contracte_.CodiAny, true, true);
            // Returning here skips confirma, so the mark is not kept and the movement can be
            // listed again.
            if (moviment.darrer() == DocumentFet::Estat::Fallit) return retira(moviment);
        }
        // If no letter was written, confirma is not called and the mark is not kept, yet the
        // result is still added and the run goes on to the next movement.
        if (!moviment.escrits().isEmpty())
            if (Result<> confirmat = tx.confirma(); !confirmat) {
                // The letters exist by now but the mark did not land, so they are withdrawn before
                // the error is told.
                retira(moviment);
                return noReclamat(confirmat.failure().message());
            }
        fets_ += moviment;
        return true;
    }

private:
    // Takes the movement's letters back, then passes its outcome on so that the failure is still
    // reported. Returns false so the caller can end the run with it.
    bool retira(DocumentsFets& moviment)
    {
        moviment.retira();
        fets_ += moviment;
        return false;
    }

    // Tells the reason with the movement and contract, and returns false for the same use as
    // retira.
    bool noReclamat(const QString& motiu)
    {
        fets_.avisos << Notice{Notice::Kind::Error,
                               "No se ha podido marcar como reclamado el movimiento " +
                                   QString::number(numero_) + " del contrato " +
                                   contracte_.CodiContracte + ": " + motiu};
        return false;
    }

    Sessio& s_;
    Connexio& c_;
    const ContracteDocuments& contracte_;
    const ModelCarta& model_;
    DocumentsFets& fets_;
    int numero_ = 0;
};

// The letters a movement at a time; none when the template is missing,
// which is told once.
DocumentsFets generaCartes(Sessio& s, const ContracteDocuments& contracte, TipusCartaSinistre tipus)
{
    // Every letter is prepared before the first is written, so a failed read or an unreadable
    // amount leaves no document and no mark behind.
    const Result<QList<CartaSinistre>> cartes =
        CartesSinistre(s.connexio(), contracte.CodiContracte, tipus, s.rellotge.avui());
    if (!cartes) return DocumentsFets::Fallida(cartes.failure());
    const ModelCarta m = modelCarta(s.connexio().dialecte(), tipus);
    // Having nothing to claim returns an empty result, and does so before the template is looked
    // for.
    if (cartes->isEmpty()) return {};
    if (const Result<QString> model = PlantillaDocument(s, QString(m.plantilla) + ".docx"); !model)
        return DocumentsFets::Fallida(model.failure());
    DocumentsFets fets;
    // Each pass takes one stretch of equal movement numbers. For 3, 3, 5 the first pass has i = 0
    // and fi = 2, the second i = 2 and fi = 3. Since fi starts at i, the stretch holds at least
    // one letter.
    for (qsizetype i = 0; i < cartes->size();) {
        qsizetype fi = i;
        while (fi < cartes->size() && (*cartes)[fi].NumMoviment == (*cartes)[i].NumMoviment)
            ++fi;
        // Stopping here leaves the movements already confirmed as they are; their letters stay in
        // the result.
        if (!Reclamacio(s, contracte, m, fets).reclama(cartes->mid(i, fi - i))) break;
        i = fi;
    }
    return fets;
}

} // namespace

Result<QList<CartaSinistre>> CartesSinistre(Connexio& c, const QString& codiContracte,
                                            TipusCartaSinistre tipus, const QDate& avui)
{
    // Asked first so that a contract that is gone is told as a failure; the main query alone would
    // just return no rows.
    if (Result<QSqlQuery> h =
            LlegeixContracte(c, "SELECT Codi FROM CapcaComu WHERE Codi = ?", codiContracte);
        !h)
        return h.failure();
    const ModelCarta m = modelCarta(c.dialecte(), tipus);
    Result<QSqlQuery> llegida =
        c.consulta(m.sql, {codiContracte, QString::fromLatin1(m.comunicacio)});
    if (!llegida) return llegida.failure();
    QSqlQuery& q = llegida.value();
    QList<CartaSinistre> cartes;
    // Holds names given within this call only; it knows nothing of documents left by earlier runs.
    QSet<QString> noms; // the letters named so far
    NomsCompanyies companyies(c);
    while (q.next()) {
        const QString codiReasseguradora = TextDe(q.value("CodiReasseguradora"));
        const Result<AdrecaEnviament> a = DadesEnviament(
            c, codiReasseguradora, TextDe(q.value("ContacteReasseguradora")),
            TextDe(q.value("CodiDovrel")), TextDe(q.value("ContacteDovrel")));
        if (!a) return a.failure();
        const Result<QString> desti = companyies.nomFitxer(a->Codi, a->NomBreu);
        if (!desti) return desti.failure();
        const int numero = q.value("NumMoviment").toInt();
        // The claims of one policy share its reference: the movement's
        // number gives each its own letters.
        QString codi = CodiDocumentContracte(codiContracte) + '.' + TextDe(q.value("Referencia")) +
                       '.' + QString::number(numero) + '.' + *desti;
        // Each breakdown row claims an amount of its own: a second letter of
        // the movement to the same name must not be refused as existing.
        if (m.perFila && noms.contains(codi)) {
            const Result<QString> reasseguradora = companyies.nomFitxer(
                codiReasseguradora, TextDe(q.value("NomBreuReasseguradora")));
            if (!reasseguradora) return reasseguradora.failure();
            codi += '.' + *reasseguradora;
        }
        // The final name is stored, with the reinsurer's part when one was added.
        noms.insert(codi);
        const Result<QString> cedent = companyies.nom(TextDe(q.value("CodiCedent")).trimmed());
        if (!cedent) return cedent.failure();
        const Result<QStringList> cua = m.cua(q);
        if (!cua) return cua.failure();
        // Joined in the order of the model's names: date, addressee, code, reference and cedent,
        // then the closing fields.
        const QStringList valors =
            QStringList{FormataData(avui, FormatDataCurta)} + ValorsDestinatari(*a) +
            QStringList{TextDe(q.value("Codi")), TextDe(q.value("Referencia")), *cedent} + *cua;
        // The movement's number travels with the letter because generaCartes groups by it and
        // Reclamacio marks by it.
        cartes.append({numero, codi, MergeData{m.camps, QList<QStringList>{valors}}});
    }
    // Without this check a read cut short would look complete, and a movement could be marked
    // claimed with some of its letters never made.
    if (Result<> llegides = LecturaCompleta(c, q); !llegides) return llegides.failure();
    return cartes;
}

DocumentsFets GeneraCartaAvisoSiniestro(Sessio& s, const ContracteDocuments& contracte)
{
    return generaCartes(s, contracte, TipusCartaSinistre::AvisSinistre);
}

// Covers movements of kind "S", with a letter for each breakdown row.
DocumentsFets GeneraCartaSiniestroContado(Sessio& s, const ContracteDocuments& contracte)
{
    return generaCartes(s, contracte, TipusCartaSinistre::SinistreComptat);
}

// Its letters go to the same folder setting as the claim notices, under a different template.
DocumentsFets GeneraCartaAvisoReserva(Sessio& s, const ContracteDocuments& contracte)
{
    return generaCartes(s, contracte, TipusCartaSinistre::AvisReserva);
}
