#include "frmExportacioExcel.h"

#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "db/Controls.h"
#include "foundation/EstatLiquidacio.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "masters/MestresFinestra.h"
#include "moviments/ExportaMoviments.h"
#include "platform/Dialegs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QStringList TipusContracte{"Todos", "FQS", "FXL", "CQS", "CSP", "CXL", "CSL", "FAY"};
// The kinds of "Tipo Compañía" as `TipusCia` has them, in the options' order.
const char* const LletraCia[4] = {"C", "D", "R", "B"};

// The condition appears both in the full query and as a separate clause of the look-up, and the
// two must select the same companies.
CercaLlista companyies(const QString& condicio)
{
    return {"Select CodiCompanyia,Nombreu From Companyies Where " + condicio, "Companyies",
            " Where " + condicio, "CodiCompanyia"};
}

} // namespace

// nullopt means no filter. With "Uno" chosen the text counts even when it is empty, so an empty
// string and nullopt are different answers.
std::optional<QString> frmExportacioExcel::Opcional::valor() const
{
    if (tots->isChecked()) return std::nullopt;
    return caixa->text();
}

frmExportacioExcel::frmExportacioExcel(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName("frmExportacioExcel");
    auto* esquerra = new QVBoxLayout;
    esquerra->addWidget(opcional("Nº general", "optNumGeneral", false, 5, 26));
    esquerra->addWidget(dates("Fechas", 0, nullptr));
    auto* tipus = new QVBoxLayout;
    tipusContracte_ = Anomena(new QComboBox(this), "comboFields_0");
    tipusContracte_->addItems(TipusContracte);
    tipus->addWidget(tipusContracte_);
    auto* marcTipus = new QGroupBox("Tipo de contrato", this);
    marcTipus->setLayout(tipus);
    esquerra->addWidget(marcTipus);
    const Cerca contractes{1, [] {
                               return CercaLlista{"Select Codi From CapcaComu", "Contractes",
                                                  " Where Codi<>' GENERICO-ACCIONES'", "Codi"};
                           }};
    esquerra->addWidget(opcional("Contrato", "optContracte", false, 1, 26, contractes));
    const Cerca rams{0, [] { return CercaLlista{"Select * From Rams", "Rams", {}, "CodiRam"}; }};
    esquerra->addWidget(opcional("Ramo", "optRam", false, 0, 3, rams));
    esquerra->addWidget(opcional("Referencia", "optReferencia", true, 4, 26));
    esquerra->addWidget(opcions("Tipo de liquidación", "optTipusLiquidacio",
                                {"Todas", "1.- Standard", "2- C.C.Ced.", "3- C.C.Reaseg."},
                                tipusLiquidacio_));
    auto* dreta = new QVBoxLayout;
    dreta->addWidget(opcions("Tipo Compañía", "optTipusCia",
                             {"Cedente", "R.I.D.Productor", "Reaseguradora", "R.I.D. Proveedor"},
                             tipusCia_));
    // The list is built when the button is clicked, not here, so it follows the company type
    // chosen at that moment.
    const Cerca companyia{2, [this] { return cercaCompanyia(false); }};
    dreta->addWidget(opcional("Compañía", "optCompanyia", true, 2, 5, companyia, 1));
    dreta->addWidget(marcsEstat_[0] = estat(0));
    const Cerca contraria{4, [this] { return cercaCompanyia(true); }};
    dreta->addWidget(opcional("Compañía contraria", "optContraria", true, 6, 5, contraria, 2));
    dreta->addWidget(marcsEstat_[1] = estat(2));
    const Cerca tipusMoviment{3, [] {
                                  return CercaLlista{
                                      "Select CodiTipus,Descripcio From TipusMovimentsEconomics",
                                      "Moviments",
                                      {},
                                      "CodiTipus"};
                              }};
    dreta->addWidget(
        opcional("Tipo de movimiento", "optTipusMoviment", false, 3, 5, tipusMoviment, 0));
    dreta->addWidget(dates("Fechas siniestro", 2, "chkFiltrarDataSinistre"));
    dreta->addWidget(dates("Fechas validación", 4, "chkFiltrarDataValidacio"));
    dreta->addWidget(dates("Fechas vencimiento pago", 6, "chkFiltrarDataVenciment"));
    auto* columnes = new QHBoxLayout;
    columnes->addLayout(esquerra);
    columnes->addLayout(dreta);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columnes);
    layout->addWidget(botons());
    // Runs last because findChildren returns just the widgets that exist by now; a control added
    // below this loop would miss the focus and Enter handling.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

