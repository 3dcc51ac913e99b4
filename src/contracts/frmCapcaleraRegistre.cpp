// The contract window's record display, its tab and option buttons, its

#include "platform/Regional.h"
// lists and the modify command.
#include "foundation/NumerosDialegs.h"
#include "frmCapcalera.h"
#include "platform/Dialegs.h"

#include "contracts/LligamsCapcalera.h"
#include "contracts/PestanyesContracte.h"
#include "contracts/TipusContracte.h"
#include "db/Binder.h"
#include "db/Controls.h"
#include "db/Dialecte.h"
#include "foundation/Numeros.h"
#include "foundation/Pantalla.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// What an option of the per-type frames writes while the header is edited:
// its value into the hidden label bound to its field.
struct OpcioTipus {
    // Index in `ui_.optFields`.
    int boto;
    // Index in `ui_.lblFields`, shared by the options of one group.
    int etiqueta;
    // Column of the header row that takes the value.
    const char* camp;
    int valor;
};
// Buttons 103 to 105 and 106 to 108 are two groups for the same column, each with its own label.
// Their numbers must stay consecutive and in the order of their values, because
// `mostraDatesIOpcions` finds the button by adding the value to 103 and to 106.
constexpr OpcioTipus OpcionsTipus[] = {
    {101, 17, "TaxaPerMil", 0},
    {102, 17, "TaxaPerMil", -1},
    {103, 18, "TipusXL", 0},
    {104, 18, "TipusXL", 1},
    {105, 18, "TipusXL", 2},
    {106, 19, "TipusXL", 0},
    {107, 19, "TipusXL", 1},
    {108, 19, "TipusXL", 2},
    {109, 20, "TipusFranquiciaCSL", 0},
    {110, 20, "TipusFranquiciaCSL", 1},
};

// The pages of the tab buttons, by button.
enum Pestanya {
    // Each value indexes both `ui_.optFields` and `ui_.pestanyes`. Button 2 has no name here
    // because `RefrescaPestanyes` reads nothing for it.
    Colocacio = 3,
    DadesGenerals = 4,
    PrimesICapitals = 5,
    Moviments = 6,
    Clausules = 7,
    Historic = 8,
    Diccionari = 9,
    Fitxers = 10,
};

