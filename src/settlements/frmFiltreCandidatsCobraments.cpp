/*
 * Builds the dialog that narrows which movements a settlement gathers, and moves its choices to
 * and from the shared filter state. The constructor lays out the frames and ends in carrega, which
 * fills them from that state. comprova checks the choices and escriu writes them back; escriu uses
 * the counterpart's kind that comprova looked up, so it has to run after it. The movement number
 * is the exception, as its check stores it directly. The settlement mode in the state decides
 * which frame is shown and which companies are offered as counterpart.
 */
#include "settlements/frmFiltreCandidatsCobraments.h"

#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "app/TriaLlista.h"
#include "db/Controls.h"
#include "foundation/EstatLiquidacio.h"
#include "foundation/EstatLiquidacioDialegs.h"
#include "foundation/Pantalla.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"
#include "settlements/LiniesLiquidacio.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

namespace {

const QStringList TipusContracte = {"Todos", "FQS", "FXL", "CQS", "CSP", "CXL", "CSL", "FAY"};
const QString SenseData = QStringLiteral("__/__/____");

// The counterpart companies an entry may name: those of the other side.
QString condicioContraria(short mode, const QString& tipusCia)
{
    // Outside company settlements, or for a kind not listed below, the condition is empty and the
    // look-up offers every company. An entry of kind "C" is offered kinds B and R. The strings
    // start with a space because triaCompanyia appends them straight to the table name.
    if (mode != FiltreSeleccio::LiquidacioCompanyies) return {};
    if (tipusCia == "C" || tipusCia == "D") return " Where TipusCia='B' Or TipusCia='R'";
    if (tipusCia == "B" || tipusCia == "R") return " Where TipusCia='C' Or TipusCia='D'";
    return {};
}

} // namespace

frmFiltreCandidatsCobraments::frmFiltreCandidatsCobraments(Sessio& sessio, QWidget* parent)
    : DialegFiltre(sessio, parent)
{
    setObjectName("frmFiltreCandidatsCobraments");
    setWindowTitle("Selección de movimientos");
    auto* dates = new QHBoxLayout;
    // All three date boxes are made here, although the third goes into the "Bordereau" frame
    // further down.
    for (int i = 0; i < 3; ++i)
        mtxtFields_[i] = Anomena(new CampData(this), NomControl("mtxtFields", i));
    dates->addWidget(new QLabel("Entre:", this));
    dates->addWidget(mtxtFields_[0]);
    dates->addWidget(new QLabel("y", this));
    dates->addWidget(mtxtFields_[1]);
    comboFields_[1] = Anomena(new QComboBox(this), "comboFields_1");
    comboFields_[1]->addItems(TipusContracte);
    auto* tipus = new QHBoxLayout;
    tipus->addWidget(comboFields_[1]);

    // A length of 0 leaves the box without a limit, as for the movement number, whose range
    // comprovaMoviment checks instead.
    auto caixa = [this](int i, int longitud) {
        auto* c = Anomena(new QLineEdit(this), NomControl("txtFields", i));
        if (longitud) c->setMaxLength(longitud);
        return c;
    };
    lblCompanyia_ = Anomena(new QLabel(this), "lblFields_1");
    lblCompanyia_->setStyleSheet("background-color: #ffffe1");
    optCostat_[0] = Anomena(new QRadioButton("Cedente/Dovrel (Productor)", this), "optFields_6");
    optCostat_[1] =
        Anomena(new QRadioButton("Reaseguradora / Dovrel (Proveedor)", this), "optFields_7");
    auto* costat = new QHBoxLayout;
    costat->addWidget(optCostat_[0]);
    costat->addWidget(optCostat_[1]);
    fraCostat_ = Anomena(Marc(this, "Lado", costat), "fraLado");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Marc(this, "Fechas", dates));
    layout->addWidget(Marc(this, "Tipo de contrato", tipus));
    layout->addWidget(marcTria("Contrato", contracte_, 2, 3, caixa(1, LongitudContracte), 1));
    layout->addWidget(marcTria("Nº movimiento", moviment_, 5, 4, caixa(3, 0), -1));
    layout->addWidget(marcTria("Ramo", ram_, 0, 1, caixa(0, LongitudRam), 0));
    layout->addWidget(marcTria("Bordereau", border_, 10, 11, mtxtFields_[2], 3));
    layout->addWidget(fraCostat_);
    layout->addWidget(fraEstat_ = marcEstats("fraEstado", "Estado", 4));
    // Made before the call below because marcTria creates only the buttons that are still null;
    // this way the feminine labels are kept.
    companyia_.tots = Anomena(new QRadioButton("Todas", this), "optFields_8");
    companyia_.un = Anomena(new QRadioButton("Una", this), "optFields_9");
    layout->addWidget(marcTria("Compañía contraria", companyia_, 8, 9, caixa(2, LongitudCompanyia),
                               2, lblCompanyia_));
    layout->addWidget(marcEstats("fraEstadoContrario", "Estado compañía contraria", 2));
    layout->addWidget(creaBotons());

    connect(contracte_.tots, &QRadioButton::clicked, contracte_.caixa, &QLineEdit::clear);
    connect(ram_.tots, &QRadioButton::clicked, ram_.caixa, &QLineEdit::clear);
    connect(companyia_.tots, &QRadioButton::clicked, this, [this] {
        companyia_.caixa->clear();
        lblCompanyia_->clear();
    });
    connect(border_.tots, &QRadioButton::clicked, this,
            [this] { mtxtFields_[2]->setText(SenseData); });
    // Has to come last, since it writes into controls made throughout the constructor.
    carrega();
}

