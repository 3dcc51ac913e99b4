/*
 * Reads a movement's breakdown rows, arranges them as text lines for a grid, and corrects one
 * stored amount by hand. LiniesGraellaDesglos relies on the order in which LlegeixDesglosMoviment
 * returns the rows, since it closes a group as soon as CodiDovrel changes. CampDeColumna ties a
 * grid column to the field that CorregeixDesglos may write. Headings, texts, colours and that
 * mapping all go by column position, so moving a column means changing each of them.
 */
#include "GraellaDesglos.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Numeros.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"

#include <QSqlQuery>
#include <tuple>

namespace {

const QString Guions = QStringLiteral("-----------------");

// The seven amounts of a row, in the order of columns 3 to 9.
std::array<Import, 7> imports(const FilaDesglos& f)
{
    return {f.ImportMov,   f.RetencioCed, f.ImportCed,     f.Corretatge,
            f.RetencioRea, f.ImportRea,   f.ImportSubAgent};
}

void sumaA(std::array<Import, 7>& suma, const FilaDesglos& f)
{
    const std::array<Import, 7> i = imports(f);
    for (size_t k = 0; k < i.size(); ++k)
        suma[k] += i[k];
}

void escriuImports(LiniaGraellaDesglos& l, const std::array<Import, 7>& i)
{
    // Amount k goes to column 3 + k, which fills 3 to 9 and leaves the other columns of the line
    // as they were.
    for (size_t k = 0; k < i.size(); ++k)
        l.textos[3 + k] = i[k].formata(FormatEuros);
}

LiniaGraellaDesglos liniaDades(const FilaDesglos& f)
{
    LiniaGraellaDesglos l;
    l.textos[0] = QString::number(f.idMED);
    l.textos[1] = f.NomReasseguradora;
    l.textos[2] = f.NomDovrel;
    escriuImports(l, imports(f));
    l.textos[10] = f.DataBordereaux.isValid() ? FormataData(f.DataBordereaux) : QString();
    return l;
}

} // namespace

bool LiniaGraellaDesglos::blava(int columna) const
{
    // Column 2 is blue only in a subtotal, where it carries the intermediary's name; the total
    // line has no text there.
    if (tipus == Subtotal) return columna >= 2 && columna <= 9;
    if (tipus == Total) return columna >= 3 && columna <= 9;
    return false;
}

QStringList CapcaleresDesglos()
{
    return {"NºGral",    "Reaseg.", "Dovrel",  "Imp.Cedido", "Com.Ced.", "Imp.Neto",
            "Corretaje", "Com.Rea", "Imp.Rea", "Imp.Sub",    "F.Border."};
}

Result<QList<FilaDesglos>> LlegeixDesglosMoviment(Connexio& c, const QString& codi, int numMoviment)
{
    const Dialecte& d = c.dialecte();
    // A NULL operand counts as 0: ImportMov 100 with RetencioCed NULL gives 100, where a plain
    // subtraction would give NULL. Both arguments go into the SQL text as they are, so pass only
    // column names written in the code.
    const auto diferencia = [&d](const char* a, const char* b) {
        return d.ArrodoneixImport(QString("COALESCE(%1, 0) - COALESCE(%2, 0)").arg(a, b));
    };
    QList<FilaDesglos> files;
    // The lambda reads by position, so the SELECT list and the indexes 0 to 11 must change
    // together.
    const Result<> llegides = c.recorreEnFlux(
        "SELECT idMED, CodiDovrel, NomReasseguradora, NomDovrel, ImportMov, RetencioCed, " +
            diferencia("ImportMov", "RetencioCed") + " AS ImportCed, " +
            diferencia("RetencioRea", "RetencioCed") + " AS Corretatge, RetencioRea, " +
            diferencia("ImportMov", "RetencioRea") +
            " AS ImportRea, ImportSubAgent, DataBordereaux FROM MovimentsEconomicsDesglos"
            " WHERE Codi = ? AND NumMoviment = ? ORDER BY CodiDovrel, CodiReasseguradora",
        {codi, numMoviment}, [&files](const QSqlQuery& q) -> Result<> {
            FilaDesglos f;
            f.idMED = q.value(0).toLongLong();
            f.CodiDovrel = q.value(1).toString();
            f.NomReasseguradora = q.value(2).toString();
            f.NomDovrel = q.value(3).toString();
            const auto imports = LlegeixImports({q.value(4), q.value(5), q.value(6), q.value(7),
                                                 q.value(8), q.value(9), q.value(10)});
            // One unreadable amount fails the whole read, rather than showing a row with a wrong
            // figure.
            if (!imports) return imports.failure();
            // The fields follow the order of values 4 to 10. Two swapped names would still
            // compile, as all of them are Import.
            std::tie(f.ImportMov, f.RetencioCed, f.ImportCed, f.Corretatge, f.RetencioRea,
                     f.ImportRea, f.ImportSubAgent) = std::tuple_cat(*imports);
            f.DataBordereaux = q.value(11).toDate();
            files << f;
            return {};
        });
    if (!llegides) return llegides.failure();
    return files;
}

