/*
 * Fills the test database for bordereaux and works their windows as a user would. The constructor
 * stores the companies and the class INC that the later inserts name by code; the crea functions
 * then add headers, contracts, movements and lines, and the refusa functions make the engine
 * reject updates to a chosen row. The remaining helpers click, type and search. cercaDesDe ties
 * these together: a timer fills the filter dialog and reads the resulting list while the press
 * that opened them is still waiting.
 */
#include "ProvaBorders.h"

#include "BaseDadesProva.h"
#include "app/frmLlista.h"
#include "bordereaux/GraellaLinies.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

ProvaBorders::ProvaBorders(const QString& accessos)
    : ProvaSessio(accessos)
{
    // The codes are fixed because the inserts below repeat them: 00001 as the cedent and 00003 as
    // the reinsurer of creaMoviment.
    const QString companyia = "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, "
                              "Pais) VALUES (?, ?, ?, ?, 'España')";
    executa(companyia, {"00001", "C", "Cedente SA", "CEDENTE"});
    executa(companyia, {"00002", "D", "Productor SL", "PRODUCTOR"});
    executa(companyia, {"00003", "R", "Reaseguros AG", "REASEG"});
    executa("INSERT INTO Rams (CodiRam, NomRam) VALUES ('INC', 'Incendios')");
}

void creaBorder(Connexio& c, const Border& b)
{
    // An invalid date is stored as NULL, which gives tests a bordereau without a date. Type 'P',
    // 'FQS' and 'INC' are fixed, so a test wanting others updates the row afterwards.
    ExecutaSQL(c,
               "INSERT INTO Borders (idBorder, CodiCedent, NomCedent, CodiDovrel, NomDovrel, "
               "CodiBordero, DataBorder, TipusBorder, Tipus, CodiRam, ClausulaPagament, "
               "Modificable, Finalitzat) VALUES (?, '00001', 'CEDENTE', '', ' ', ?, ?, 'P', "
               "'FQS', 'INC', 0, ?, ?)",
               {b.id, b.codi, b.data.isValid() ? QVariant(b.data) : QVariant(), b.modificable,
                b.finalitzat});
}

// Builds a line with all it hangs from: contract, movement, breakdown row, then the line itself.
// The idMED also serves as NumMoviment and idMEC, so each call makes a movement of its own.
void creaLinia(Connexio& c, int idBorder, int idMED, const QString& contracte,
               const QString& reasseguradora, const QString& dovrel)
{
    // The contract is created only when absent, so several lines can share one.
    if (EnterProva(c, "SELECT count(*) FROM CapcaComu WHERE Codi = ?", {contracte}) == 0)
        ExecutaSQL(c, "INSERT INTO CapcaComu (Codi, Tipus, CodiCedent) VALUES (?, 'FQS', '00001')",
                   {contracte});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel) "
               "VALUES (?, ?, ?, '00001', ' ')",
               {contracte, idMED, idMED});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
               "CodiReasseguradora, CodiDovrel, ImportMov) VALUES (?, ?, ?, ?, ?, 100)",
               {idMED, contracte, idMED, reasseguradora, dovrel});
    ExecutaSQL(c, "INSERT INTO BordersMoviments (idBorder, idMED, Verificat) VALUES (?, ?, 0)",
               {idBorder, idMED});
}

// Joins the first column of each row with commas, and gives an empty string for no rows. The order
// is that of the query, so a comparison with several ids needs an ORDER BY.
QString ids(Connexio& c, const QString& sql, const QVariantList& valors)
{
    QStringList out;
    for (QSqlQuery q = ConsultaProva(c, sql, valors); q.next();)
        out << q.value(0).toString();
    return out.join(',');
}

void creaContractes(Connexio& c)
{
    for (const QString& codi : {Contracte, ContracteCurt})
        ExecutaSQL(c,
                   "INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent) VALUES (?, 'FQS', "
                   "'INC', '00001')",
                   {codi});
    // A third contract of another class, VID, lets tests see whether a selection by class leaves
    // it out.
    ExecutaSQL(c, "INSERT INTO Rams (CodiRam, NomRam) VALUES ('VID', 'Vida')");
    ExecutaSQL(c, "INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent) VALUES "
                  "('MAD-01/0000003/24/01-FQS', 'FQS', 'VID', '00001')");
}

void creaMoviment(Connexio& c, const Mov& m)
{
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel, "
               "TipusBorder, CanviSigne, Anulat, DataInicial, ImportTotal, Concepte) VALUES "
               "(?, ?, ?, '00001', ?, ?, ?, ?, ?, 5000, 'Prima')",
               {m.codi, m.id, m.id, m.dovrel, m.tipusBorder, m.canviSigne, m.anulat, m.inici});
    // The amount already posted goes into ImportMovBorder, so an importMov of 1000 with a posat of
    // 400 leaves 600 to gather. Both posted commissions start at zero.
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
               "CodiReasseguradora, CodiDovrel, ImportMov, RetencioCed, RetencioRea, "
               "ImportMovBorder, RetencioCedBorder, RetencioReaBorder) "
               "VALUES (?, ?, ?, '00003', ?, ?, ?, ?, ?, 0, 0)",
               {m.id, m.codi, m.id, m.dovrel, m.importMov, m.retencioCed, m.retencioRea, m.posat});
}