// "Todos" and "Uno" (or "Todas" and "Una") with the box: typing in the box
// chooses "Uno".
QGroupBox* frmFiltreCandidatsCobraments::marcTria(const QString& titol, Tria& t, int tots, int un,
                                                  QLineEdit* caixa, int cerca, QWidget* extra)
{
    if (!t.tots) t.tots = Anomena(new QRadioButton("Todos", this), NomControl("optFields", tots));
    if (!t.un) t.un = Anomena(new QRadioButton("Uno", this), NomControl("optFields", un));
    t.caixa = caixa;
    auto* fila = new QHBoxLayout;
    fila->addWidget(t.tots);
    fila->addWidget(t.un);
    fila->addWidget(caixa, 1);
    if (extra) fila->addWidget(extra, 1);
    // A negative cerca means no look-up button, as for the movement number. Otherwise it indexes
    // tries, so the order of that table has to match the numbers the constructor passes: 2 opens
    // triaCompanyia.
    if (cerca >= 0) {
        auto* b = Anomena(new QPushButton("...", this), NomControl("cmbNavega", cerca));
        // Push buttons in a dialog are auto-default, so without this Enter in a text box could
        // open a look-up.
        b->setAutoDefault(false);
        void (frmFiltreCandidatsCobraments::*tries[])() = {
            &frmFiltreCandidatsCobraments::triaRam, &frmFiltreCandidatsCobraments::triaContracte,
            &frmFiltreCandidatsCobraments::triaCompanyia,
            &frmFiltreCandidatsCobraments::triaBorder};
        connect(b, &QPushButton::clicked, this, tries[cerca]);
        fila->addWidget(b);
    }
    t.tots->setChecked(true);
    caixa->installEventFilter(this);
    // textEdited fires on typing but not on setText, which is why the look-up methods check the
    // "Uno" button themselves after filling the box.
    connect(caixa, &QLineEdit::textEdited, t.un, [un = t.un] { un->setChecked(true); });
    return Marc(this, titol, fila);
}

// Makes two consecutive combos starting at primera: with 4, comboFields_[4] is the lower bound and
// comboFields_[5] the upper. escriu turns the chosen list index into a name through NomEstat, so
// the labels have to keep the order of the statuses.
QGroupBox* frmFiltreCandidatsCobraments::marcEstats(const QString& nomMarc, const QString& titol,
                                                    int primera)
{
    auto* fila = new QHBoxLayout;
    for (int i = primera; i < primera + 2; ++i) {
        comboFields_[i] = Anomena(new QComboBox(this), NomControl("comboFields", i));
        comboFields_[i]->addItems(EtiquetesEstats());
        fila->addWidget(new QLabel(i == primera ? "Desde:" : "Hasta:", this));
        fila->addWidget(comboFields_[i]);
    }
    return Anomena(Marc(this, titol, fila), nomMarc);
}

