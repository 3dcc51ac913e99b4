/*
 * Adds, deletes, opens and duplicates the rows of a contract's detail tabs on behalf of the header
 * window. The actions work on the row sets held by the window's fitxa, and most editors are handed
 * the same row set, so what is read after an editor returns reflects what was done in it. The
 * window's browsing state decides whether existing rows open for consultation or for modification.
 * Changes to placement or movements are followed by the window's own recalculations. Marks on
 * movements exist only as text in the grid, and movimentsMarcats turns them into the numbers to
 * delete.
 */
#include "AccionsDetalls.h"

#include "app/FinestraManteniment.h"
#include "app/frmLlista.h"
#include "contracts/DetallsContracte.h"
#include "contracts/DuplicacioMoviment.h"
#include "contracts/FitxersEnllacats.h"
#include "contracts/SubRegistres.h"
#include "contracts/frmCapcalera.h"
#include "db/Dialecte.h"
#include "db/Import.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"
#include "foundation/SessioDialegs.h"
#include "masters/DiccionariContracte.h"
#include "moviments/EntradaMoviment.h"
#include "placement/Colocacio.h"
#include "placement/SubAgentsComu.h"
#include "platform/Dialegs.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// The table each tab's rows are deleted from, by the tab's button index.
constexpr const char* Taules[NombreDetalls] = {
    "ColocacioComu",      "MovimentsEconomics", "Capitals",
    "ClausulesComu",      "LimitSinistres",     "HistoricSiniestralitat",
    "HistoricFacturacio", "DiccionariComu",     "LlistaFitxers",
};

// Written and compared as the text of grid column 0, so marking and collecting must both use this
// constant.
const QString Marca = QStringLiteral("X");

} // namespace

AccionsDetalls::AccionsDetalls(frmCapcalera& finestra)
    : w_(finestra)
{
}

// For rows that already exist; adding passes ModeAfegir and duplicating passes ModeModificar
// without asking here.
int AccionsDetalls::modeEditor() const
{
    return w_.navegant() ? ModeConsulta : ModeModificar;
}

RowSet& AccionsDetalls::files(Detall d) const
{
    return w_.fitxa().detall(d);
}

QString AccionsDetalls::codi() const
{
    return capcalera().valor("Codi").toString();
}

const RowSet& AccionsDetalls::capcalera() const
{
    return w_.fitxa().capcaleres();
}

// The cast is unchecked: caixa must be the index of a control that really is a QLineEdit.
QString AccionsDetalls::text(int caixa) const
{
    return static_cast<QLineEdit*>(w_.controls().txtFields[caixa])->text();
}

// The share still free to place, with the opened line's own share given back.
void AccionsDetalls::obreColocacio(int mode, double percentatgeLinia)
{
    const RowSet& c = capcalera();
    const Result<std::array<Import, 2>> totals =
        LlegeixImports({c.valor("CapitalTotal"), c.valor("PrimaTotal")});
    // Both totals must be readable as amounts before the editor opens; if either fails, the
    // failure is shown and nothing opens.
    if (!totals) return w_.sessio().dialegs.mostra(totals.failure());
    // With Ordre 100, Colocat 80 and an opened line of 30, the editor is told that 30 + 100 - 80 =
    // 50 is free. A new line passes 0 and gets 20.
    Finestres::obre(w_.sessio(), &w_,
                    OberturaColocacio{mode, codi(),
                                      percentatgeLinia + c.valor("Ordre").toDouble() -
                                          c.valor("Colocat").toDouble(),
                                      ValorLogic(c.valor("TeMoviments")), (*totals)[0],
                                      (*totals)[1], &files(Detall::Colocacio)});
    if (w_.navegant()) return;
    // The last two values come from the boxes on screen, not from the header row, so edits not yet
    // saved count in the summary.
    w_.CalculaResumColocacio(codi(), text(13), text(18));
}

// Only opens the editor. Refreshing the grid, the totals and the movements flag is left to the
// callers, which need different parts of it.
void AccionsDetalls::obreMoviment(int mode)
{
    const RowSet& c = capcalera();
    Finestres::obre(
        w_.sessio(), &w_,
        OberturaMoviment{mode, codi(), c.valor("Colocat").toDouble(),
                         c.valor("CodiCedent").toString(), c.valor("CodiDovrel").toString(),
                         c.valor("ClausulaPagament").toInt(), c.valor("TipusLiquidacio").toInt(),
                         &files(Detall::Moviments)});
}

