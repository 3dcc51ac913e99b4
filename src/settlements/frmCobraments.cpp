#include "settlements/frmCobraments.h"

#include "app/Finestres.h"
#include "app/TriaLlista.h"
#include "app/frmLlista.h"
#include "bordereaux/DialegFiltre.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "db/Controls.h"
#include "db/Dialecte.h"
#include "masters/MestresFinestra.h"
#include "platform/Regional.h"
#include "settlements/CercaLiquidacions.h"
#include "settlements/LiniesLiquidacio.h"
#include "settlements/RecollidaLiquidacio.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The look-ups of the account and the company, by button.
const CercaLlista Cerques[2] = {
    {"Select Codi,Nom From Bancs", "Bancs", {}, "Codi"},
    {"Select CodiCompanyia,Nombreu From Companyies", "Companyies", {}, "CodiCompanyia"},
};
// The box and the name label each look-up fills.
constexpr int CaixaCerca[2] = {0, 2};

const DisposicioLinies& disposicio()
{
    static const DisposicioLinies d{ColumnesDetall(), ColumnaVerificatDetall, ColumnesFixesDetall,
                                    &ColumnesImportLiquidacio()};
    return d;
}

QString textReal(const QVariant& valor)
{
    return Import::deValor(valor).value_or(Import()).formata(FormatEuros);
}

void pinta(QLabel* etiqueta, const QColor& color)
{
    QPalette p = etiqueta->palette();
    p.setColor(QPalette::WindowText, color);
    etiqueta->setPalette(p);
}

} // namespace

frmCobraments::frmCobraments(Sessio& sessio, QWidget* parent)
    : FinestraManteniment(sessio, Area::Liquidacions, parent)
    , ui_(ConstrueixControlsCobraments(this, creaBarraEines(Imprimir)))
{
    setObjectName("frmCobraments");
    setWindowTitle("Liquidación a compañías");
    resize(1100, 760);
    for (int i = 0; i < 2; ++i)
        connect(ui_.cmbNavega[i], &QPushButton::clicked, this, [this, i] { cerca(i); });
    for (QRadioButton* ver : ui_.optFields)
        connect(ver, &QRadioButton::clicked, this, &frmCobraments::CarregaLiquidacions);
    for (QRadioButton* vista : ui_.optVista)
        connect(vista, &QRadioButton::clicked, this, &frmCobraments::AjustaColumnes);
    connect(ui_.comboFields0, &QComboBox::currentIndexChanged, this,
            &frmCobraments::carregaLiniesActuals);
    connect(ui_.cmbAfegirAux0, &QPushButton::clicked, this, &frmCobraments::RecullLinies);
    connectaAccionsLinies();

    canviaMode(ModeConsulta);
    AjustaColumnes();
    CarregaLiquidacions();
    sessio.filtre.preparaLiquidacions(sessio.rellotge.avui());
}

frmCobraments::~frmCobraments() = default;

void frmCobraments::CarregaLiquidacions()
{
    Connexio& c = sessio().connexio();
    auto files = std::make_unique<RowSet>(c, ConsultaLiquidacions(ui_.optFields[1]->isChecked()));
    files->setObjectName("datCapcaRS");
    if (!files->obre()) {
        sessio().dialegs.error(files->error());
        return;
    }
    // The headers they replace go with their entry.
    clearRows();
    addRows(std::move(files)).rows().moveFirst();
    mostraRegistre();
}

void frmCobraments::CarregaLinies(qint64 codiBanc, qint64 numApunt, const QString& tipusCia)
{
    Connexio& c = sessio().connexio();
    const Sentencia consulta = ConsultaDetall(c.dialecte(), codiBanc, numApunt, tipusCia,
                                              ui_.comboFields0->currentIndex());
    auto linies = std::make_unique<RowSet>(c, consulta.sql, consulta.valors);
    linies->setObjectName("datDetallRS");
    if (!linies->obre()) sessio().dialegs.error(linies->error());
    auto model = std::make_unique<ModelLinies>(*linies, disposicio());
    ui_.grdDetall->mostra(model.get());
    linies_ = std::move(model);
    datDetallRS_ = std::move(linies);
    OmpleTotals();
}

void frmCobraments::carregaLiniesActuals()
{
    const RowSet* rs = dades();
    if (!rs || !rs->teFila() || AfegintApunt) return;
    CarregaLinies(rs->valor("CodiBanc").toLongLong(), rs->valor("NumApunt").toLongLong(),
                  rs->valor("TipusCia").toString());
}

