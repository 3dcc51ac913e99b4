/*
 * Produces the cover note of a contract in two stages: records for the merge, one for each
 * placement line, and then a chart of the shares inside the merged document. DadesCoverNote
 * supplies the records, and OmpleGraficCoverNote works on the finished file, so it can only run
 * after the merge. The chart's slices are read again from the placement table, ordered by share,
 * and go both to the embedded workbook and to the chart's own series. The document is saved once,
 * at the end of the filling.
 */
#include "documents/CoverNote.h"

#include "db/Connexio.h"
#include "documents/RegistresContracte.h"
#include "foundation/Numeros.h"
#include "platform/Regional.h"
#include "platform/office/DocxChart.h"
#include "platform/office/XlsxWorkbook.h"
#include "platform/office/ZipPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// DataActual and Codi, seven fields of the addressee and Ordre are shared by all records; the
// three of the line follow, and Darrer closes the row.
const QStringList CampsCoverNote =
    QStringLiteral("DataActual,Codi,NomCedent,ContacteCedent,AdrecaCedent,CPCedent,"
                   "PoblacioCedent,ProvinciaCedent,PaisCedent,Ordre,ObservacionsGlobal,"
                   "NomReasseguradora,Percentatge,Darrer")
        .split(',');
constexpr int CampsLiniaCoverNote = 3; // from ObservacionsGlobal to Percentatge

// A line's company: its reinsurer, else its intermediary.
bool ambReasseguradora(const QSqlQuery& l)
{
    return TeValor(l.value("CodiReasseguradora"));
}

QString companyiaLinia(const QSqlQuery& l)
{
    // The same test picks the code here and the stored name in porcions, so a slice's name and
    // logo belong to the same company.
    return TextDe(l.value(ambReasseguradora(l) ? "CodiReasseguradora" : "CodiDovrel")).trimmed();
}

// The addressee with the contact the contract holds for it, whichever
// contact takes its documents.
Result<QStringList> valorsComunsCoverNote(Connexio& c, const QSqlQuery& h, const QString& codi,
                                          const QDate& avui)
{
    Result<AdrecaEnviament> desti = DestinatariContracte(c, h);
    if (!desti) return desti.failure();
    QStringList valors = ValorsDestinatari(*desti);
    // Position 1 is the contact, after the name. It is overwritten with the contract's own: the
    // producer's when there is one, else the cedent's.
    valors[1] = TextDe(h.value(TeProductor(h) ? "ContacteDovrel" : "ContacteCedent"));
    // The + binds before the <<, so the percentage is appended to the joined list and lands in
    // Ordre, the tenth field.
    return QStringList{FormataData(avui, FormatDataCurta), codi} + valors
           << PercentatgeDocument(NombreDe(h.value("Ordre")));
}

// A slice of the chart: the name stored on the line, the share as a
// fraction, the company's logo file.
struct Porcio {
    QString nom;
    double fraccio = 0;
    QString logo;
};

Result<QList<Porcio>> porcions(Connexio& c, const QString& codi)
{
    // Largest share first; the codes break ties so that equal shares keep a steady order, and with
    // it their colours.
    Result<QSqlQuery> llegides =
        c.consulta("SELECT * FROM ColocacioComu WHERE Codi = ? "
                   "ORDER BY Percentatge DESC, CodiReasseguradora, CodiDovrel",
                   {codi});
    if (!llegides) return llegides.failure();
    QSqlQuery& l = llegides.value();
    QList<Porcio> llista;
    while (l.next()) {
        const Result<QString> logo = LogoCompanyia(c, companyiaLinia(l));
        if (!logo) return logo.failure();
        // A stored 25 becomes 0.25, and a missing percentage counts as 0. Backslashes in the
        // logo's path turn into the forward slashes Qt works with.
        llista.append({TextDe(l.value(ambReasseguradora(l) ? "NomReasseguradora" : "NomDovrel")),
                       NombreDe(l.value("Percentatge")).value_or(0) / 100,
                       logo->trimmed().replace('\\', '/')});
    }
    // next() returns false on an error as well as at the end, so a read cut short must be told
    // apart from a complete one.
    if (Result<> llegides = LecturaCompleta(c, l); !llegides) return llegides.failure();
    return llista;
}

// The colours of the slices without a logo, one per place in the order so
// that neighbours differ: a slice left without fill would not be drawn.
const QStringList ColorsPorcions = {"4472C4", "ED7D31", "A5A5A5", "FFC000", "5B9BD5",
                                    "70AD47", "264478", "9E480E", "636363", "997300"};

// The step at which the chart's filling stopped, and why.
Failure traca(int numero, const QString& motiu)
{
    // The number is filled in first and the reason last, so a "%1" inside the reason's text is
    // left alone.
    return Failure(QString("Traza: %1 %2").arg(numero).arg(motiu));
}