void AccionsDetalls::obreEditor(Detall d, int mode)
{
    const OberturaSubRegistre o{mode, codi(), &files(d)};
    Sessio& s = w_.sessio();
    switch (d) {
    case Detall::Capitals:
        return Finestres::obre(s, &w_, OberturaCapital{o});
    case Detall::Limits:
        return Finestres::obre(s, &w_, OberturaLimitSinistres{o});
    case Detall::HistSinistres:
        return Finestres::obre(s, &w_, OberturaHistSinis{o});
    case Detall::HistFacturacio:
        return Finestres::obre(s, &w_, OberturaHistFact{o});
    case Detall::Diccionari:
        return Finestres::obre(s, &w_, OberturaDiccionari{mode, codi(), &files(d)});
    case Detall::Fitxers:
        // The rows are a contract's files, not a negotiation's.
        return Finestres::obre(s, &w_, OberturaFitxers{o, false});
    // Movements arrive here from obre and open nothing; their editor is reached through
    // dobleClicMoviment. Placement and clauses are taken by their own branches before this call.
    default:
        return;
    }
}

// --- Add ---------------------------------------------------------------------

void AccionsDetalls::afegeix(Detall d)
{
    switch (d) {
    case Detall::Colocacio:
        if (QLabel* colocat = w_.controls().lblFields[1]; colocat->text().trimmed().isEmpty())
            colocat->setText("0");
        return obreColocacio(ModeAfegir, 0);
    case Detall::Moviments: {
        obreMoviment(ModeAfegir);
        // Counted once the editor has returned, so giving up on a first movement leaves the flag
        // false and the totals untouched, while the grid is refilled either way.
        const bool te = files(Detall::Moviments).recordCount() > 0;
        w_.PosaTeMoviments(te);
        if (te) w_.RecalculaTotals();
        return w_.OmpleGraellaMoviments();
    }
    case Detall::Clausules:
        return afegeixClausula();
    default:
        obreEditor(d, ModeAfegir);
    }
}

// The clause the user stood on in the catalogue's list is linked.
void AccionsDetalls::afegeixClausula()
{
    Sessio& s = w_.sessio();
    RowSet cataleg(s.connexio(), "SELECT CodiClausula FROM Clausules");
    if (!cataleg.obre()) {
        s.dialegs.missatge(cataleg.error());
        return;
    }
    frmLlista::mostra(s, "Clausules", &cataleg, {"CodiClausula"}, {}, {}, &w_);
    // The list only moves the current row of cataleg, so with an empty catalogue there is no row
    // to link and nothing happens.
    if (!cataleg.teFila()) return;
    const QString contracte = w_.fitxa().capcaleres().valor("Codi").toString();
    const Result<VincleClausula> vincle =
        VinculaClausula(s.connexio(), contracte, cataleg.valor("CodiClausula"));
    if (!vincle) {
        s.dialegs.missatge(vincle.failure().message());
        return;
    }
    if (*vincle == VincleClausula::JaHiEra)
        return s.dialegs.informa("Cláusula ya incorporada en este contrato");
    // VinculaClausula gets the connection and not the tab's row set, so the rows must be read
    // again for the new link to show. A clause already linked returns before this, as nothing
    // changed.
    if (const Result<> llegides = w_.fitxa().llegeix(Detall::Clausules, contracte); !llegides)
        s.dialegs.mostra(llegides.failure());
}

// --- Delete ------------------------------------------------------------------

void AccionsDetalls::esborra(Detall d)
{
    RowSet& rows = files(d);
    if (rows.recordCount() < 1) return;
    // Movements leave before the current-row test because they are deleted by their marks, not by
    // the row the set stands on.
    if (d == Detall::Moviments) return esborraMoviments();
    if (!rows.teFila()) return;
    switch (d) {
    case Detall::Colocacio:
        return esborraColocacio();
    case Detall::Clausules:
        return esborraClausula();
    case Detall::Fitxers:
        return esborraFitxer();
    default:
        // Taules is indexed by the value of Detall, so both must keep the same order; a tab moved
        // in only one of them would have its rows deleted from another table.
        EsborraFilaAmbHistoric(w_.sessio(), rows, Taules[int(d)]);
    }
}

void AccionsDetalls::esborraColocacio()
{
    if (ValorLogic(capcalera().valor("TeMoviments"))) {
        w_.sessio().dialegs.error("No se puede modificar la colocación si hay movimientos");
        return;
    }
    // The summary is recalculated only when a row was really deleted; a refusal or failure leaves
    // it as it stands.
    if (EsborraFilaAmbHistoric(w_.sessio(), files(Detall::Colocacio), "ColocacioComu"))
        w_.CalculaResumColocacio(codi(), text(13), text(18));
}