void frmCobraments::AjustaColumnes()
{
    ui_.grdDetall->ajustaAmples(AmplesDetall(ui_.optVista[1]->isChecked()));
}

// The type on screen decides the total, not the one stored; the colours
// compare the texts as they show.
void frmCobraments::OmpleTotals()
{
    const Registres r = RegistresDetall(linies_->totals(), tipusTriat());
    const Import sumes[3] = {r.total, r.retencio, r.corretatge};
    for (int i = 0; i < 3; ++i) {
        QLabel* etiqueta = ui_.lblFields[SumesRegistres[i]];
        etiqueta->setText(sumes[i].formata(FormatEuros));
        const bool igual = etiqueta->text() == ui_.txtFields[CaixesReal[i]]->text();
        pinta(etiqueta, igual ? QColor(Qt::black) : QColor(Qt::red));
    }
}

int frmCobraments::tipusTriat() const
{
    for (int i = 0; i < 3; ++i)
        if (ui_.optLiq[i]->isChecked()) return i;
    return Standard;
}

void frmCobraments::BloquejaCapcalera()
{
    if (!datDetallRS_ || datDetallRS_->recordCount() == 0) return;
    ui_.cmbFinalitzar->setEnabled(true);
    ui_.cmbVerificar->setEnabled(true);
    for (int i = 0; i < 2; ++i) {
        BloquejaControl(ui_.txtFields[CaixaCerca[i]], true);
        ui_.cmbNavega[i]->setEnabled(false);
    }
    for (QRadioButton* tipus : ui_.optLiq)
        tipus->setEnabled(false);
}

void frmCobraments::mostraRegistre()
{
    const RowSet* rs = dades();
    // Moved past either end: the entry on screen stays.
    if (!AfegintApunt && rs && rs->recordCount() > 0 && !rs->teFila()) return;
    ui_.mtxtFields0->setData({});
    ui_.lblFields[3]->hide();
    ui_.lblFields[4]->hide();
    if (AfegintApunt) {
        ui_.cmbFinalitzar->hide();
        CarregaLinies(0, 0, "C");
        return;
    }
    if (!rs || !rs->teFila()) {
        // No entry to show: nothing of the last one stays on screen.
        mostraEntrada(NovaLiquidacio(QDate()));
        for (int i : {0, 2, 5})
            ui_.lblFields[i]->clear();
        ui_.cmbFinalitzar->hide();
        CarregaLinies(0, 0, "C");
        return;
    }
    ui_.mtxtFields0->setData(rs->valor("DataApunt").toDate());
    ui_.txtFields[0]->setText(rs->valor("CodiBanc").toString());
    ui_.lblFields[0]->setText(rs->valor("NomBanc").toString());
    ui_.lblFields[5]->setText(rs->valor("NumApunt").toString());
    ui_.txtFields[2]->setText(rs->valor("CodiCia").toString());
    ui_.lblFields[2]->setText(rs->valor("NomCia").toString());
    const char* const reals[3] = {"ImportApunt", "RetencioApunt", "CorretatgeApunt"};
    for (int i = 0; i < 3; ++i)
        posaReal(ui_.txtFields[CaixesReal[i]], textReal(rs->valor(reals[i])));
    ui_.txtFields5->setPlainText(rs->valor("Observacions").toString());
    const bool finalitzada = LiquidacioFinalitzada(*rs);
    ui_.lblFields[3]->setVisible(finalitzada);
    ui_.lblFields[4]->setVisible(!finalitzada);
    ui_.cmbFinalitzar->setVisible(!finalitzada);
    ui_.optLiq[std::clamp(rs->valor("TipusLiquidacio").toInt(), 0, 2)]->setChecked(true);
    carregaLiniesActuals();
}

void frmCobraments::mostraEntrada(const EntradaLiquidacio& e)
{
    ui_.mtxtFields0->setText(e.DataApunt);
    ui_.txtFields[0]->setText(e.CodiBanc);
    ui_.txtFields[2]->setText(e.CodiCia);
    posaReal(ui_.txtFields[1], e.ImportApunt);
    posaReal(ui_.txtFields[3], e.RetencioApunt);
    posaReal(ui_.txtFields[4], e.CorretatgeApunt);
    ui_.txtFields5->setPlainText(e.Observacions);
    ui_.optLiq[e.TipusLiquidacio]->setChecked(true);
}

