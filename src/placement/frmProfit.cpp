#include "frmProfit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

frmProfit::frmProfit(QWidget* parent)
    : FinestraCalculadora("frmProfit", "Cálculo de Profit Commission", Tecles::Entrada, parent)
{
    auto* g = new QGridLayout(this);
    const QString etiquetes[4] = {"Primas:", "Siniestros:", "Gastos:", "Profit Commission (%):"};
    for (int i = 0; i < 4; ++i) {
        txtFields_[i] = i < 3 ? caixa(i, Contingut::Import, 0) : caixa(i, Contingut::Taxa, 0, 7);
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
    if (const auto x = valors(txtFields_))
        mostra(lblFields_0_, Contingut::Import, CalculProfit((*x)[0], (*x)[1], (*x)[2], (*x)[3]));
}
