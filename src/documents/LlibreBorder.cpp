/*
 * Builds one Excel workbook for each run of bordereau lines that LectorTirades hands over.
 * GeneraLlibresBorder drives it: for each run it opens the template afresh, works out the file
 * name, stops if that file exists, then fills in the heading and the lines and saves. The
 * FormaLlibreBorder it receives decides the blocks, the groups and how a line is written, so the
 * code here is common to every kind of workbook. The heading has to be written before the lines,
 * because inserting lines moves the template's lower rows.
 */
#include "documents/LlibreBorder.h"

#include "db/DataValor.h"
#include "foundation/Companyies.h"
#include "foundation/Documents.h"
#include "foundation/Numeros.h"
#include "platform/office/XlsxWorkbook.h"

#include <QDir>
#include <QFileInfo>

namespace {

// "English (Spanish)", the Spanish name in small italics.
void escriuNomDoble(XlsxSheet& full, const char* cella, const QString& angles,
                    const QString& espanyol)
{
    full.setValue(cella, angles + " (" + espanyol + ")");
    // The offset skips the English name and the " (" after it: for a name of 4 letters the small
    // italics start at 6 and end before the closing bracket.
    full.setTextFont(cella, int(angles.size()) + 2, int(espanyol.size()), {true, 8});
}

// The party's name in its cell, or its row hidden when the run has none.
Result<> escriuPartLlibre(NomsCompanyies& noms, XlsxSheet& full, int fila, bool te,
                          const QString& codi)
{
    if (!te) {
        full.setRowHidden(fila);
        return {};
    }
    const Result<QString> nom = noms.nom(codi);
    if (!nom) return nom.failure();
    full.setValue({fila, 3}, *nom);
    return {};
}

Result<> escriuCapcaleraLlibre(NomsCompanyies& noms, XlsxSheet& full, const BorderActual& border,
                               const TiradaBorder& t, int filaData)
{
    escriuNomDoble(full, "C7", DescripcioNegociAngles(t.Tipus, t.facultatiuObligatori),
                   DescripcioNegoci(t.Tipus, t.facultatiuObligatori));
    escriuNomDoble(full, "C8", t.NomRamAngles, t.NomRam);
    const bool ambDovrel = !t.CodiDovrel.isEmpty();
    const bool ambReasseguradora = !t.CodiReasseguradora.isEmpty();
    if (Result<> fet = escriuPartLlibre(noms, full, 9, ambDovrel, t.CodiDovrel); !fet) return fet;
    // The reinsurer's row is hidden only when an intermediary stands alone. A run with neither
    // keeps row 10, and its empty code is looked up like any other.
    if (Result<> fet =
            escriuPartLlibre(noms, full, 10, !ambDovrel || ambReasseguradora, t.CodiReasseguradora);
        !fet)
        return fet;
    if (Result<> fet = escriuPartLlibre(noms, full, 11, true, t.CodiCedent); !fet) return fet;
    const QString data = border.DataBorder.toString(QStringLiteral("dd/MM/yyyy"));
    full.setValue("L2", data);
    full.setValue("L3", border.CodiBordero);
    // filaData is the row in the template as designed; the date then moves down with the rows that
    // escriuLiniesLlibre inserts above it.
    full.setValue({filaData, 2}, data);
    return {};
}

// The lines of each block from its row, the template's rows below moved
// down by the lines written before them.
void escriuLiniesLlibre(XlsxSheet& full, const TiradaBorder& t, const FormaLlibreBorder& forma)
{
    // Blocks must be listed from top to bottom, as each start is shifted by the lines already
    // written. With blocks at rows 15 and 18 and 3 lines in the first, those fill rows 15 to 17
    // and the second block starts at 18 + 3 = 21.
    int afegides = 0;
    for (int b = 0; b < forma.filesBlocs.size(); ++b) {
        QList<const LiniaLlibreBorder*> linies;
        for (const LiniaLlibreBorder& l : t.linies)
            if (forma.bloc(l) == b) linies << &l;
        // A block without lines inserts nothing, so its template row stays as it is and the shift
        // does not grow.
        if (linies.isEmpty()) continue;
        const int primera = forma.filesBlocs[b] + afegides;
        full.insertRowsAfter(primera, int(linies.size()));
        QString codiAnterior;
        int grupAnterior = 0;
        for (int i = 0; i < linies.size(); ++i) {
            const LiniaLlibreBorder& l = *linies[i];
            const int fila = primera + i;
            forma.escriuLinia(full, fila, l);
            const int grup = forma.grup(l);
            // The code is written again when the group changes within one contract, and on the
            // first line of each block, even if the block before ended with the same contract.
            if (i == 0 || l.Codi != codiAnterior || grup != grupAnterior)
                full.setValue({fila, 1}, l.Codi);
            codiAnterior = l.Codi;
            grupAnterior = grup;
        }
        afegides += int(linies.size());
    }
}

// The run's name: the cedent, the intermediary and the reinsurer when
// there are, each by NomsCompanyies::nomFitxer, type, branch and date.
Result<QString> codiLlibre(NomsCompanyies& noms, const BorderActual& border, const TiradaBorder& t)
{
    QStringList codis = {t.CodiCedent};
    if (!t.CodiDovrel.isEmpty()) codis << t.CodiDovrel;
    // The same test as for row 10 of the heading, so the file name and the sheet name the same
    // parties.
    if (t.CodiDovrel.isEmpty() || !t.CodiReasseguradora.isEmpty()) codis << t.CodiReasseguradora;
    QStringList parts;
    for (const QString& codi : codis) {
        const Result<QString> nom = noms.nomFitxer(codi);
        if (!nom) return nom;
        parts << *nom;
    }
    parts << t.Tipus << t.CodiRam << border.DataBorder.toString("yyyyMMdd");
    return parts.join('.');
}

bool existeixLlibre(const QString& base)
{
    // An .xls of the same name also counts as the document already made, although only .xlsx is
    // written here.
    return QFileInfo::exists(base + ".xlsx") || QFileInfo::exists(base + ".xls");
}

} // namespace