void frmCobraments::posaReal(QLineEdit* caixa, const QString& text)
{
    caixa->setText(text);
    recordats_[caixa] = text;
}

EntradaLiquidacio frmCobraments::entrada() const
{
    auto text = [this](int i) { return ui_.txtFields[i]->text(); };
    EntradaLiquidacio e;
    e.DataApunt = ui_.mtxtFields0->text();
    e.CodiBanc = text(0);
    e.CodiCia = text(2);
    e.ImportApunt = text(1);
    e.RetencioApunt = text(3);
    e.CorretatgeApunt = text(4);
    e.Observacions = ui_.txtFields5->toPlainText();
    e.TipusLiquidacio = tipusTriat();
    return e;
}

void frmCobraments::canviaMode(int mode)
{
    FinestraManteniment::canviaMode(mode);
    const bool navegant = mode == ModeConsulta;
    ui_.comboFields0->setEnabled(navegant);
    for (QRadioButton* ver : ui_.optFields)
        ver->setEnabled(navegant);
    for (QRadioButton* vista : ui_.optVista)
        vista->setEnabled(true);
    for (QRadioButton* tipus : ui_.optLiq)
        tipus->setEnabled(!navegant);
    ui_.cmbFinalitzar->setEnabled(false);
    ui_.cmbVerificar->setEnabled(false);
    ui_.cmbAfegirAux0->setEnabled(mode == ModeModificar);
    if (mode == ModeAfegir) ui_.cmbFinalitzar->hide();
}

void frmCobraments::onAnterior()
{
    anteriorAmbAvis();
}

void frmCobraments::onSeguent()
{
    seguentAmbAvis();
}

void frmCobraments::onAfegir()
{
    if (!dades()) return;
    abansAlta_ = dades()->bookmark();
    AfegintApunt = true;
    FinestraManteniment::onAfegir();
    if (mode() != ModeAfegir) {
        AfegintApunt = false;
        return;
    }
    mostraEntrada(NovaLiquidacio(sessio().rellotge.avui()));
    for (int i : {0, 2, 5})
        ui_.lblFields[i]->clear();
    // The sums of no lines, against the zero totals just shown.
    CarregaLinies(0, 0, "C");
}

void frmCobraments::onModificar()
{
    RowSet* rs = dades();
    if (!rs || !rs->teFila()) return;
    if (LiquidacioFinalitzada(*rs)) {
        sessio().dialegs.error(MissatgeLiquidacioNoModificable);
        return;
    }
    FinestraManteniment::onModificar();
    if (mode() == ModeModificar) BloquejaCapcalera();
}

bool frmCobraments::valida()
{
    comprovacio_ = ComprovaLiquidacio(sessio().connexio(), entrada());
    if (comprovacio_.NomBanc) ui_.lblFields[0]->setText(*comprovacio_.NomBanc);
    if (comprovacio_.NomCia) ui_.lblFields[2]->setText(*comprovacio_.NomCia);
    for (const QString& error : comprovacio_.errors)
        sessio().dialegs.error(error);
    return comprovacio_.ok();
}

Result<> frmCobraments::desa()
{
    if (Result<> desat = DesaLiquidacio(sessio(), *dades(), entrada(), comprovacio_); !desat)
        return desat;
    AfegintApunt = false;
    return {};
}

void frmCobraments::onSortir()
{
    const bool afegint = !navegant() && AfegintApunt;
    AfegintApunt = false;
    FinestraManteniment::onSortir();
    if (afegint && dades()) dades()->setBookmark(abansAlta_);
}

// An entry goes with its lines, or not at all; one finalised or transferred
// stays, checked again inside the delete. The first entry shows afterwards,
// whatever the answer.
void frmCobraments::onBorrar()
{
    RowSet* rs = dades();
    if (!rs || !rs->teFila() || !potEscriure()) return;
    if (!LiquidacioOberta(*rs)) {
        sessio().dialegs.error(MissatgeLiquidacioNoModificable);
    } else {
        const QVariant codiBanc = rs->valorOriginal("CodiBanc");
        const QVariant numApunt = rs->valorOriginal("NumApunt");
        Connexio& c = rs->connexio();
        EsborraSiNoUsat(sessio(), *rs, "MovimentsFinancers", "CodiBanc", {},
                        [&c, codiBanc, numApunt](const QVariant&) {
                            return EsborraLiniesLiquidacio(c, codiBanc, numApunt);
                        });
    }
    rs->moveFirst();
    mostraRegistre();
}

