/*
 * Lays out a calculator with four input boxes and five result labels and recomputes it through the
 * surt hook. surt first brings the office's rate and the total rate into line, then
 * CalculaDiferencies reads the boxes again and fills the labels. The box texts hold the inputs
 * between calls, so the amounts come from the rates as shown.
 */
#include "frmCalculDiferencies.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Indexes into txtFields_, equal to the `caixa` numbers in the constructor's table: change both
// together.
enum { PrimaCedida, TaxaCedent, TaxaCorretatge, TaxaTotal };

} // namespace

frmCalculDiferencies::frmCalculDiferencies(Dialegs& dialegs, QWidget* parent)
    : FinestraCalculadora("frmCalculDiferencies", "Cálculo de diferencias", Tecles::Normals,
                          dialegs, parent)
{
    auto* g = new QGridLayout(this);
    // Row by row: the label, the box and "(%)", the amount and "(Importe)".
    const struct {
        // A -1 means that the row has no box or no result. Result numbers do not follow the rows:
        // the cedent's commission, in the second row, is label 4, as CalculaDiferencies expects.
        const char* text;
        int caixa;
        int resultat;
    } files[6] = {{"Prima cedida:", 0, -1},  {"Comisión cedente:", 1, 4},
                  {"Prima Neta:", -1, 0},    {"Corretaje:", 2, 1},
                  {"Comisión Total:", 3, 2}, {"Prima Neta Reaseguro:", -1, 3}};
    for (int f = 0; f < 6; ++f) {
        g->addWidget(etiqueta(files[f].text), f, 0);
        if (const int c = files[f].caixa; c >= 0) {
            txtFields_[c] = c == 0 ? caixaImport(c, Contingut::ImportAmbZero) : caixaTaxa(c, 0);
            g->addWidget(txtFields_[c], f, 1);
            if (c > 0) g->addWidget(etiqueta("(%)"), f, 2);
        }
        if (const int r = files[f].resultat; r >= 0) {
            g->addWidget(lblFields_[r] = resultat(r), f, 3);
            if (files[f].caixa >= 0) g->addWidget(etiqueta("(Importe)"), f, 4);
        }
    }
    g->addWidget(botoSortir(), 6, 4, Qt::AlignRight);
    centra();
    CalculaDiferencies();
}

// Entering the office's rate sets the total, entering the total sets the
// office's rate; the cedent's rate alone changes neither.
void frmCalculDiferencies::surt(QLineEdit* caixa)
{
    const std::optional<double> cedent = taxa(txtFields_[TaxaCedent]);
    const std::optional<double> entrada = taxa(caixa);
    // With a cedent's rate of 20, entering 5 for the office sets the total to 25, and entering a
    // total of 30 sets the office's rate to 10.
    if (cedent && entrada) {
        if (caixa == txtFields_[TaxaCorretatge])
            txtFields_[TaxaTotal]->setText(TextTaxa(*cedent + *entrada));
        else if (caixa == txtFields_[TaxaTotal])
            txtFields_[TaxaCorretatge]->setText(TextTaxa(*entrada - *cedent));
    }
    CalculaDiferencies();
}

void frmCalculDiferencies::CalculaDiferencies()
{
    const std::optional<Import> prima = import(txtFields_[PrimaCedida]);
    const std::optional<double> cedent = taxa(txtFields_[TaxaCedent]);
    const std::optional<double> corretatge = taxa(txtFields_[TaxaCorretatge]);
    const std::optional<double> total = taxa(txtFields_[TaxaTotal]);
    if (!prima || !cedent || !corretatge || !total) return;
    const std::optional<Diferencies> r = calcula([&] {
        return CalculDiferencies({*prima, *cedent, *corretatge, *total});
    });
    // The labels are written only after this point, so the five amounts shown belong to one
    // calculation.
    if (!r) return;
    const auto amb = Contingut::ImportAmbZero;
    mostra(lblFields_[4], amb, r->comissioCedent);
    mostra(lblFields_[0], amb, r->primaNeta);
    mostra(lblFields_[1], amb, r->corretatge);
    mostra(lblFields_[2], amb, r->comissioTotal);
    mostra(lblFields_[3], amb, r->primaNetaReasseguro);
}