QVariant DataLlibre(const QVariant& data)
{
    return TeValor(data) ? QVariant(DataDeValor(data).toString("dd/MM/yyyy")) : QVariant();
}

DocumentsFets GeneraLlibresBorder(Sessio& s, const BorderActual& border,
                                  const FormaLlibreBorder& forma)
{
    Connexio& c = s.connexio();
    LectorTirades lector(c, border, forma.tipusBorder);
    if (!lector.estat()) return DocumentsFets::Fallida(lector.estat().failure());
    const Result<QString> plantilla =
        PlantillaDocument(s, QString::fromLatin1(forma.nom) + ".xlsx");
    DocumentsFets fets;
    NomsCompanyies noms(c);
    for (;;) {
        const Result<std::optional<TiradaBorder>> tirada = lector.seguent();
        if (!tirada) return fets.falla(tirada.failure());
        if (!*tirada) break;
        // The template's failure is held back until there is a run to write: a bordereau without
        // lines ends with no documents and no error.
        if (!plantilla) return fets.falla(plantilla.failure());
        const TiradaBorder& t = **tirada;
        // Each run needs its own copy of the template, since the inserted lines leave the row
        // numbers of the last one changed.
        XlsxWorkbook llibre;
        const Result<> obert = llibre.open(*plantilla);
        const Result<XlsxSheet*> primer = obert ? llibre.sheet(0) : obert.failure();
        if (!primer) return fets.falla(primer.failure());
        XlsxSheet* full = *primer;
        const Result<QString> codi = codiLlibre(noms, border, t);
        if (!codi) return fets.falla(codi.failure());
        const QString base =
            CamiDocument(s, *codi, forma.nom, s.config.*forma.carpeta, AnyDocumentsBorder(border));
        const QString cami = base + ".xlsx";
        // Checked before anything is written to the sheet. Workbooks saved for earlier runs in
        // this same call stay, and later runs are not reached.
        if (existeixLlibre(base)) {
            fets.avisos << Notice{Notice::Kind::Information, "El documento ya existe"};
            fets.omes(cami);
            return fets;
        }
        if (const Result<> capcalera =
                escriuCapcaleraLlibre(noms, *full, border, t, forma.filaData);
            !capcalera) {
            fets.falla(cami, capcalera.failure().message());
            return fets;
        }
        escriuLiniesLlibre(*full, t, forma);
        // The outcome of saving is added to the rest and the walk goes on to the next run, unlike
        // a failure in the heading, which ends it.
        fets += DesaLlibre(llibre, cami);
    }
    return fets;
}