// Starts from the filter state; the status ranges and the counterpart never.
void frmFiltreCandidatsCobraments::carrega()
{
    const FiltreSeleccio& f = filtre();
    const bool subagents = f.ModeFiltreLiq == FiltreSeleccio::LiquidacioSubAgents;
    // Exactly one of these two frames is shown. The combos of a hidden status frame still pass
    // through comprova and escriu, with the defaults set at the end of this method.
    fraEstat_->setVisible(!subagents);
    fraCostat_->setVisible(subagents);
    // Reset on opening, so that a result left by an earlier use is not taken for this one's.
    filtre().ResultatFiltre = FiltreSeleccio::Cancellat;
    // Copied because escriu overwrites FiltreTipusCia with the counterpart's kind, while the
    // company look-up needs the entry's own.
    tipusEntrada_ = f.FiltreTipusCia;
    mtxtFields_[0]->setText(f.FiltreDataInicial);
    mtxtFields_[1]->setText(f.FiltreDataFinal);
    comboFields_[1]->setCurrentIndex(
        std::max(0, int(TipusContracte.indexOf(f.FiltreTipusContracte))));
    ram_.posa(f.FiltreCodiRam);
    border_.posa(f.FiltreDataBorder);
    if (!border_.triat()) mtxtFields_[2]->setText(SenseData);
    contracte_.posa(f.FiltreCodiContracte);
    // Zero stands for all movements, and a number is restored only together with its contract.
    if (contracte_.triat() && f.FiltreNumMoviment != 0)
        moviment_.posa(QString::number(f.FiltreNumMoviment));
    optCostat_[f.FiltreCostatCedent ? 0 : 1]->setChecked(true);
    // Even indexes are lower bounds and odd ones upper bounds: 2 and 4 start at Emes, 3 and 5 at
    // the last status, NombreEstats - 1.
    for (int i = 2; i < 6; ++i)
        comboFields_[i]->setCurrentIndex(i % 2 ? NombreEstats - 1 : int(Estat::Emes));
}

// A box getting the focus selects its whole text, to be typed over.
bool frmFiltreCandidatsCobraments::eventFilter(QObject* watched, QEvent* event)
{
    EnterComTab::seleccionaText(watched, event);
    return DialegFiltre::eventFilter(watched, event);
}

void frmFiltreCandidatsCobraments::triaRam()
{
    if (const auto fila =
            TriaDeLlista(sessio(), {"Select * From Rams", "Rams", {}, "CodiRam"}, this)) {
        // comprova matches this box against CodiRam, so that column has to come first in Rams for
        // value(0) to be the right one.
        ram_.caixa->setText(fila->value(0).toString());
        ram_.un->setChecked(true);
    }
}

void frmFiltreCandidatsCobraments::triaContracte()
{
    if (const std::optional<QString> codi = triaContracteQualsevol()) {
        contracte_.caixa->setText(*codi);
        contracte_.un->setChecked(true);
    }
}

void frmFiltreCandidatsCobraments::triaCompanyia()
{
    const QString condicio = condicioContraria(filtre().ModeFiltreLiq, tipusEntrada_);
    // The condition goes in twice, inside the query and on its own; both come from the one string,
    // so they cannot differ.
    const CercaLlista companyies{"Select CodiCompanyia, NomBreu From Companyies" + condicio,
                                 "Companyies", condicio, "CodiCompanyia"};
    if (const auto fila = TriaDeLlista(sessio(), companyies, this)) {
        companyia_.caixa->setText(fila->value(0).toString());
        lblCompanyia_->setText(fila->value(1).toString());
        companyia_.un->setChecked(true);
    }
}