// The sheet "Dades" of the workbook given, written with the slices from row 2.
Result<QByteArray> llibreAmbDades(const QByteArray& llibre, const QList<Porcio>& llista)
{
    // The workbook is opened by path, so the bytes pass through a temporary file. The directory is
    // declared before the file and so is removed after it has been closed.
    QTemporaryDir dir;
    const QString cami = dir.filePath("Grafic.xlsx");
    QFile f(cami);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(llibre) != llibre.size())
        return traca(2, "No se puede abrir el libro del gráfico");
    // Flushes the bytes to disk before the workbook reads the same path.
    f.close();
    XlsxWorkbook workbook;
    if (const Result<> obert = workbook.open(cami); !obert) return traca(2, obert.failure().text());
    const Result<XlsxSheet*> dades = workbook.sheet("Dades");
    if (!dades) return traca(3, dades.failure().text());
    // Slice 0 goes to row 2, name in column 1 and share in column 2; row 1 is left as it is.
    for (int i = 0; i < llista.size(); ++i) {
        (*dades)->setValue({i + 2, 1}, llista[i].nom);
        (*dades)->setValue({i + 2, 2}, llista[i].fraccio);
    }
    if (const Result<> desat = workbook.saveAs(cami); !desat)
        return traca(3, desat.failure().text());
    if (!f.open(QIODevice::ReadOnly)) return traca(3, f.errorString());
    return f.readAll();
}

} // namespace

Result<MergeData> DadesCoverNote(Connexio& c, const QString& codiContracte, const QDate& avui)
{
    Result<QSqlQuery> h =
        LlegeixContracte(c, "SELECT * FROM CapcaComu WHERE Codi = ?", codiContracte);
    if (!h) return h.failure();
    Result<QStringList> comuns = valorsComunsCoverNote(c, *h, codiContracte, avui);
    if (!comuns) return comuns.failure();
    NomsCompanyies noms(c);
    // One collector serves all the lines, and each record takes its text after adding its own
    // remarks. It must therefore live outside the callback.
    ObservacionsGlobals observacions;
    Result<QList<QStringList>> linies =
        LiniesColocacio(c, codiContracte, [&](const QSqlQuery& l) -> Result<QStringList> {
            const QString companyia = companyiaLinia(l);
            const Result<QString> nom = noms.nom(companyia);
            if (!nom) return nom.failure();
            // The remarks go under the full name, while the record's NomReasseguradora takes the
            // short one.
            const Result<QString> nomBreu = noms.nomBreuFitxer(companyia);
            if (!nomBreu) return nomBreu.failure();
            observacions.afegeix(*nom, l.value("Observacions"));
            return QStringList{observacions.text(), *nomBreu,
                               PercentatgeDocument(NombreDe(l.value("Percentatge")))};
        });
    if (!linies) return linies.failure();
    return RegistresAmbDarrer(CampsCoverNote, *comuns, *linies, CampsLiniaCoverNote);
}

Result<> OmpleGraficCoverNote(Connexio& c, const QString& codiContracte, const QString& document)
{
    office::ZipPackage paquet;
    if (const Result<> obert = paquet.open(document); !obert)
        return traca(1, obert.failure().text());
    DocxChart grafic(paquet);
    if (const Result<> obert = grafic.open(); !obert) return traca(1, obert.failure().text());
    const Result<QList<Porcio>> llista = porcions(c, codiContracte);
    if (!llista) return traca(1, llista.failure().message());
    // Without placement lines the chart and the document stay as the merge left them, and this is
    // no failure.
    if (llista->isEmpty()) return {};

    const Result<QByteArray> llibre = grafic.workbook();
    if (!llibre) return traca(2, llibre.failure().text());
    const Result<QByteArray> escrit = llibreAmbDades(*llibre, *llista);
    if (!escrit) return escrit.failure();
    // A chart keeps its data twice, in the embedded workbook and as values cached in the chart
    // itself. Both are set from the same list in the same order, or the picture would change when
    // someone edits the data.
    grafic.setWorkbook(*escrit);
    QStringList noms;
    QList<double> fraccions;
    for (const Porcio& p : *llista) {
        noms << p.nom;
        fraccions << p.fraccio;
    }
    grafic.setSeries("Dades", "Participación", noms, fraccions);

    for (int k = 0; k < llista->size(); ++k) {
        const QString& logo = (*llista)[k].logo;
        if (logo.isEmpty() || !QFileInfo(logo).isFile()) {
            // Also used when the logo's path leads to no file. The colours repeat after ten: slice
            // 12 takes index 2, "A5A5A5".
            grafic.setPointColour(k, ColorsPorcions[k % ColorsPorcions.size()]);
            continue;
        }
        if (const Result<> posat = grafic.setPointPicture(k, logo); !posat)
            return traca(6, posat.failure().text());
    }
    // The chart's changes must go back into the package before it is saved. Since the save comes
    // last, a failure in an earlier step leaves the merged document unsaved by this function.
    grafic.store();
    if (const Result<> desat = paquet.save(document); !desat)
        return traca(8, desat.failure().text());
    return {};
}

DocumentsFets GeneraCoverNote(Sessio& s, const ContracteDocuments& contracte)
{
    Connexio& c = s.connexio();
    // The records are read before the call and passed as a Result, failure included. The callback
    // receives the merged document's path and fills its chart.
    return CombinaDocumentContracte(s, contracte, "CoverNote", s.config.DocCoverNote,
                                    DadesCoverNote(c, contracte.CodiContracte, s.rellotge.avui()),
                                    [&](const QString& document) {
                                        return OmpleGraficCoverNote(c, contracte.CodiContracte,
                                                                    document);
                                    });
}
