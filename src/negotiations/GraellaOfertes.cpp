#include "GraellaOfertes.h"

#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Mides.h"
#include "negotiations/OfertaColocacio.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

constexpr int ColumnaCodiCia = 6;
constexpr int ColumnaCodiDovrel = 7;
// The offers of a few layers show without scrolling.
constexpr int FilesVisiblesOfertes = 6;

QTableWidgetItem* cella(const QString& text, bool negreta = false)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (negreta) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    return item;
}

QColor colorResposta(const QString& resposta)
{
    if (resposta == RespostesOferta[1]) return QColor(0, 127, 0);
    if (resposta == RespostesOferta[2]) return QColor(255, 0, 0);
    return QColor(255, 255, 255);
}

QColor colorTram(int tram)
{
    switch (tram) {
    case 2:
        return QColor(0, 0, 255);
    case 3:
        return QColor(0, 255, 0);
    case 4:
        return QColor(255, 0, 255);
    default:
        return QColor(0, 0, 0);
    }
}

void omple(QTableWidget* g, int fila, const RowSet& o, int r)
{
    const auto valor = [&](const char* camp) { return o.valorA(r, o.indexCamp(camp)); };
    const QString resposta = valor("Resposta").toString();
    const bool si = resposta == RespostesOferta[1];
    const bool exp = ValorLogic(valor("VeDePortafoli"));
    g->setItem(fila, 0, cella(valor("NomCia").toString()));
    g->setItem(fila, 1, cella(valor("NomDovrel").toString()));
    QTableWidgetItem* origen = cella(exp ? "Exp." : "New", true);
    origen->setBackground(exp ? QColor(0, 255, 255) : QColor(192, 192, 192));
    g->setItem(fila, 2, origen);
    QTableWidgetItem* res = cella(resposta);
    res->setForeground(colorResposta(resposta));
    g->setItem(fila, 3, res);
    g->setItem(fila, 4, cella(si ? TextPercentatge(valor("PercentatgeEscrit")) : QString()));
    const QVariant signat = valor("PercentatgeSignat");
    QTableWidgetItem* sig =
        cella(si && signat.toDouble() != 0 ? TextPercentatge(signat) : QString(), true);
    sig->setForeground(QColor(0, 127, 0));
    g->setItem(fila, 5, sig);
    g->setItem(fila, ColumnaCodiCia, cella(valor("CodiCia").toString()));
    g->setItem(fila, ColumnaCodiDovrel, cella(valor("CodiDovrel").toString()));
    QTableWidgetItem* tram = cella(valor("Tram").toString(), true);
    tram->setForeground(colorTram(valor("Tram").toInt()));
    g->setItem(fila, 8, tram);
}

} // namespace

void PreparaGraellaOfertes(QTableWidget* g)
{
    g->setColumnCount(9);
    g->setHorizontalHeaderLabels({"Reaseg.",
                                  "R.I.Dovrel (Proveedor)",
                                  "E/N",
                                  "Res.",
                                  "Written(%)",
                                  "Signed(%)",
                                  {},
                                  {},
                                  "Tra."});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    // "New" is the wider of the two origins.
    AmpladesColumnes(g, {1750, 1750, {500, "New", true}, {400, RespostesOferta[1]},
                         {1000, MostraTaxa}, {1000, MostraTaxa, true}, 0, 0, {400, "9", true}});
    AlcadaMinimaFiles(g, FilesVisiblesOfertes);
    g->setColumnHidden(ColumnaCodiCia, true);
    g->setColumnHidden(ColumnaCodiDovrel, true);
}

void OmpleGraellaOfertes(QTableWidget* g, const RowSet* ofertes)
{
    g->setRowCount(0);
    if (!ofertes) return;
    g->setRowCount(ofertes->recordCount());
    for (int r = 0; r < ofertes->recordCount(); ++r)
        omple(g, r, *ofertes, r);
}

bool BuscaOferta(const QTableWidget* g, int fila, RowSet& ofertes)
{
    return fila >= 0 && fila < g->rowCount() && fila < ofertes.recordCount() &&
           ofertes.setPosicio(fila);
}
