/*
 * Runs the window where bordereaux are browsed, added, changed, deleted, searched and printed. The
 * headers and lines live in fitxa_, and its row sets are shared by the bound boxes, the grid and
 * the actions. The year and the "Ver" choice form a view that decides which headers are read, and
 * the list and the search filter by that same view. Gathering lines works from the stored header,
 * never from unsaved boxes, and once a bordereau has lines the five values that chose them are
 * locked. Saving checks the entry, takes a number and only then hands over the write.
 */
#include "frmBorder.h"

#include "app/Finestres.h"
#include "app/TriaLlista.h"
#include "app/frmLlista.h"
#include "bordereaux/DialegFiltre.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "bordereaux/RecollidaLinies.h"
#include "bordereaux/frmCercaBorder.h"
#include "bordereaux/frmFiltreCandidatsBorder.h"
#include "db/Binder.h"
#include "db/Controls.h"
#include "foundation/Comptadors.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The look-ups of the cedent, the producer and the branch, by button.
const CercaLlista Cerques[3] = {
    {"Select CodiCompanyia,Nombreu From Companyies Where TipusCia='C'", "Companyies",
     " Where TipusCia='C'", "CodiCompanyia"},
    {"Select CodiCompanyia,Nombreu From Companyies Where TipusCia='D'", "Companyies",
     " Where TipusCia='D'", "CodiCompanyia"},
    {"Select * From Rams", "Rams", {}, "CodiRam"},
};
// The box each look-up fills.
constexpr int CaixaCerca[3] = {1, 2, 5};

// The bound boxes and labels, by field.
const QPair<const char*, int> CaixesLligades[] = {
    {"Referencia", 0},       {"CodiCedent", 1},  {"CodiDovrel", 2},
    {"ClausulaPagament", 3}, {"CodiBordero", 4}, {"CodiRam", 5},
};

// Picks the entry with exactly this text, case included; a value not in the list leaves the
// current choice as it was.
void tria(QComboBox* llista, const QString& valor)
{
    const int i = llista->findText(valor);
    if (i >= 0) llista->setCurrentIndex(i);
}

} // namespace

frmBorder::frmBorder(Sessio& sessio, QWidget* parent)
    : FinestraLinies(sessio, Area::Borderos, parent)
    , fitxa_(sessio.connexio())
    , ui_(ConstrueixControlsBorder(this, creaBarraEines(Imprimir)))
{
    setObjectName("frmBorder");
    setWindowTitle("Bordereaux");
    resize(1100, 760);
    lligaLinies(ui_.linies, {ui_.comboFields[2], ui_.comboFields[3]});
    lligaCapcalera(addRows(fitxa_.capcaleres()).binder());
    ui_.linies.graella->mostra(fitxa_.linies(), DisposicioBorder());
    // The button's number indexes both Cerques and CaixaCerca, so the three must keep the same
    // order.
    for (int i = 0; i < 3; ++i)
        connect(ui_.cmbNavega[i], &QPushButton::clicked, this, [this, i] { cerca(i); });
    connect(ui_.comboFields[2], &QComboBox::currentIndexChanged, this, &frmBorder::CarregaBorders);
    // Uses clicked rather than toggled: changing the choice toggles two buttons and would read the
    // headers twice.
    for (QRadioButton* ver : ui_.linies.optVer)
        connect(ver, &QRadioButton::clicked, this, &frmBorder::CarregaBorders);
    connect(ui_.comboFields[3], &QComboBox::currentIndexChanged, this,
            [this](int ordre) { diuSiFalla(fitxa_.ordena(ordre)); });
    connect(ui_.linies.cmbAfegirAux0, &QPushButton::clicked, this, &frmBorder::recullLinies);
    connectaAccionsLinies();

    canviaMode(ModeConsulta);
    AjustaColumnes();
    sessio.filtre.preparaBorders(sessio.rellotge.avui());
    // Ends by reading the headers, so it comes after the bindings, the grid and the prepared
    // filter.
    ompleAnys();
    ui_.comboFields[3]->setCurrentIndex(0);
}

frmBorder::~frmBorder() = default;

void frmBorder::lligaCapcalera(Binder& binder)
{
    for (const auto& [camp, caixa] : CaixesLligades)
        binder.lliga(ui_.txtFields[caixa], camp);
    binder.lliga(ui_.mtxtFields0, "DataBorder");
    binder.lliga(ui_.comboFields[0], "TipusBorder");
    binder.lliga(ui_.comboFields[1], "Tipus");
    binder.lliga(ui_.lblFields[0], "NomCedent");
    binder.lliga(ui_.lblFields[1], "NomDovrel");
}

