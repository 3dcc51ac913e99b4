/*
 * Lays out three amounts and a percentage and shows the commission they give, recomputed through
 * the surt hook. The box texts are the only inputs.
 */
#include "frmProfit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

frmProfit::frmProfit(Dialegs& dialegs, QWidget* parent)
    : FinestraCalculadora("frmProfit", "Cálculo de Profit Commission", Tecles::Entrada, dialegs,
                          parent)
{
    auto* g = new QGridLayout(this);
    const QString etiquetes[4] = {"Primas:", "Siniestros:", "Gastos:", "Profit Commission (%):"};
    for (int i = 0; i < 4; ++i) {
        // Boxes 0 to 2 are amounts and box 3 is the rate; CalculaProfit reads them by these
        // numbers.
        txtFields_[i] = i < 3 ? caixaImport(i, Contingut::Import) : caixaTaxa(i, 0, 7);
        g->addWidget(etiqueta(etiquetes[i]), i, 0);
        g->addWidget(txtFields_[i], i, 1);
    }
    g->addWidget(etiqueta("Profit Commission (€):"), 4, 0);
    g->addWidget(lblFields_0_ = resultat(0), 4, 1);
    g->addWidget(botoSortir(), 5, 1, Qt::AlignRight);
    centra();
}

void frmProfit::CalculaProfit()
{
    const std::optional<Import> primes = import(txtFields_[0]);
    const std::optional<Import> sinistres = import(txtFields_[1]);
    const std::optional<Import> despeses = import(txtFields_[2]);
    const std::optional<double> percentatge = taxa(txtFields_[3]);
    if (!primes || !sinistres || !despeses || !percentatge) return;
    // Premiums of 1,000, claims of 600 and costs of 100 leave 300, so a rate of 10 gives 30.
    const std::optional<Import> profit =
        calcula([&] { return CalculProfit(*primes, *sinistres, *despeses, *percentatge); });
    if (profit) mostra(lblFields_0_, Contingut::Import, *profit);
}