QGroupBox* frmExportacioExcel::opcional(const QString& titol, const QString& nomOpcions,
                                        bool femeni, int caixa, int longitud,
                                        std::optional<Cerca> cerca, int etiqueta)
{
    // Creates the map entry on first use. The lambdas below keep a reference to it, which holds
    // because a std::map does not move its elements when others are added.
    Opcional& m = marcs_[nomOpcions];
    m.tots = Anomena(new QRadioButton(femeni ? "Todas" : "Todos", this), nomOpcions + "_0");
    m.un = Anomena(new QRadioButton(femeni ? "Una" : "Uno", this), nomOpcions + "_1");
    m.tots->setChecked(true);
    m.caixa = CaixaText(this, caixa, longitud);
    auto* fila = new QHBoxLayout;
    fila->addWidget(m.tots);
    fila->addWidget(m.un);
    fila->addWidget(m.caixa);
    if (cerca) {
        auto* boto =
            Anomena(new QPushButton("...", this), QString("cmbNavega_%1").arg(cerca->boto));
        // In a dialog a push button is an auto-default one, and Enter in a box could press it and
        // open the list.
        boto->setAutoDefault(false);
        fila->addWidget(boto);
        // The list function is copied into the lambda, since the parameter cerca is gone by the
        // time of the click.
        connect(boto, &QPushButton::clicked, this,
                [this, &m, llista = cerca->llista] { tria(m, llista()); });
    }
    if (etiqueta >= 0) {
        m.nom = Anomena(new QLabel(this), QString("lblFields_%1").arg(etiqueta));
        fila->addWidget(m.nom, 1);
    }
    connect(m.tots, &QRadioButton::clicked, this, [&m] {
        m.caixa->clear();
        if (m.nom) m.nom->clear();
    });
    auto* marc = new QGroupBox(titol, this);
    marc->setLayout(fila);
    return marc;
}

// primera must be even, as the pair is dates_[primera] and the next one. Frames with a check box
// start at 2, 4 and 6, which give filtra_ 0, 1 and 2; the frame at 0 passes no name, since its
// index would be -1.
QGroupBox* frmExportacioExcel::dates(const QString& titol, int primera, const char* filtrar)
{
    auto* fila = new QHBoxLayout;
    if (filtrar) {
        filtra_[primera / 2 - 1] = Anomena(new QCheckBox("Filtrar", this), filtrar);
        fila->addWidget(filtra_[primera / 2 - 1]);
    }
    fila->addWidget(new QLabel("Entre:", this));
    for (int i = primera; i < primera + 2; ++i) {
        dates_[i] = Anomena(new CampData(this), QString("mtxtFields_%1").arg(i));
        // Even indexes are the lower limit and odd ones the upper, here and in filtres.
        dates_[i]->setText(i % 2 ? "31/12/2051" : "01/01/1980");
        if (i > primera) fila->addWidget(new QLabel("y", this));
        fila->addWidget(dates_[i]);
    }
    auto* marc = new QGroupBox(titol, this);
    marc->setLayout(fila);
    return marc;
}

QGroupBox* frmExportacioExcel::estat(int primera)
{
    auto* fila = new QHBoxLayout;
    for (int i = primera; i < primera + 2; ++i) {
        // The name is one ahead of the index because comboFields_0 is the contract type:
        // estats_[0] is comboFields_1.
        estats_[i] = Anomena(new QComboBox(this), QString("comboFields_%1").arg(i + 1));
        estats_[i]->addItems(EtiquetesEstats());
        // Starting at the first status and ending at the last makes the untouched frame cover the
        // whole range.
        estats_[i]->setCurrentIndex(i % 2 ? NombreEstats - 1 : 0);
        fila->addWidget(new QLabel(i % 2 ? "Hasta:" : "Desde:", this));
        fila->addWidget(estats_[i]);
    }
    auto* marc = new QGroupBox("Estado", this);
    marc->setLayout(fila);
    return marc;
}

// Appends the buttons in the order of textos, and triada returns that position as the choice.
// Reordering the texts therefore changes the values filtres sends. textos must hold at least one
// entry, as the first is checked.
QGroupBox* frmExportacioExcel::opcions(const QString& titol, const QString& nom,
                                       const QStringList& textos, QList<QRadioButton*>& botons)
{
    auto* fila = new QHBoxLayout;
    for (int i = 0; i < textos.size(); ++i) {
        botons << Anomena(new QRadioButton(textos[i], this), NomControl(nom, i));
        fila->addWidget(botons.last());
    }
    botons.first()->setChecked(true);
    auto* marc = new QGroupBox(titol, this);
    marc->setLayout(fila);
    return marc;
}

