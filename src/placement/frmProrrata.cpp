/*
 * Computes a pro rata premium and capital from a capital, three rates and two periods. The
 * constructor builds the number rows, then the date rows, and computes nothing itself; surt and
 * the unit buttons lead to CalculaProrrata. That method counts the days of both periods, has dades
 * collect the numbers, and fills the labels only from a complete result. Boxes, dates, options and
 * labels are tied together by their index numbers.
 */
#include "frmProrrata.h"

#include "db/Controls.h"
#include "foundation/Numeros.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

frmProrrata::frmProrrata(Sessio& sessio, QWidget* parent)
    : FinestraCalculadora("frmProrrata", "Cálculo de prorratas", Tecles::Entrada, sessio.dialegs,
                          parent)
{
    auto* g = new QGridLayout(this);
    creaNumeros(g);
    creaPeriodes(g, sessio.rellotge.avui().year());
    g->addWidget(etiqueta("Prima Prorrata:"), 6, 0);
    g->addWidget(lblFields_[0] = resultat(0), 6, 1);
    g->addWidget(botoSortir(), 7, 4, Qt::AlignRight);
    centra();
}

// Row by row, in the order Enter goes through them.
void frmProrrata::creaNumeros(QGridLayout* g)
{
    // Indexes do not follow the rows: the share is box 3 but stands second, before the rate (1)
    // and the surcharge (2).
    g->addWidget(etiqueta("Capital a 100%:"), 0, 0);
    g->addWidget(txtFields_[0] = caixaImport(0, Contingut::Import), 0, 1);
    g->addWidget(lblFields_[4] = resultat(4), 0, 4);
    g->addWidget(etiqueta("% de colocación:"), 1, 0);
    g->addWidget(txtFields_[3] = caixaTaxa(3, 100, 7), 1, 1);
    g->addWidget(etiqueta("%"), 1, 2);
    g->addWidget(etiqueta("Tasa:"), 2, 0);
    g->addWidget(txtFields_[1] = caixaTaxa(1, 0, 7), 2, 1);
    afegeixUnitats(g, 2, 0);
    g->addWidget(lblFields_[3] = resultat(3), 2, 4);
    g->addWidget(etiqueta("Recargo:"), 3, 0);
    g->addWidget(txtFields_[2] = caixaTaxa(2, 0, 7), 3, 1);
    afegeixUnitats(g, 3, 2);
}

// "%" (chosen) and "‰", options `index` and `index` + 1.
void frmProrrata::afegeixUnitats(QGridLayout* g, int fila, int index)
{
    // Radio buttons under one parent exclude each other, so without a group per pair, choosing the
    // surcharge's unit would clear the rate's.
    auto* unitat = new QButtonGroup(this);
    for (int i : {index, index + 1}) {
        optFields_[i] = new QRadioButton(i == index ? "%" : "‰", this);
        optFields_[i]->setObjectName(QString("optFields_%1").arg(i));
        unitat->addButton(optFields_[i]);
        vigila(optFields_[i]);
        // clicked fires for the user but not for setChecked, so the default set below does not
        // start a calculation while the date fields are still null.
        connect(optFields_[i], &QRadioButton::clicked, this, &frmProrrata::CalculaProrrata);
        g->addWidget(optFields_[i], fila, 2 + i - index, Qt::AlignLeft);
    }
    optFields_[index]->setChecked(true);
}

// The reference period (dates 2 and 3), then the new one (0 and 1), each
// from the first to the last day of the year.
void frmProrrata::creaPeriodes(QGridLayout* g, int any)
{
    const QString periodes[2] = {"Periodo Referencia:", "Periodo Nuevo:"};
    // Pass 0 builds row 4 with dates 2 and 3 and day count 1; pass 1 builds row 5 with dates 0 and
    // 1 and day count 2. CalculaProrrata passes these same numbers to mostraDies.
    for (int p = 0; p < 2; ++p) {
        const int fila = 4 + p;
        const int primer = p == 0 ? 2 : 0;
        g->addWidget(etiqueta(periodes[p]), fila, 0);
        g->addWidget(etiqueta("a"), fila, 2);
        for (int i : {primer, primer + 1}) {
            mtxtFields_[i] = new CampData(this);
            mtxtFields_[i]->setObjectName(QString("mtxtFields_%1").arg(i));
            mtxtFields_[i]->setData(i == primer ? QDate(any, 1, 1) : QDate(any, 12, 31));
            vigila(mtxtFields_[i]);
            g->addWidget(mtxtFields_[i], fila, i == primer ? 1 : 3);
        }
        g->addWidget(lblFields_[1 + p] = resultat(1 + p), fila, 4);
    }
}

void frmProrrata::CalculaProrrata()
{
    // Both periods are counted before either is tested, so a bad date in one does not keep the
    // other's days from showing.
    const std::optional<int> referencia = mostraDies(2, 3, 1);
    const std::optional<int> nou = mostraDies(0, 1, 2);
    if (!referencia || !nou) return;
    std::optional<DadesProrrata> d = dades();
    if (!d) return;
    // dades leaves the day counts unset; they must be filled in before CalculProrrata.
    d->diesReferencia = *referencia;
    d->diesNou = *nou;
    const std::optional<Prorrata> r = calcula([&d] { return CalculProrrata(*d); });
    if (!r) return;
    mostra(lblFields_[3], r->taxa);
    mostra(lblFields_[0], Contingut::Import, r->prima);
    mostra(lblFields_[4], Contingut::Import, r->capital);
}

// When the dates give no period, the label keeps its earlier count and the caller stops.
std::optional<int> frmProrrata::mostraDies(int primer, int darrer, int resultat)
{
    const std::optional<int> dies =
        DiesPeriode(mtxtFields_[primer]->data(), mtxtFields_[darrer]->data());
    if (dies) lblFields_[resultat]->setText(QString::number(*dies));
    return dies;
}

// The numbers as their boxes show them: the capital any number, the rate,
// the surcharge and the share each from 0 to 100.
std::optional<DadesProrrata> frmProrrata::dades() const
{
    const std::optional<Import> capital = import(txtFields_[0]);
    const std::optional<double> taxa = NumeroDelTipus(txtFields_[1]->text(), Percentatge);
    const std::optional<double> recarrec = NumeroDelTipus(txtFields_[2]->text(), Percentatge);
    const std::optional<double> colocacio = NumeroDelTipus(txtFields_[3]->text(), Percentatge);
    if (!capital || !taxa || !recarrec || !colocacio) return std::nullopt;
    DadesProrrata d;
    d.capital = *capital;
    d.taxa = *taxa;
    // The second option of each pair is per mille: a rate of 5 counts as 5% with option 0 and as
    // 0.5% with option 1. Options 2 and 3 do the same for the surcharge.
    d.unitatTaxa = optFields_[1]->isChecked() ? Unitat::PerMil : Unitat::PerCent;
    d.recarrec = *recarrec;
    d.unitatRecarrec = optFields_[3]->isChecked() ? Unitat::PerMil : Unitat::PerCent;
    d.colocacio = *colocacio;
    return d;
}