void frmCobraments::onLlista()
{
    if (!dades()) return;
    frmLlista::mostra(sessio(), "LiquidaCia", dades(), {"CodiBanc", "NumApunt"},
                      FiltreLlistaLiquidacions(ui_.optFields[1]->isChecked()), {}, this);
}

// The search moves the window to one of the entries of its "Ver" choice.
void frmCobraments::onCercar()
{
    if (!dades()) return;
    sessio().filtre.ModeFiltreLiq = FiltreSeleccio::LiquidacioCompanyies;
    if (!DialegFiltre::mostra("frmCercaLiq", "Consulta de liquidaciones", sessio(), this)) return;
    const Sentencia filtre =
        FiltreCercaLiquidacions(sessio().filtre, ui_.optFields[1]->isChecked());
    frmLlista::mostra(sessio(), "LiquidaCia", dades(), {"CodiBanc", "NumApunt"}, filtre.sql,
                      filtre.valors, this);
}

// With no entry shown there is nothing to print.
void frmCobraments::onImprimir()
{
    const RowSet* rs = dades();
    if (!rs || !rs->teFila()) return;
    Finestres::executa(
        "frmImpressionsLiquidacions", "Impresión de una liquidación", sessio(), this,
        {{"CodiBanc", rs->valor("CodiBanc").toInt()}, {"NumApunt", rs->valor("NumApunt").toInt()}});
}

// The candidates are those of the stored entry. The account and company stay
// locked from the click on, even when the dialog is cancelled, until the mode
// changes.
void frmCobraments::RecullLinies()
{
    RowSet* rs = dades();
    if (mode() != ModeModificar || !rs || !rs->teFila() || !potEscriure()) return;
    for (int i = 0; i < 2; ++i) {
        BloquejaControl(ui_.txtFields[CaixaCerca[i]], true);
        ui_.cmbNavega[i]->setEnabled(false);
    }
    const LiquidacioRecollida entrada = LiquidacioDeCapcalera(*rs, tipusTriat());
    if (!TipusRecull(entrada.TipusCia)) {
        sessio().dialegs.error(MissatgeTipusNoRecull);
        return;
    }
    FiltreSeleccio& filtre = sessio().filtre;
    filtre.ModeFiltreLiq = FiltreSeleccio::LiquidacioCompanyies;
    filtre.FiltreTipusCia = entrada.TipusCia;
    const std::unique_ptr<QWidget> dialeg(Finestres::crea(
        "frmFiltreCandidatsCobraments", "Selección de movimientos", sessio(), this));
    auto* seleccio = qobject_cast<DialegFiltre*>(dialeg.get());
    if (!seleccio || !seleccio->mostra()) return;
    const Result<RecollidaFeta> feta = RecullLiniesLiquidacio(sessio(), entrada, filtre);
    if (!feta)
        sessio().dialegs.error(feta.failure().message());
    else
        for (const LiniaFallida& f : feta.value().fallides)
            sessio().dialegs.error(f.error.message());
    CarregaLinies(entrada.CodiBanc.toLongLong(), entrada.NumApunt.toLongLong(), entrada.TipusCia);
    BloquejaCapcalera();
}

// Nothing is checked here: the save checks the account, the company and its kind.
void frmCobraments::cerca(int boto)
{
    ui_.cmbAfegirAux0->setEnabled(false);
    const std::optional<QVariantList> fila = TriaDeLlista(sessio(), Cerques[boto], this);
    if (!fila) return;
    ui_.txtFields[CaixaCerca[boto]]->setText(fila->value(0).toString());
    ui_.lblFields[CaixaCerca[boto]]->setText(fila->value(1).toString());
}

// A "Real" box left with another text shows it again as an amount.
bool frmCobraments::eventFilter(QObject* watched, QEvent* event)
{
    auto* caixa = qobject_cast<QLineEdit*>(watched);
    if (caixa && recordats_.contains(caixa)) {
        if (event->type() == QEvent::FocusIn) {
            recordats_[caixa] = caixa->text();
        } else if (event->type() == QEvent::FocusOut && caixa->text() != recordats_[caixa]) {
            if (const std::optional<Import> i = Import::llegeix(caixa->text().trimmed()))
                caixa->setText(i->formata(FormatEuros));
            recordats_[caixa] = caixa->text();
        }
    }
    return FinestraManteniment::eventFilter(watched, event);
}