QWidget* frmExportacioExcel::botons()
{
    auto* barra = new QWidget(this);
    auto* fila = new QHBoxLayout(barra);
    auto boto = [this, fila](const char* nom, const QString& tip, QStyle::StandardPixmap imatge) {
        auto* b = Anomena(new QToolButton(this), nom);
        b->setToolTip(tip);
        b->setIcon(style()->standardIcon(imatge));
        b->setIconSize(QSize(28, 28));
        fila->addWidget(b);
        return b;
    };
    connect(boto("cmbSeguent", "Realizar la exportación a Excel", QStyle::SP_ArrowForward),
            &QToolButton::clicked, this, &frmExportacioExcel::exporta);
    fila->addStretch();
    connect(boto("cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton),
            &QToolButton::clicked, this, &QDialog::reject);
    return barra;
}

// The counterpart's list offers the companies of the other side.
CercaLlista frmExportacioExcel::cercaCompanyia(bool contraria) const
{
    const int tipus = triada(tipusCia_);
    // The position of the chosen option picks its letter: "Reaseguradora" is option 2 and lists
    // the companies of type 'R'.
    if (!contraria) return companyies(QString("TipusCia='%1'").arg(LletraCia[tipus]));
    const bool cedent = CostatCedent(FiltresExportacio::TipusCia(tipus));
    return companyies(cedent ? "TipusCia='R' Or TipusCia='B'" : "TipusCia='C' Or TipusCia='D'");
}

void frmExportacioExcel::tria(Opcional& marc, const CercaLlista& cerca)
{
    const std::optional<QVariantList> fila = TriaDeLlista(sessio_, cerca, this);
    // Without a chosen row the box, the name and the option stay as they were.
    if (!fila) return;
    marc.caixa->setText(fila->value(0).toString());
    if (marc.nom) marc.nom->setText(fila->value(1).toString());
    // Text set by the program raises no focus event, so eventFilter would not choose "Uno" for it.
    marc.un->setChecked(true);
}

int frmExportacioExcel::triada(const QList<QRadioButton*>& botons) const
{
    for (int i = 0; i < botons.size(); ++i)
        if (botons[i]->isChecked()) return i;
    return 0;
}

void frmExportacioExcel::showEvent(QShowEvent* event)
{
    // Tipus is a public member set after construction, so the title and the status frames can't be
    // settled in the constructor. The frames are hidden before the base class shows the window,
    // and centring comes last, when it has its final contents.
    setWindowTitle(Tipus == 1 ? "Movs. pendientes de bordereaux" : "Exportación a Excel");
    for (QGroupBox* marc : marcsEstat_)
        marc->setVisible(Tipus == 0);
    QDialog::showEvent(event);
    CentraFormulari(this);
}

// A box left with another text than it had chooses its frame's "Uno".
bool frmExportacioExcel::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* caixa = qobject_cast<QLineEdit*>(watched)) {
        // One string serves all the boxes because only one has the focus at a time. Leaving a box
        // unchanged keeps the option as it was, while emptying a filled one also counts as a
        // change and chooses "Uno".
        if (event->type() == QEvent::FocusIn) textEntrada_ = caixa->text();
        if (event->type() == QEvent::FocusOut && caixa->text() != textEntrada_)
            for (auto& [nom, m] : marcs_)
                if (m.caixa == caixa) m.un->setChecked(true);
    }
    return EnterComTab::tracta(this, watched, event) || EnterComTab::convencions(watched, event);
}

// marcs_.at throws for a name that is not there, so the names below must match those given to
// opcional in the constructor.
FiltresExportacio frmExportacioExcel::filtres() const
{
    FiltresExportacio f;
    f.Tipus = Tipus;
    for (int i = 0; i < 8; ++i)
        f.dates[i] = dates_[i]->text();
    // Shifted by one to line up with the date pairs: filtra[1] belongs to dates 2 and 3, filtra[3]
    // to 6 and 7. The first pair has no check box, so filtra[0] keeps its default.
    for (int i = 0; i < 3; ++i)
        f.filtra[i + 1] = filtra_[i]->isChecked();
    f.tipusContracte = tipusContracte_->currentText();
    f.numGeneral = marcs_.at("optNumGeneral").valor();
    f.contracte = marcs_.at("optContracte").valor();
    f.ram = marcs_.at("optRam").valor();
    f.referencia = marcs_.at("optReferencia").valor();
    f.companyia = marcs_.at("optCompanyia").valor();
    f.contraria = marcs_.at("optContraria").valor();
    f.tipusMoviment = marcs_.at("optTipusMoviment").valor();
    f.tipusCia = FiltresExportacio::TipusCia(triada(tipusCia_));
    // Hidden status frames are still read; with Tipus 1 they give the full range they were built
    // with.
    for (int i = 0; i < 4; ++i)
        f.estats[i] = estats_[i]->currentIndex();
    // "Todas" is option 0 and becomes -1, so "1.- Standard" gives 0 and "3- C.C.Reaseg." gives 2.
    f.tipusLiquidacio = triada(tipusLiquidacio_) - 1;
    return f;
}

void frmExportacioExcel::exporta()
{
    // The filters are read afresh at each click, so a second export takes the changes made since
    // the first. Without a query nothing is exported and the window keeps its values.
    const std::optional<ConsultaExportacio> consulta =
        PreparaExportacio(sessio_.connexio(), sessio_.dialegs, sessio_.rellotge, filtres());
    if (!consulta) return;
    ExportaMovimentsExcel(sessio_, consulta->sentencia.sql, consulta->sentencia.valors,
                          consulta->costatCedent);
}