QList<LiniaGraellaDesglos> LiniesGraellaDesglos(const QList<FilaDesglos>& files)
{
    QList<LiniaGraellaDesglos> linies;
    if (files.isEmpty()) return linies;
    std::array<Import, 7> total{};
    // The index advances by whole groups: codes A, A, B give the ranges 0 to 1 and 2 to 2, so A
    // gets a subtotal after its two lines and B none.
    for (qsizetype i = 0; i < files.size();) {
        const QString codi = files[i].CodiDovrel;
        const QString nom = files[i].NomDovrel;
        std::array<Import, 7> grup{};
        qsizetype j = i;
        for (; j < files.size() && files[j].CodiDovrel == codi; ++j) {
            linies << liniaDades(files[j]);
            sumaA(grup, files[j]);
            sumaA(total, files[j]);
        }
        // Only an intermediary placing more than one line has a subtotal.
        if (j - i > 1 && !codi.trimmed().isEmpty()) {
            // Rows with a blank code also form a group, but there is no intermediary to name, so
            // they count only in the total.
            LiniaGraellaDesglos subtotal;
            subtotal.tipus = LiniaGraellaDesglos::Subtotal;
            subtotal.textos[2] = nom;
            escriuImports(subtotal, grup);
            linies << subtotal;
        }
        i = j;
    }
    LiniaGraellaDesglos separador;
    separador.tipus = LiniaGraellaDesglos::Separador;
    for (int k = 3; k <= 9; ++k)
        separador.textos[size_t(k)] = Guions;
    LiniaGraellaDesglos suma;
    suma.tipus = LiniaGraellaDesglos::Total;
    escriuImports(suma, total);
    linies << separador << suma;
    return linies;
}

std::optional<CampCorregible> CampDeColumna(int columna)
{
    // Columns 5, 6 and 8 are differences worked out by the query, with no field to write to; they
    // change through the three amounts offered here.
    switch (columna) {
    case 3:
        return CampCorregible{"ImportMov", "Nuevo Importe Cedido"};
    case 4:
        return CampCorregible{"RetencioCed", "Nueva comisión cedente"};
    case 7:
        return CampCorregible{"RetencioRea", "Nueva comisión reaseguradora"};
    default:
        return std::nullopt;
    }
}

Result<bool> CorregeixDesglos(Sessio& s, qint64 idMED, int columna, const DemanaText& demana)
{
    const std::optional<CampCorregible> camp = CampDeColumna(columna);
    if (!camp) return false;
    // Read afresh by its key, so the default answer is the amount now stored and not the text
    // shown in the grid.
    RowSet fila(s.connexio(), "SELECT * FROM MovimentsEconomicsDesglos WHERE idMED = ?", {idMED});
    if (!fila.obre()) return fila.failure();
    if (!fila.moveFirst()) return false;
    const Result<Import> actual = LlegeixImport(fila.valor(camp->camp));
    if (!actual) return actual.failure();
    const std::optional<QString> resposta =
        demana(QString::fromUtf8(camp->pregunta), QStringLiteral("Dovrel"), actual->text());
    if (!resposta) return false;
    const Result<std::optional<Import>> nou = RespostaImport(*resposta);
    if (!nou) return nou.failure();
    // The outer Result tells a refused answer, the inner optional one that changes nothing, so
    // both are tested before the amount is used.
    if (!*nou) return false;
    if (!fila.setValor(camp->camp, (*nou)->variant())) return fila.failure();
    if (Result<> r = GravaAmbHistoric(s, fila, "MovimentsEconomicsDesglos", true); !r)
        return r.failure();
    // The differences are not stored, so the grid shows the new ones only after the rows are read
    // again.
    return true;
}