// The last year of the list is chosen, or "Todos" when there is no bordereau.
void frmBorder::ompleAnys()
{
    QComboBox* anys = ui_.comboFields[2];
    {
        // Clearing, filling and choosing would each fire currentIndexChanged and read the headers
        // again. The blocker ends with this scope, and the single read follows it.
        const QSignalBlocker bloqueig(anys);
        anys->clear();
        anys->addItem(TotsElsAnys);
        if (const Result<QStringList> llegits = AnysBorders(sessio().connexio()))
            anys->addItems(*llegits);
        else
            mostraFallida(llegits.failure());
        anys->setCurrentIndex(anys->count() - 1);
    }
    CarregaBorders();
}

VistaBorders frmBorder::vista() const
{
    const QString any = ui_.comboFields[2]->currentText();
    return {any == TotsElsAnys ? QString() : any, ui_.linies.optVer[1]->isChecked()};
}

void frmBorder::CarregaBorders()
{
    diuSiFalla(fitxa_.llegeix(vista()));
}

// A bordereau being added shows no flag and no lines.
void frmBorder::mostraRegistre()
{
    diuSiFalla(fitxa_.segueix());
    const RowSet& rs = fitxa_.capcaleres();
    // Evaluated first so that the && below never ask BorderModificable or BorderFinalitzat about a
    // row set without a row.
    const bool desat = mode() != ModeAfegir && rs.teFila();
    mostraEstat(desat, desat && BorderModificable(rs), desat && !BorderFinalitzat(rs));
}

