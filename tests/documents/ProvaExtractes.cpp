/*
 * Prepares an office for account statements, and turns what a run leaves behind (balance records,
 * letter stamps, document text) into strings a test can compare whole. The ProvaExtracte
 * constructor stores bank 1, under which creaCobrament() files its entries, so it comes before
 * them.
 */
#include "ProvaExtractes.h"

#include "OfficeFixtures.h"
#include "db/DataValor.h"
#include "db/Import.h"

#include <QSqlQuery>

ProvaExtracte::ProvaExtracte()
{
    sessio.CamiPrograma = DOVREL_SOURCE_DIR;
    // The folder goes with the fixture, so documents must be read while it lives. These settings
    // end in a slash, while fitxer() adds its own and takes "Saldos".
    sessio.config.DocBase = docs.path() + '/';
    sessio.config.DocSaldosCedent = "Saldos/";
    sessio.config.DocCompteFinancer = "Comptes/";
    executa("INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')");
}

QString ProvaExtracte::fitxer(const QString& carpeta, const QString& nom) const
{
    return docs.filePath(carpeta + '/' + nom);
}

void creaCobrament(ProvaSessio& p, const CobramentProva& c)
{
    p.executa("INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, Finalitzat, "
              "TipusCia, CodiCia) VALUES (1, ?, ?, ?, ?, ?)",
              {c.numero, c.data, c.finalitzat ? 1 : 0, c.tipusCia, c.codiCia});
    // The sign picks the kind and stays in Import: -40 is stored as "P" with -40, while zero
    // counts as "C". The default `carta` is an invalid QVariant, stored as Null, which segells()
    // shows as "-".
    p.executa("INSERT INTO MovimentsFinancersDetall (CodiBanc, NumApunt, idMED, TipusCia, "
              "CodiCia, PagamentCobrament, Import, Retencio, DataCartaSaldoFinancer) "
              "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)",
              {c.numero, c.idMED, c.tipusCia, c.codiCia, c.import < 0 ? "P" : "C", c.import,
               c.retencio, c.carta});
}

namespace {

// A value that cannot be read prints like a default Import, so the text does not tell the two
// apart.
QString importExtracteProva(const QVariant& v)
{
    return Import::deValor(v).value_or(Import{}).text();
}

} // namespace

QStringList registresSaldo(ProvaSessio& p, const QString& codiCia)
{
    QSqlQuery q =
        ConsultaProva(p.c(),
                      "SELECT CodiDovrel, CodiCia2, DataSaldo, SaldoTecnic, SaldoFinancerAnterior, "
                      "TotalCobraments, SaldoFinancerFinal FROM SaldosFinancers WHERE CodiCia = ? "
                      "ORDER BY DataSaldo, CodiDovrel, CodiCia2",
                      {codiCia});
    QStringList out;
    while (q.next())
        out << QString("[%1|%2] %3: %4 %5 %6 %7")
                   .arg(q.value(0).toString(), q.value(1).toString(),
                        DataDeValor(q.value(2)).toString("dd/MM/yyyy"),
                        importExtracteProva(q.value(3)), importExtracteProva(q.value(4)),
                        importExtracteProva(q.value(5)), importExtracteProva(q.value(6)));
    return out;
}

// Covers the lines of all companies, and an entry with several lines appears once for each. The
// year is not shown, so stamps a year apart look alike.
QStringList segells(ProvaSessio& p)
{
    QSqlQuery q = ConsultaProva(p.c(), "SELECT NumApunt, DataCartaSaldoFinancer FROM "
                                       "MovimentsFinancersDetall ORDER BY NumApunt");
    QStringList out;
    while (q.next())
        out << QString("%1:%2")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).isNull() ? "-" : DataDeValor(q.value(1)).toString("dd/MM"));
    return out;
}

QStringList paragrafsDocument(const QString& cami)
{
    return fixtures::paragraphs(fixtures::part(cami, "word/document.xml"));
}