bool senseValor(const QVariant& v)
{
    // Text made of spaces counts as no value, the same as null.
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

void frmCapcalera::connectaSeleccio()
{
    for (QComboBox* filtre : {ui_.comboFields[0], ui_.comboFields[1]})
        connect(filtre, &QComboBox::currentIndexChanged, this, [this] {
            // The connections are made in the constructor, before `carrega` fills the lists, so
            // changes are ignored until the load is done.
            if (carregada_) canviaFiltre();
        });
    connect(ui_.comboFields[2], &QComboBox::currentIndexChanged, this, [this] {
        if (carregada_) refrescaAmbCaixes();
    });
    // `clicked` comes from the user's click and not from `setChecked`, so code that ticks an
    // option has to call the handler itself.
    for (int i = 2; i <= 10; ++i)
        connect(ui_.optFields[i], &QRadioButton::clicked, this, [this, i] { triaPestanya(i); });
    for (const OpcioTipus& o : OpcionsTipus)
        connect(ui_.optFields[o.boto], &QRadioButton::clicked, this,
                [this, boto = o.boto] { triaOpcio(boto); });
}

// The contract that was current stays so when the new choice still lists it;
// otherwise the window stands on no contract.
void frmCapcalera::canviaFiltre()
{
    RowSet& capcaleres = fitxa_.capcaleres();
    // Taken before the read, because the requery moves to its first row and the current contract
    // would be lost.
    const QString codi = ContractesCarregats_ && capcaleres.recordCount() > 0 && capcaleres.teFila()
                             ? capcaleres.valor("Codi").toString()
                             : QString();
    FiltraContractes();
    if (codi.isEmpty() || !capcaleres.teFila()) return;
    capcaleres.cerca(RowSet::coincideix("Codi", codi, RowSet::Coincidencia::Igual));
}

void frmCapcalera::FiltraContractes()
{
    // The requery shows its first row; a failure leaves the headers as they were, unsaid.
    filtrant_ = true;
    // While `filtrant_` is up, `mostraRegistre` accepts a requery; at other times it ignores one.
    const bool llegits =
        fitxa_.filtra(ui_.comboFields[0]->currentText(), ui_.comboFields[1]->currentText());
    filtrant_ = false;
    // After a failed read the flag keeps its value. If the first load fails it stays false, and
    // `canviaFiltre` then takes no code from the headers.
    if (llegits) ContractesCarregats_ = true;
}

void frmCapcalera::mostraRegistre()
{
    // The reason is used up here, so it cannot affect a later display that no row move caused.
    // Such a display finds nullopt, which is not equal to `Requery`, and goes ahead.
    const std::optional<RowSet::Motiu> motiu = std::exchange(motiu_, std::nullopt);
    if (motiu == RowSet::Motiu::Requery && !filtrant_) return;
    RowSet& capcaleres = fitxa_.capcaleres();
    if (!capcaleres.teFila()) return;
    // `mostraDatesIOpcions` writes just the dates and hours that have a value. Without this, a
    // contract lacking one would show the previous contract's.
    for (QLineEdit* box : ui_.mtxtFields)
        box->clear();
    // The label's visibility is data too: `posaDerivats` saves `TeSubAgents` from it, so it must
    // not carry over from another contract.
    ui_.lblFields[24]->setVisible(false);
    // A new contract has no code to read details by, and its dates and options come from
    // `posaValorsNous`, so the display ends here.
    if (ContracteNou_) {
        RefrescaPestanyes({}, TipusContracte, 0, 0);
        return;
    }
    mostraDatesIOpcions(capcaleres);
    AjustaMarcProductor(!navegant());
    const QString codi = capcaleres.valor("Codi").toString();
    RefrescaPestanyes(codi, capcaleres.valor("Tipus").toString(), capcaleres.valor("Ordre"),
                      capcaleres.valor("PrimaTotal"));
    // The payment clause is passed as a number of days; a null or non-numeric value gives 0.
    ComprovaPPWVencit(codi, capcaleres.valor("ClausulaPagament").toInt());
}

void frmCapcalera::mostraDatesIOpcions(const RowSet& fila)
{
    for (const auto& [caixaData, camp] :
         {std::pair{0, "DataEfecte"}, std::pair{1, "DataVenciment"}})
        if (const QDate d = fila.valor(camp).toDate(); d.isValid())
            static_cast<CampData*>(ui_.mtxtFields[caixaData])->setData(d);
    for (const auto& [caixaHora, camp] :
         {std::pair{2, "HoraEfecte"}, std::pair{3, "HoraVenciment"}})
        if (const QVariant h = fila.valor(camp); !senseValor(h))
            ui_.mtxtFields[caixaHora]->setText(h.toString());
    const int tipusXL = fila.valor("TipusXL").toInt();
    // Any value other than 1 or 2 counts as 0, which keeps the button inside its group. A stored 2
    // ticks 105 and 108; a stored 7 ticks 103 and 106.
    const int xl = tipusXL == 1 || tipusXL == 2 ? tipusXL : 0;
    const QVariant franquicia = fila.valor("TipusFranquiciaCSL");
    // A null deductible type ticks 110, the variable one; 109 needs a stored 0. For `TaxaPerMil`
    // it is the other way: null reads as 0 and ticks 101.
    for (const int boto : {fila.valor("TaxaPerMil").toInt() != 0 ? 102 : 101, 103 + xl, 106 + xl,
                           !franquicia.isNull() && franquicia.toInt() == 0 ? 109 : 110}) {
        ui_.optFields[boto]->setChecked(true);
        // While browsing this writes nothing to the row; it just switches the deductible frames.
        triaOpcio(boto);
    }
    // Any non-zero value counts as yes; `posaDerivats` stores -1.
    ui_.lblFields[24]->setVisible(fila.valor("TeSubAgents").toInt() != 0);
    // The mail folder can be opened when both of its columns are filled; one alone is not enough.
    ui_.cmbOutlook[1]->setEnabled(!senseValor(fila.valor("CarpetaOutlook1")) &&
                                  !senseValor(fila.valor("CarpetaOutlook2")));
}

void frmCapcalera::triaPestanya(int boto)
{
    if (fitxa_.capcaleres().recordCount() == 0) return;
    // Some entries may be null, as not every index has a page.
    for (QWidget* pestanya : ui_.pestanyes)
        if (pestanya) pestanya->setVisible(false);
    // Must come before the refresh: `RefrescaPestanyes` reads the details of the page that is not
    // hidden.
    if (QWidget* triada = ui_.pestanyes[boto]) triada->setVisible(true);
    if (ContracteNou_)
        RefrescaPestanyes({}, TipusContracte, 0, 0);
    else
        refrescaAmbCaixes();
}

void frmCapcalera::triaOpcio(int boto)
{
    for (const OpcioTipus& o : OpcionsTipus) {
        // While browsing, no option is written, so showing a contract does not change its row.
        if (o.boto != boto || navegant()) continue;
        // The label and the row get the same value: button 104 puts "1" in label 18 and 1 in
        // `TipusXL`.
        ui_.lblFields[o.etiqueta]->setText(QString::number(o.valor));
        if (!fitxa_.capcaleres().setValor(o.camp, o.valor))
            sessio().dialegs.error(fitxa_.capcaleres().error());
    }
    // Outside the loop, so the frames follow the option while browsing as well.
    if (boto == 109 || boto == 110) {
        ui_.marc("frameFranquiciaCSLFixa")->setVisible(boto == 109);
        ui_.marc("frameFranquiciaCSLVariable")->setVisible(boto == 110);
    }
}

void frmCapcalera::refrescaAmbCaixes()
{
    // Taken from the boxes, not the row, so an order or premium typed but not yet saved is used.
    RefrescaPestanyes(ui_.caixa(3)->text(), ui_.lblFields[11]->text(), ui_.caixa(13)->text(),
                      ui_.caixa(18)->text());
}

// Only the tab shown is read again; the others keep what they last held.
void frmCapcalera::RefrescaPestanyes(const QString& codi, const QString& tipus,
                                     const QVariant& ordre, const QVariant& prima)
{
    MostraMarcsTipus(tipus);
    // `isHidden` gives the page's own state. `isVisible` would also be false whenever a parent is
    // not on screen, and nothing would be read.
    const auto mostrada = [this](int boto) { return !ui_.pestanyes[boto]->isHidden(); };
    const MarcsTipus marcs = MarcsDelTipus(tipus);
    // The first detail that cannot be read is told, once: the ones after it
    // are not read, as the same server would refuse them too.
    bool llegits = true;
    const auto llegeix = [&](Detall d) {
        return llegits = llegits && diuSiFalla(fitxa_.llegeix(d, codi));
    };
    // The summary is computed after a successful read, so it does not run on rows that failed to
    // load.
    if (mostrada(Colocacio) && llegeix(Detall::Colocacio))
        CalculaResumColocacio(codi, ordre, prima);
    // The movements have their own method because they also depend on the third list and fill a
    // grid by hand. Its result goes into `llegits`, so a failure here stops the later reads too.
    if (mostrada(Moviments) && llegits) llegits = omplePestanyaMoviments(codi);
    if (mostrada(DadesGenerals) && tipus == "CSL") mostraSinistresStopLoss(codi);
    if (mostrada(PrimesICapitals)) {
        if (tipus == "FQS" || tipus == "FAY") llegeix(Detall::Capitals);
        if (marcs.capitals.contains("frameSumaAssegurada")) llegeix(Detall::Limits);
        // Needs no detail rows, so it is shown even when the reads before it failed.
        mostraPrimaOrdre(prima, ordre);
    }
    if (mostrada(Clausules)) llegeix(Detall::Clausules);
    // The billing history is read after the claims history succeeds, and just for the types that
    // show its frame.
    if (mostrada(Historic) && llegeix(Detall::HistSinistres) && marcs.historicFacturacio)
        llegeix(Detall::HistFacturacio);
    if (mostrada(Diccionari)) llegeix(Detall::Diccionari);
    if (mostrada(Fitxers)) llegeix(Detall::Fitxers);
}

bool frmCapcalera::omplePestanyaMoviments(const QString& codi)
{
    // On failure the grid is not refilled and `TeMoviments` is not touched, so a failed read is
    // not taken for a contract without movements.
    if (!diuSiFalla(fitxa_.llegeix(Detall::Moviments, codi, ui_.comboFields[2]->currentIndex())))
        return false;
    OmpleGraellaMoviments();
    if (!navegant()) PosaTeMoviments(fitxa_.detall(Detall::Moviments).recordCount() > 0);
    return true;
}

void frmCapcalera::PosaTeMoviments(bool te)
{
    // The label changes in any mode, but the column just while editing, when the row has pending
    // changes to join.
    ui_.lblFields[16]->setText(te ? "1" : "0");
    if (!navegant() && !fitxa_.capcaleres().setValor("TeMoviments", te ? 1 : 0))
        sessio().dialegs.error(fitxa_.capcaleres().error());
}

// The claims of the cover period, blue below the deductible, red from it up.
void frmCapcalera::mostraSinistresStopLoss(const QString& codi)
{
    // The period comes from the boxes, so dates changed but not yet saved apply.
    const QDate inici = static_cast<CampData*>(ui_.mtxtFields[0])->data();
    const QDate fi = static_cast<CampData*>(ui_.mtxtFields[1])->data();
    // A new contract has no code, and the period needs both ends; without them nothing is read.
    if (codi.isEmpty() || !inici.isValid() || !fi.isValid()) return;
    const Result<SinistresStopLoss> s =
        LlegeixSinistresStopLoss(sessio().connexio(), codi, inici, fi);
    if (!s) return sessio().dialegs.error(s.failure().message());
    QLabel* acumulat = ui_.lblFields[21];
    acumulat->setText(s->acumulat.formata(FormatImport));
    acumulat->setStyleSheet(QStringLiteral("background-color: #FFFFC0; color: %1;")
                                .arg(s->arribaFranquicia() ? "red" : "blue"));
}

void frmCapcalera::mostraPrimaOrdre(const QVariant& prima, const QVariant& ordre)
{
    // The arguments may be row values or the text of the boxes, so an amount that cannot be read
    // is possible: it is told and the label is left alone.
    const Result<Import> p = PrimaOrdre(prima, ordre);
    if (!p) return AvisaImport(sessio().dialegs, p.failure());
    ui_.lblFields[22]->setText(p->formata(FormatImport));
}

void frmCapcalera::OmpleGraellaMoviments()
{
    QTableWidget* g = ui_.grdMovimentsBis;
    const RowSet& m = fitxa_.detall(Detall::Moviments);
    const int n = m.recordCount();
    // The movements follow the grid's row once it is filled, not at each row written.
    QSignalBlocker bloqueig(g);
    // Removes the cells but keeps the column headers, whose alignment is copied below.
    g->clearContents();
    // A contract without movements still shows one blank row.
    g->setRowCount(qMax(1, n));
    // The column positions are looked up once here, not by name for every row.
    const auto camp = [&m](const char* nom) { return m.indexCamp(QLatin1String(nom)); };
    const int num = camp("NumMoviment"), data = camp("DataInicial"), concepte = camp("Concepte"),
              observacions = camp("Observacions"), total = camp("ImportTotal"),
              cedit = camp("ImportCarrecContracte"), signe = camp("CanviSigne");
    // An amount that cannot be read shows blank, and the first is told.
    Result<> llegits;
    const auto import = [&llegits](const QVariant& v) {
        const Result<Import> i = LlegeixImport(v);
        if (!i && llegits) llegits = i.failure();
        return i ? i->formata(FormatEuros) : QString();
    };
    for (int r = 0; r < n; ++r) {
        // Movements with the sign changed, which count as negative in the contract's totals, show
        // their amounts in red.
        const bool vermell = ValorLogic(m.valorA(r, signe));
        // The order is that of the grid's columns, starting with column 0, left empty. Columns 5
        // and 6 are the two amounts, the ones that can turn red.
        const QStringList textos{
            {},
            m.valorA(r, num).toString(),
            m.valorA(r, data).toDate().toString("dd/MM/yy"),
            m.valorA(r, concepte).toString(),
            m.valorA(r, observacions).toString(),
            import(m.valorA(r, total)),
            import(m.valorA(r, cedit)),
        };
        for (int col = 0; col < textos.size(); ++col) {
            auto* item = new QTableWidgetItem(textos[col]);
            if (col >= 4)
                item->setTextAlignment(
                    Qt::Alignment(g->horizontalHeaderItem(col)->textAlignment()));
            if (col >= 5 && vermell) item->setForeground(Qt::red);
            // The table takes ownership of the item and deletes it when the cell is cleared or
            // replaced.
            g->setItem(r, col, item);
        }
    }
    bloqueig.unblock();
    // The grid sent no signal during the fill, so the row is followed by hand, once.
    detalls_.seguixGraella();
    // Told last, when the grid is complete, so one unreadable amount does not hide the other
    // movements.
    diuSiFalla(llegits);
}

void frmCapcalera::onModificar()
{
    RowSet& capcaleres = fitxa_.capcaleres();
    if (capcaleres.recordCount() == 0) return;
    FinestraManteniment::onModificar();
    // The base may not have entered the edit; nothing below applies to a row that is still being
    // browsed.
    if (navegant()) return;
    AjustaMarcProductor(true);
    // An empty total capital becomes a formatted zero, and is marked as changed because the user
    // did not type it.
    if (QLineEdit* capital = ui_.caixa(21); capital->text().trimmed().isEmpty()) {
        capital->setText(Import().formata(FormatImport));
        binder()->marcaCanviat(capital);
    }
    // Counted in the database, because the movements' row set is read just when its tab is shown
    // and may hold another contract's rows.
    const Result<qint64> moviments =
        NombreMoviments(sessio().connexio(), capcaleres.valor("Codi").toString());
    if (!moviments) return sessio().dialegs.error(moviments.failure().message());
    if (*moviments == 0) return;
    // A contract with movements keeps its parties: the movements name them.
    for (const int i : {5, 8})
        BloquejaControl(ui_.txtFields[i], true);
    // The look-up buttons are disabled too, since they could put in a code without typing in the
    // locked boxes.
    for (const int i : {3, 4}) {
        ui_.cmbNavega[i]->setEnabled(false);
        ui_.cmbTaula[i]->setEnabled(false);
    }
}