void AccionsDetalls::esborraMoviments()
{
    Sessio& s = w_.sessio();
    // "No" is the default button, and any answer other than "Si" leaves everything as it was.
    if (s.dialegs.missatge("¿Seguro que quiere eliminar todos los movimientos modificables "
                           "marcados?",
                           Dialegs::Icona::Error, Dialegs::Si | Dialegs::No,
                           Dialegs::No) != Dialegs::Si)
        return;
    RowSet& moviments = files(Detall::Moviments);
    const Result<EsborratMoviments> fet = EsborraMoviments(s, moviments, movimentsMarcats());
    if (!fet) {
        // When the deletion fails as a whole, the rows are read again under the current choice of
        // comboFields[2], so that the grid refilled below starts from what the database holds.
        s.dialegs.missatge(MissatgeNoEsborrat(fet.failure().message()));
        if (const Result<> llegits = w_.fitxa().llegeix(
                Detall::Moviments, codi(), w_.controls().comboFields[2]->currentIndex());
            !llegits)
            s.dialegs.mostra(llegits.failure());
    } else {
        // A successful result can still carry movements that were refused one by one; each is
        // reported with its own reason.
        for (const MovimentRefusat& r : fet->refusats)
            s.dialegs.missatge(MissatgeNoEsborrat(r.motiu.message()));
    }
    // Reached after failure as well as success: flag, grid and totals are all taken again from the
    // movements that remain.
    w_.PosaTeMoviments(moviments.recordCount() > 0);
    w_.OmpleGraellaMoviments();
    w_.RecalculaTotals();
}

void AccionsDetalls::esborraClausula()
{
    Sessio& s = w_.sessio();
    if (s.dialegs.missatge("¿Seguro que quiere borrar este registro?", Dialegs::Icona::Informacio,
                           Dialegs::Si | Dialegs::No, Dialegs::No) != Dialegs::Si)
        return;
    const QString contracte = w_.fitxa().capcaleres().valor("Codi").toString();
    const Result<> r =
        DesvinculaClausula(s.connexio(), contracte, files(Detall::Clausules).valor("CodiClausula"));
    // There is no return here on purpose of the next step: the clauses are read again even when
    // unlinking failed, so the tab shows what is stored.
    if (!r) s.dialegs.missatge(MissatgeNoEsborrat(r.failure().message()));
    if (const Result<> llegides = w_.fitxa().llegeix(Detall::Clausules, contracte); !llegides)
        s.dialegs.mostra(llegides.failure());
}

// The row goes first and its disk file only then: a file is never lost for
// a row that stays.
void AccionsDetalls::esborraFitxer()
{
    FitxersEnllacats(w_.sessio(), files(Detall::Fitxers), "LlistaFitxers", codi()).esborra();
}

// --- Open --------------------------------------------------------------------

void AccionsDetalls::obre(Detall d)
{
    RowSet& rows = files(d);
    // Clauses have no editor; opening one launches its annex, whether browsing or modifying.
    // obreAnnex makes its own test for a current row.
    if (d == Detall::Clausules) return obreAnnex();
    if (rows.recordCount() <= 0 || !rows.teFila()) return;
    switch (d) {
    case Detall::Colocacio:
        return obreColocacio(modeEditor(), rows.valor("Percentatge").toDouble());
    default:
        obreEditor(d, modeEditor());
    }
}

void AccionsDetalls::obreAnnex()
{
    RowSet& clausules = files(Detall::Clausules);
    if (!clausules.teFila()) return;
    const QString annex = clausules.valor("FitxerAnnex").toString();
    // A blank path, a missing file or a folder ends here silently, so the launcher only gets the
    // path of an existing file.
    if (annex.trimmed().isEmpty() || !QFileInfo(annex).isFile()) return;
    w_.sessio().llancador.obre(annex);
}

// --- Movements grid ----------------------------------------------------------

void AccionsDetalls::seguixGraella()
{
    const QTableWidget* g = w_.controls().grdMovimentsBis;
    RowSet& moviments = files(Detall::Moviments);
    // With no current row, currentRow() is -1 and item() gives null, which the next test catches.
    // The row set is then moved by the number in column 1, not by grid position, so the two need
    // not share an order.
    const QTableWidgetItem* num = g->item(g->currentRow(), 1);
    if (moviments.recordCount() == 0 || !num) return;
    VesAMoviment(moviments, num->text().toLongLong());
}