// A bordereau chosen chooses its branch too.
void frmFiltreCandidatsCobraments::triaBorder()
{
    const CercaLlista borders{
        "Select DataBorder, CodiRam, idBorder From Borders", "Border", {}, "idBorder"};
    if (const auto fila = TriaDeLlista(sessio(), borders, this)) {
        // The column order of the query counts here: 0 is the date and 1 the branch.
        mtxtFields_[2]->setText(FormataData(fila->value(0).toDate()));
        ram_.caixa->setText(fila->value(1).toString());
        border_.un->setChecked(true);
        ram_.un->setChecked(true);
    }
}

// The movement number goes into the state as soon as the contract is known,
// as it always has; one that is no whole number is refused.
bool frmFiltreCandidatsCobraments::comprovaMoviment()
{
    if (!moviment_.triat()) {
        filtre().FiltreNumMoviment = 0;
        return true;
    }
    // The number is held in 64 bits and narrowed only after the range check: 3000000000 fits a
    // qint64 but exceeds the int maximum of 2147483647, so it is refused instead of being cut.
    const std::optional<qint64> numero = EnterTeclejat(moviment_.caixa->text());
    if (!numero || *numero < std::numeric_limits<int>::min() ||
        *numero > std::numeric_limits<int>::max())
        return falla(MissatgeMovimentIncorrecte);
    filtre().FiltreNumMoviment = int(*numero);
    return true;
}

bool frmFiltreCandidatsCobraments::comprova()
{
    if (!mtxtFields_[0]->data().isValid() || !mtxtFields_[1]->data().isValid())
        return falla("Fecha incorrecta");
    if (ram_.triat() && !existeix("Select CodiRam From Rams Where CodiRam = ?",
                                  ram_.caixa->text(), "Ramo inexistente"))
        return false;
    if (border_.triat() && !mtxtFields_[2]->data().isValid())
        return falla("Fecha bordereau incorrecta");
    // The movement number is looked at only when one contract is chosen, and only after the
    // contract's code has passed.
    if (contracte_.triat() &&
        !(comprovaCodiContracte(contracte_.caixa->text()) && comprovaMoviment()))
        return false;
    // Stays null when no counterpart is chosen, which leaves tipusContraria_ empty; otherwise the
    // look-up is handed it to receive the company's TipusCia.
    QVariant tipus;
    if (companyia_.triat() &&
        !existeix("Select TipusCia From Companyies Where CodiCompanyia = ?",
                  companyia_.caixa->text(), "Companyia inexistente", &tipus))
        return false;
    tipusContraria_ = tipus.toString();
    // The counterpart's frame first, then the own side's.
    for (int i : {2, 4})
        if (!ComprovaRangEstats(comboFields_[i]->currentIndex(),
                                comboFields_[i + 1]->currentIndex(), sessio().dialegs))
            return false;
    return true;
}

void frmFiltreCandidatsCobraments::escriu()
{
    FiltreSeleccio& f = filtre();
    f.FiltreDataInicial = mtxtFields_[0]->text();
    f.FiltreDataFinal = mtxtFields_[1]->text();
    f.FiltreTipusContracte = comboFields_[1]->currentText();
    f.FiltreCodiRam = ram_.valor();
    f.FiltreDataBorder = border_.valor();
    f.FiltreCodiContracte = contracte_.valor();
    f.FiltreCodiCompanyia = companyia_.valor();
    // Without a chosen counterpart the kind is emptied, so that the entry's own kind, which this
    // field held on opening, is not read as the counterpart's.
    f.FiltreTipusCia = companyia_.triat() ? tipusContraria_ : QString();
    f.FiltreEstatContrariDesde = NomEstat(comboFields_[2]->currentIndex());
    f.FiltreEstatContrariFins = NomEstat(comboFields_[3]->currentIndex());
    f.FiltreEstatDesde = NomEstat(comboFields_[4]->currentIndex());
    f.FiltreEstatFins = NomEstat(comboFields_[5]->currentIndex());
    f.FiltreCostatCedent = optCostat_[0]->isChecked();
}