// Whether the five boxes that choose the candidates hold what is stored.
bool frmBorder::seleccioDesada() const
{
    const BorderRecollida desat = BorderDeCapcalera(fitxa_.capcaleres());
    const EntradaBorder e = entrada();
    // Outer blanks and case make no difference: "ab " in a box matches a stored "AB".
    const auto igual = [](const QString& a, const QString& b) {
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    return igual(e.TipusBorder, desat.TipusBorder) && igual(e.Tipus, desat.Tipus) &&
           igual(e.CodiRam, desat.CodiRam) && igual(e.CodiCedent, desat.CodiCedent) &&
           igual(e.CodiDovrel, desat.CodiDovrel);
}

// The candidates are those of the stored header: gathering for boxes the
// user may still cancel would leave lines of another cedent or branch.
void frmBorder::recullLinies()
{
    RowSet& rs = fitxa_.capcaleres();
    if (mode() != ModeModificar || !rs.teFila() || !potEscriure()) return;
    if (!seleccioDesada()) {
        sessio().dialegs.error("Antes de recoger movimientos ha de grabar los cambios del "
                               "bordereau.");
        return;
    }
    FiltreSeleccio& filtre = sessio().filtre;
    // The filter belongs to the session and may hold the result of an earlier use, so it is set
    // back before the dialog opens.
    filtre.ResultatFiltre = FiltreSeleccio::Preparat;
    // The type and branch shown in the boxes can be passed here because they were just found to
    // match the stored ones.
    frmFiltreCandidatsBorder dialeg(sessio(), ui_.comboFields[1]->currentText(),
                                    ui_.txtFields[5]->text(), this);
    if (!dialeg.mostra()) return;
    const Result<RecollidaFeta> feta = RecullLinies(sessio(), BorderDeCapcalera(rs), filtre);
    // A failure of the whole gathering saved nothing. Otherwise the refused lines are shown one by
    // one, and the rest have been saved.
    if (!feta)
        mostraFallida(feta.failure());
    else
        for (const LiniaFallida& f : feta.value().fallides)
            mostraFallida(f.error);
    // Done whatever the outcome: the first gathering may have given the bordereau its lines, and
    // from then on its selection must not change.
    bloquejaSiTeLinies();
    diuSiFalla(fitxa_.llegeixLinies());
}

void frmBorder::onAfegir()
{
    FinestraLinies::onAfegir();
    // The base class decides whether adding starts, so the defaults are filled in only if the mode
    // did change; otherwise they would overwrite the boxes of the bordereau shown.
    if (mode() == ModeAfegir) mostraEntrada(NouBorder(sessio().rellotge.avui()));
}

void frmBorder::mostraEntrada(const EntradaBorder& e)
{
    tria(ui_.comboFields[0], e.TipusBorder);
    tria(ui_.comboFields[1], e.Tipus);
    ui_.txtFields[3]->setText(e.ClausulaPagament);
    ui_.txtFields[0]->setText(e.Referencia);
    ui_.txtFields[4]->setText(e.CodiBordero);
}

void frmBorder::onModificar()
{
    RowSet& rs = fitxa_.capcaleres();
    if (!rs.teFila()) return;
    // Checked before the base class enters the mode, so a refused bordereau is never opened for
    // editing.
    if (!BorderModificable(rs)) {
        sessio().dialegs.error(MissatgeBorderNoModificable);
        return;
    }
    FinestraLinies::onModificar();
    if (mode() == ModeModificar) bloquejaSiTeLinies();
}

// A bordereau with lines keeps the selection its lines were gathered by; one
// whose lines cannot be counted is kept as one that has them.
void frmBorder::bloquejaSiTeLinies()
{
    const Result<qint64> n =
        NombreLinies(sessio().connexio(), fitxa_.capcaleres().valor("idBorder"));
    if (!n) mostraFallida(n.failure());
    // The failure test comes first, since the count can be read only when there is one.
    if (!n || *n != 0) bloquejaSeleccio();
}

// Locks exactly the values that choose candidates: cedent, producer and branch, with their look-up
// buttons, and the two type lists. The reference, date, code and payment clause are left alone.
// Finalising and verifying are enabled here too, as they act on lines.
void frmBorder::bloquejaSeleccio()
{
    ui_.linies.cmbFinalitzar->setEnabled(true);
    ui_.linies.cmbVerificar->setEnabled(true);
    for (int i = 0; i < 3; ++i) {
        BloquejaControl(ui_.txtFields[CaixaCerca[i]], true);
        ui_.cmbNavega[i]->setEnabled(false);
    }
    ui_.comboFields[0]->setEnabled(false);
    ui_.comboFields[1]->setEnabled(false);
}

EntradaBorder frmBorder::entrada() const
{
    // The values are given by position and are all text, so a swapped pair would still compile and
    // end up in the wrong field. The box numbers match CaixesLligades: 1 is the cedent, 5 the
    // branch, 0 the reference.
    auto text = [this](int i) { return ui_.txtFields[i]->text(); };
    return {text(1),
            text(2),
            ui_.mtxtFields0->text(),
            text(4),
            ui_.comboFields[0]->currentText(),
            ui_.comboFields[1]->currentText(),
            text(5),
            text(0),
            text(3)};
}

// The number of a new bordereau is taken once its checks passed, before the
// save's transaction.
FinestraManteniment::Desament frmBorder::comprova()
{
    const Result<ValorsBorder> valors = ComprovaBorder(sessio().connexio(), entrada());
    Notices avisos;
    // When the checks fail no number is taken: the 0 only lets the code go on, so that desaValors
    // receives the failed checks.
    const Result<int> idNou =
        valors ? NumeroAmbAvisos(NumeroBorderNou(sessio(), fitxa_.capcaleres()), avisos) : 0;
    sessio().dialegs.mostra(avisos);
    // Without a number there is nothing to save; the notices shown just above come first, so they
    // appear in this case too.
    if (!idNou) return {};
    // The number is copied into the closure because idNou is local to this function.
    return desaValors<ValorsBorder>(valors, [this, id = *idNou](const ValorsBorder& v) {
        return DesaBorder(sessio(), fitxa_.capcaleres(), v, id);
    });
}

// Asks through the session's dialogs and shows any failure itself. False means the bordereau was
// not deleted, whether by a failure or because the deletion did not go ahead.
bool EsborraBorder(Sessio& s, RowSet& rs)
{
    const Result<bool> esborrat = EsborraBorder(s, rs, s.dialegs.asks());
    if (!esborrat) s.dialegs.mostra(esborrat.failure());
    return esborrat && *esborrat;
}

void frmBorder::onBorrar()
{
    RowSet& rs = fitxa_.capcaleres();
    if (rs.teFila() && potEscriure()) EsborraBorder(sessio(), rs);
}

void frmBorder::onLlista()
{
    // Built from the current view, so the list follows the same year and "Ver" choice as the
    // window.
    const Sentencia filtre = FiltreLlistaBorders(sessio().connexio().dialecte(), vista());
    frmLlista::mostra(sessio(), "Border", &fitxa_.capcaleres(), {"idBorder"}, filtre.sql,
                      filtre.valors, this);
}

// The search moves the window to a bordereau of its year and "Ver" choice;
// the headers it browses stay as they are.
void frmBorder::onCercar()
{
    if (!frmCercaBorder(sessio(), this).mostra()) return;
    // Read after the dialog closes, because the search criteria reach this filter through the
    // session.
    const Sentencia filtre =
        FiltreCercaBorders(sessio().connexio().dialecte(), sessio().filtre, vista());
    frmLlista::mostra(sessio(), "Border", &fitxa_.capcaleres(), {"idBorder"}, filtre.sql,
                      filtre.valors, this);
}

void frmBorder::cerca(int boto)
{
    const std::optional<QVariantList> fila = TriaDeLlista(sessio(), Cerques[boto], this);
    if (!fila) return;
    // Takes the first column of the chosen row as the code, so each query in Cerques must return
    // it first. Button 2, for instance, puts the branch code in box 5.
    ui_.txtFields[CaixaCerca[boto]]->setText(fila->value(0).toString());
    // Only the cedent and the producer have a label for the name, taken from the second column;
    // the branch has none.
    if (boto < 2) ui_.lblFields[boto]->setText(fila->value(1).toString());
}

// The documents of the bordereau shown read it as it is stored.
void frmBorder::onImprimir()
{
    const RowSet& rs = fitxa_.capcaleres();
    if (!rs.teFila()) return;
    Finestres::obre(sessio(), this,
                    OberturaImpressioBorder{.idBorder = rs.valor("idBorder").toLongLong()});
}
