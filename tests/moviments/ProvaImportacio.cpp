/*
 * Writes worksheets, imports them into the fixture's contract and reads back the stored columns as
 * texts. `fila()` and `definicio()` describe the same nine columns, so a change to the order of
 * one must be made in the other. `llibre()` turns such rows into a file whose path goes to
 * `importa()`; `columna()` and `imports()` then show what was written, by movement number unless
 * told otherwise.
 */
#include "ProvaImportacio.h"

#include "moviments/ImportacioMoviments.h"
#include "platform/office/XlsxWorkbook.h"

#include <QSqlQuery>

ProvaImportacio::ProvaImportacio()
{
    // A failure of the base fixture is kept as it is, not covered by a later one.
    if (!ok()) return;
    if (const Result<> r =
            c().escriu("INSERT INTO TipusMovimentsEconomics (CodiTipus, Descripcio, Corretatge,"
                       " CanviSigne, EsLiquida, TipusBorder, TipusComunicacio, TipusAcumulacio)"
                       " VALUES ('1', 'Prima importada', -1, 0, -1, 'P', 'P', 'A')");
        !r)
        error = r.failure().message();
}

QString ProvaImportacio::llibre(const QList<QVariantList>& files, int primera)
{
    XlsxWorkbook w;
    XlsxSheet* full = w.sheet(0).value();
    full->setValue("A1", "Fecha inicial");
    full->setValue("D1", "Importe");
    // Cells count from 1 and the lists from 0: with `primera` 2, files[1][2] lands in row 3,
    // column 3, that is C3. A row shorter than nine values leaves its remaining cells unwritten.
    for (int i = 0; i < files.size(); ++i)
        for (int j = 0; j < files[i].size(); ++j)
            full->setValue(XlsxCellRef(primera + i, j + 1), files[i][j]);
    // The counter gives each workbook its own name, so one test can write several without
    // replacing the earlier ones.
    const QString cami = dir.filePath(QStringLiteral("hoja%1.xlsx").arg(++llibres));
    if (const Result<> desat = w.saveAs(cami); !desat) error = desat.failure().text();
    return cami;
}

QVariantList ProvaImportacio::fila(const QVariant& total, const QVariant& cedit,
                                   const QString& referencia, const QVariant& forma)
{
    return {QDate(2024, 1, 1),
            QDate(2024, 12, 31),
            forma,
            total,
            50000,
            cedit,
            referencia,
            "Costes",
            "Notas"};
}

DefinicioExcel ProvaImportacio::definicio()
{
    DefinicioExcel d;
    d.Descripcio = "Cedente";
    d.ColumnaDataInicial = 1;
    d.ColumnaDataFinal = 2;
    d.ColumnaFormaPagament = 3;
    d.ColumnaImportTotal = 4;
    d.ColumnaSumaAssegurada = 5;
    d.ColumnaImportCarrecContracte = 6;
    d.ColumnaReferencia = 7;
    d.ColumnaConcepteCostos = 8;
    d.ColumnaObservacions = 9;
    // This number must match the code '1' of the movement type that the constructor inserts.
    d.TipusMoviment = 1;
    d.SumaAsseguradaSuma = true;
    d.TipusLiquidacio = 2;
    return d;
}

QString ProvaImportacio::importa(const QString& fitxer, double colocat, const DefinicioExcel& d)
{
    ImportacioMoviments importacio(sessio, Contracte, colocat);
    const Result<int> r = importacio.importa(d, fitxer);
    // Notices are shown whether or not the import succeeded; the failure itself is only returned.
    dialegs.mostra(importacio.avisos());
    return r ? QString() : r.failure().message();
}

QStringList ProvaImportacio::columna(const QString& camp, const QString& taula,
                                     const QString& ordre)
{
    QSqlQuery q = ConsultaProva(
        c(), "SELECT " + camp + " FROM " + taula + " WHERE Codi = ? ORDER BY " + ordre,
        {Contracte});
    QStringList out;
    while (q.next())
        out << (q.value(0).isNull() ? QStringLiteral("null") : q.value(0).toString());
    return out;
}

QStringList ProvaImportacio::imports(const QString& camp, const QString& taula,
                                     const QString& ordre)
{
    QStringList out;
    // The cast delivers the amount as text for Import::deTextC; a null stays "null" and is not
    // parsed.
    for (const QString& v : columna("CAST(" + camp + " AS TEXT)", taula, ordre))
        out << (v == "null" ? v : Import::deTextC(v)->text());
    return out;
}