void AccionsDetalls::dobleClicMoviment(int fila, int columna)
{
    if (files(Detall::Moviments).recordCount() < 1) return;
    QTableWidget* g = w_.controls().grdMovimentsBis;
    // Column 0 toggles the mark only while modifying; when browsing, a double click there opens
    // the movement like any other cell. A row with no cell in column 1 cannot be marked, having no
    // number to delete by.
    if (columna == 0 && !w_.navegant()) {
        if (!g->item(fila, 1)) return;
        QTableWidgetItem* marca = g->item(fila, 0);
        if (!marca) g->setItem(fila, 0, marca = new QTableWidgetItem);
        marca->setText(marca->text() == Marca ? QString() : Marca);
        return;
    }
    const bool editant = !w_.navegant();
    // The editor gets the row set, not fila, so it shows the movement the set stands on;
    // seguixGraella is what brings that into line with the grid.
    obreMoviment(modeEditor());
    if (!editant) return;
    w_.OmpleGraellaMoviments();
    w_.RecalculaTotals();
}

void AccionsDetalls::marcaMoviments(bool marca)
{
    QTableWidget* g = w_.controls().grdMovimentsBis;
    for (int fila = 0; fila < g->rowCount(); ++fila)
        if (QTableWidgetItem* item = g->item(fila, 0); item && g->item(fila, 1))
            item->setText(marca ? Marca : QString());
}

// The editor opens on the copy whatever the user does in it; the grid and
// the totals follow what the movements hold then.
void AccionsDetalls::duplicaMoviment()
{
    Sessio& s = w_.sessio();
    RowSet& moviments = files(Detall::Moviments);
    if (moviments.recordCount() == 0 || !moviments.teFila()) return;
    if (!ComprovaEscriure(s, Area::Gestio)) return;
    // A null or zero DuplicatEn reads as 0 and lets the copy go on; any other number means this
    // movement already has its duplicate.
    if (moviments.valor("DuplicatEn").toLongLong() != 0) return s.dialegs.error(MissatgeJaDuplicat);
    if (s.dialegs.missatge("¿Seguro que desea crear un nuevo movimiento idéntico al seleccionado "
                           "actualmente?",
                           Dialegs::Icona::Pregunta, Dialegs::Si | Dialegs::No,
                           Dialegs::No) != Dialegs::Si)
        return;
    Notices avisos;
    const Result<qint64> copia =
        DuplicaMoviment(s, moviments, {codi(), text(5), text(8)}, s.dialegs.asks(), avisos);
    // Notices are shown before the result is examined, so they reach the user even when the copy
    // failed.
    s.dialegs.mostra(avisos);
    if (!copia) {
        const QString motiu = copia.failure().message();
        s.dialegs.error("No se ha podido duplicar el movimiento" +
                        (motiu.isEmpty() ? QString() : "\r\n" + motiu));
        return w_.OmpleGraellaMoviments();
    }
    // The number in copia is not passed on: the editor depends on the row set standing on the new
    // movement. The mode is fixed, so the copy opens for modification even if the window is
    // browsing.
    obreMoviment(ModeModificar);
    w_.OmpleGraellaMoviments();
    w_.RecalculaTotals();
}

// Rows marked "X" with numbers 12 and 15 around an unmarked 13 give {12, 15}, in grid order; with
// no marks the list is empty.
QList<qint64> AccionsDetalls::movimentsMarcats() const
{
    const QTableWidget* g = w_.controls().grdMovimentsBis;
    QList<qint64> numeros;
    for (int fila = 0; fila < g->rowCount(); ++fila) {
        const QTableWidgetItem* marca = g->item(fila, 0);
        const QTableWidgetItem* num = g->item(fila, 1);
        if (marca && num && marca->text() == Marca) numeros << num->text().toLongLong();
    }
    return numeros;
}

// --- Sub-agents --------------------------------------------------------------

void AccionsDetalls::obreSubAgents()
{
    if (w_.ContracteNou()) return;
    RowSet& capcaleres = w_.fitxa().capcaleres();
    if (capcaleres.recordCount() == 0 || !capcaleres.teFila()) return;
    const QString contracte = capcaleres.valor("Codi").toString();
    Finestres::obre(w_.sessio(), &w_, OberturaSubAgents{modeEditor(), contracte});
    // While browsing, the editor was opened for consultation, so the count is not taken again.
    if (w_.navegant()) return;
    const PareSubAgents pare{false, contracte, {}, {}};
    const Result<qint64> subAgents = ComptaSubAgents(w_.sessio().connexio(), pare);
    if (!subAgents) return w_.sessio().dialegs.mostra(subAgents.failure());
    // The label shows exactly when at least one sub-agent is left; if counting failed, it keeps
    // its earlier state.
    w_.controls().lblFields[24]->setVisible(*subAgents != 0);
}
