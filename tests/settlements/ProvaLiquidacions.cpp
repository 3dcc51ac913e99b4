/*
 * Writes settlement entries and their lines straight to the database and reads back what the
 * settlement windows show of them. A line needs its contract, movement and breakdown row, so
 * creaLinia makes these before the detail row. The other helpers walk a row set, count the rows of
 * a list window, read the marks of the line grid and check how a window treats an unreadable
 * amount. Their checks use the QtTest macros, which on failure return from the helper alone, so
 * the calling test runs on unless it checks for itself.
 */
#include "ProvaLiquidacions.h"

#include "app/FinestraManteniment.h"
#include "app/frmLlista.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "db/RowSet.h"

#include <QTest>

ProvaLiquidacions::ProvaLiquidacions(const QString& accessos)
    : ProvaBorders(accessos)
{
    // One statement serves both companies, the values being bound in the order code, kind, name,
    // short name.
    const QString companyia = "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, "
                              "Pais) VALUES (?, ?, ?, ?, 'España')";
    executa(companyia, {"00004", "B", "Proveedor SL", "PROVEEDOR"});
    executa(companyia, {"00005", "A", "Agente SL", "AGENTE"});
    executa("INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja'), (2, 'Banco')");
}

void creaApunt(Connexio& c, const Apunt& a)
{
    // The day is the number modulo 28 plus one, which stays between 1 and 28 and so is valid in
    // May: entry 1 is dated 2 May, entry 27 the 28th and entry 28 the 1st. An empty traspassat is
    // stored as NULL, not as empty text.
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, NomBanc, TipusCia, "
               "CodiCia, NomCia, TipusLiquidacio, ImportApunt, RetencioApunt, CorretatgeApunt, "
               "Finalitzat, Traspassat) VALUES (?, ?, ?, 'Caja', ?, ?, 'CIA', ?, ?, 0, 0, ?, ?)",
               {a.banc, a.numero, QDate(2024, 5, a.numero % 28 + 1), a.tipusCia, a.codiCia,
                a.tipusLiquidacio, a.import, a.finalitzat,
                a.traspassat.isEmpty() ? QVariant() : QVariant(a.traspassat)});
}

void creaDesglos(Connexio& c, const Linia& l)
{
    // A contract made up here carries idMED padded to seven digits: 12 gives
    // MAD-01/0000012/24/01-FQS, so lines with different ids get different contracts.
    const QString contracte = l.contracte.isEmpty()
                                  ? QString("MAD-01/%1/24/01-FQS").arg(l.idMED, 7, 10, QChar('0'))
                                  : l.contracte;
    ExecutaSQL(c,
               "INSERT INTO CapcaComu (Codi, Tipus, CodiCedent, NomCedent, NomDovrel, CodiRam) "
               "VALUES (?, 'FQS', '00001', ?, ' ', ?)",
               {contracte, l.nomCedent, l.codiRam.isEmpty() ? QVariant() : QVariant(l.codiRam)});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel, "
               "DataInicial, Concepte, Referencia, ImportTotal) "
               "VALUES (?, 1, ?, '00001', ' ', '2024-03-01', 'Prima', 'POL', 5000)",
               {contracte, l.idMED});
    // The breakdown amount is 100 whatever the line settles; the line's own amounts go only to the
    // detail row.
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
               "CodiReasseguradora, NomReasseguradora, CodiDovrel, NomDovrel, ImportMov) "
               "VALUES (?, ?, 1, '00003', ?, ' ', ' ', 100)",
               {l.idMED, contracte, l.nomReasseguradora});
}

void creaLinia(Connexio& c, const Apunt& a, const Linia& l)
{
    creaDesglos(c, l);
    // Original, pending and current amounts all take the same value and the differences are zero,
    // so the line stands as settled in full with nothing left over.
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancersDetall (CodiBanc, NumApunt, idMED, "
               "PagamentCobrament, TipusCia, CodiCia, Verificat, ImpOriginal, ImpPendent, Import, "
               "ImpDiferencia, RetOriginal, RetPendent, Retencio, RetDiferencia, CorOriginal, "
               "CorPendent, Corretatge, CorDiferencia) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?, 0)",
               {a.banc, a.numero, l.idMED, l.pagamentCobrament, a.tipusCia, a.codiCia, l.verificat,
                l.import, l.import, l.import, l.retencio, l.retencio, l.retencio, l.corretatge,
                l.corretatge, l.corretatge});
}

QString RecorregutApunts(RowSet& rs)
{
    // The order is that of text, so 1/10 comes before 1/2, and expected values must be written
    // that way. An empty row set gives an empty string.
    QStringList vistos;
    for (bool fila = rs.moveFirst(); fila && !rs.eof(); fila = rs.moveNext())
        vistos << rs.valor("CodiBanc").toString() + '/' + rs.valor("NumApunt").toString();
    rs.moveFirst();
    vistos.sort();
    return vistos.join(',');
}

void SituaApunt(RowSet& rs, int banc, int numero)
{
    // Returning at the match leaves the row set standing on it; running off the end fails the
    // test.
    for (bool fila = rs.moveFirst(); fila && !rs.eof(); fila = rs.moveNext())
        if (rs.valor("CodiBanc").toInt() == banc && rs.valor("NumApunt").toInt() == numero)
            return;
    QFAIL("entry not browsed");
}

int FilesLlista(QWidget& w, const QString& boto)
{
    // Stays at -1 when no list window was reached, which tells that case from an empty list with 0
    // rows.
    int files = -1;
    // The handler must be set before the button is pressed, since it is what closes the window. It
    // writes to a local by reference, so it has to run before this function returns.
    alObrirModal([&files](QWidget* modal) {
        auto* llista = qobject_cast<frmLlista*>(modal);
        QVERIFY(llista && llista->llista());
        files = llista->llista()->recordCount();
        llista->llista()->moveLast();
        modal->close();
    });
    prem(w, boto);
    return files;
}

const ModelLinies& GraellaDetall(QWidget& w)
{
    // The grid is not checked for, so the window must have one named grdDetall. The reference
    // lasts no longer than the grid's model.
    return *w.findChild<GraellaLinies*>("grdDetall")->model();
}

QString MarquesDetall(QWidget& w)
{
    const ModelLinies& m = GraellaDetall(w);
    QStringList out;
    // The model's last two rows are left out: with five rows, the marks of rows 0 to 2 are joined.
    // An empty mark still keeps its place between the bars.
    for (int fila = 0; fila < m.rowCount() - 2; ++fila)
        out << m.data(m.index(fila, 3)).toString();
    return out.join('|');
}

void ComprovaImportIllegible(ProvaLiquidacions& p, FinestraManteniment& w, const QString& caixa)
{
    const QString desbordament =
        QString::fromUtf8("Desbordamiento: el importe está fuera de límites");
    QCOMPARE(textDe(w, caixa), QString());
    const QStringList dites = p.dialegs.texts();
    QVERIFY(!dites.isEmpty());
    // The message may be told several times on opening, but nothing else may be: the list is
    // compared with one of its own length holding only the overflow text.
    QCOMPARE(dites, QStringList(dites.size(), desbordament));
    prem(w, "cmbModificar");
    // Pressing Modificar must add exactly one more message to those already told.
    QCOMPARE(p.dialegs.texts(), dites + QStringList{desbordament});
    QCOMPARE(w.mode(), int(ModeConsulta));
}