// Rejects updates to the rows with this idMED; inserts and deletes still pass. The trigger name is
// fixed, so a database takes one such refusal. The reason is pasted into the SQL text, so it must
// hold no single quote nor, for RAISE in PostgreSQL, a percent sign.
void refusaCanvis(Connexio& c, const QString& taula, int idMED, const QString& motiu)
{
    const QString condicio = QString("NEW.idMED = %1").arg(idMED);
    if (c.motor() == Motor::SQLite) {
        ExecutaSQL(c, "CREATE TRIGGER refusa BEFORE UPDATE ON " + taula + " WHEN " + condicio +
                          " BEGIN SELECT RAISE(ABORT, '" + motiu + "'); END");
        return;
    }
    // PostgreSQL wants the trigger body in a function. It returns NEW so that updates to other
    // rows go ahead; returning NULL would silently drop them.
    ExecutaSQL(c, "CREATE FUNCTION refusa() RETURNS trigger AS $$ BEGIN IF " + condicio +
                      " THEN RAISE EXCEPTION '" + motiu +
                      "'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    ExecutaSQL(c, "CREATE TRIGGER refusa BEFORE UPDATE ON " + taula +
                      " FOR EACH ROW EXECUTE FUNCTION refusa()");
}

void refusaCanvisDesglos(Connexio& c, int idMED)
{
    refusaCanvis(c, "MovimentsEconomicsDesglos", idMED, "desglose refusado");
}

void dobleClicLinia(QWidget& w, const QString& graella, int fila, int columna)
{
    QTableView* v = w.findChild<GraellaLinies*>(graella)->mobil();
    const QModelIndex i = v->model()->index(fila, columna);
    // The cell must be scrolled into view before its rectangle is taken, or the click could fall
    // outside the viewport.
    v->scrollTo(i);
    const QPoint centre = v->visualRect(i).center();
    // The click that makes the cell current, then the double click on it.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, centre);
}

void ompleCerca(QWidget& d, const QString& desde, const QString& fins, const QString& opcio,
                const QList<CaixaCerca>& caixes)
{
    // A null limit leaves its box untouched, while an empty but non-null one is still written. The
    // option and the other boxes are skipped when merely empty.
    if (!desde.isNull()) escriuA(d, "mtxtFields_0", desde);
    if (!fins.isNull()) escriuA(d, "mtxtFields_1", fins);
    if (!opcio.isEmpty()) prem(d, opcio);
    for (const CaixaCerca& c : caixes)
        if (!c.text.isEmpty()) escriuA(d, c.caixa, c.text);
}

namespace {

// Joins the first claus columns with a slash: values 1 and 5 give "1/5". A row to be chosen
// through tria must be written the same way.
QString clauFila(const RowSet& files, int claus)
{
    QStringList valors;
    for (int i = 0; i < claus; ++i)
        valors << files.valor(i).toString();
    return valors.join('/');
}

// The keys the list offers; the list is left on the row `tria`.
QString clausOferides(frmLlista& llista, int claus, const QString& tria)
{
    RowSet* files = llista.llista();
    QStringList oferides;
    for (bool fila = files->moveFirst(); fila && !files->eof(); fila = files->moveNext())
        oferides << clauFila(*files, claus);
    for (bool fila = files->moveFirst(); fila && !tria.isEmpty() && !files->eof();
         fila = files->moveNext())
        if (clauFila(*files, claus) == tria) break;
    // The list is past its end here when tria is empty or matches no row, and it then goes back to
    // the first one.
    if (files->eof()) files->moveFirst();
    // The sort is by text, so "10" comes before "2" and expected strings must follow that order,
    // not the order of the list.
    oferides.sort();
    return oferides.join(',');
}

} // namespace

QString cercaDesDe(QWidget& finestra, int claus, const std::function<void(QWidget*)>& omple,
                   const QString& tria)
{
    QString trobats = "(no list)";
    bool omplert = false;
    // The timer has to be running before cmbCercar is pressed: the press does not return while a
    // modal window is open, and only the timer can act on that window meanwhile.
    QTimer pas;
    QObject::connect(&pas, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* llista = qobject_cast<frmLlista*>(modal)) {
            // Stopped before the list is read and closed, so that no later tick handles it again.
            pas.stop();
            trobats = clausOferides(*llista, claus, tria);
            llista->close();
        } else if (modal && modal->inherits("DialegFiltre") && !omplert) {
            // Set before filling, so that the dialog is filled and submitted only once even if a
            // later tick still finds it active.
            omplert = true;
            omple(modal);
            prem(*modal, "cmbSeguent");
            // A hidden dialog has accepted the filter, and the timer goes on until the list
            // appears. One still visible has refused it, and is closed below so that the press on
            // cmbCercar can return.
            if (!modal->isVisible()) return;
            trobats = "(refused)";
            pas.stop();
            prem(*modal, "cmbSortir");
        }
    });
    pas.start(1);
    prem(finestra, "cmbCercar");
    pas.stop();
    return trobats;
}
