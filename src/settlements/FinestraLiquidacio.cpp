/*
 * Carries out the steps shared by the company and sub-agent settlement windows, over the header
 * RowSet held by fitxa_, while passos_ supplies what differs between them. Deleting and finalising
 * both end in mostraRegistre, which brings the lines and status into step with the current header.
 * The real totals travel two ways: from the stored header to the boxes on entering modification,
 * and from the boxes' text through realsTeclejats. lligaReals has to run first, because until then
 * reals_ is empty and teclejats_ is null.
 */
#include "settlements/FinestraLiquidacio.h"

#include "app/frmLlista.h"
#include "bordereaux/AccionsLinies.h"
#include "db/RowSet.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/FinalitzacioLiquidacio.h"
#include "settlements/PecesLiquidacio.h"
#include "settlements/frmCercaLiq.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

const QStringList ClauApunt{"CodiBanc", "NumApunt"};

} // namespace

FinestraLiquidacio::FinestraLiquidacio(Sessio& sessio, const PassosLiquidacio& passos,
                                       const ConsultesLiquidacio& consultes, QWidget* parent)
    : FinestraLinies(sessio, Area::Liquidacions, parent)
    , fitxa_(sessio.connexio(), consultes)
    , passos_(passos)
{
}

bool FinestraLiquidacio::modificables() const
{
    return controlsLinies().optVer[1]->isChecked();
}

void FinestraLiquidacio::CarregaCapcaleres()
{
    diuSiFalla(fitxa_.llegeix(modificables()));
}

void FinestraLiquidacio::lligaReals(const QList<QLineEdit*>& caixes)
{
    reals_ = caixes;
    teclejats_ = new ImportsTeclejats(caixes, this);
    // The position in the list picks the field, so the boxes must follow the order of CampsReals
    // and not outnumber its entries.
    for (int i = 0; i < caixes.size(); ++i)
        caixaDeCamp(CampsReals[i], caixes[i]);
}

void FinestraLiquidacio::posaReals(const QList<Import>& reals, const QString& format)
{
    for (int i = 0; i < reals_.size(); ++i)
        teclejats_->posa(reals_[i], i < reals.size() ? reals[i].formata(format) : QString());
}

bool FinestraLiquidacio::mostraRealsDesats(const QString& format)
{
    const Result<QList<Import>> reals = realsDesats();
    if (!diuSiFalla(reals)) return false;
    posaReals(*reals, format);
    return true;
}

Result<QList<Import>> FinestraLiquidacio::realsDesats() const
{
    QList<Import> reals;
    for (int i = 0; i < reals_.size(); ++i) {
        const Result<Import> real = LlegeixImport(fitxa_.capcaleres().valor(CampsReals[i]));
        // One unreadable field fails the whole list, so mostraRealsDesats fills either all the
        // boxes or none.
        if (!real) return real.failure();
        reals << *real;
    }
    return reals;
}

Result<QList<Import>> FinestraLiquidacio::realsTeclejats() const
{
    QList<Import> reals;
    for (int i = 0; i < reals_.size(); ++i) {
        const std::optional<Import> real = LlegeixReal(reals_[i]->text());
        if (!real) return Failure::refusos({ErrorsReals[i]}, CampsReals[i]);
        reals << *real;
    }
    return reals;
}

void FinestraLiquidacio::onBorrar()
{
    RowSet& rs = fitxa_.capcaleres();
    if (!rs.teFila() || !potEscriure()) return;
    // When esborraNomesOberta is false, a finalised entry goes on to the delete like an open one.
    if (passos_.esborraNomesOberta && !LiquidacioOberta(rs))
        sessio().dialegs.error(MissatgeLiquidacioNoModificable);
    else
        EsborraApuntAmbLinies(sessio(), rs, passos_.esborraLinies);
    rs.moveFirst();
    mostraRegistre();
}

void FinestraLiquidacio::onLlista()
{
    frmLlista::mostra(sessio(), passos_.llista, &fitxa_.capcaleres(), ClauApunt,
                      FiltreLlistaLiquidacions(modificables()), {}, this);
}

void FinestraLiquidacio::onCercar()
{
    // The session's filter carries the search: its mode is set before the dialog opens, and
    // filtreCerca reads the same filter once the dialog is accepted.
    sessio().filtre.ModeFiltreLiq = passos_.modeFiltre;
    if (!frmCercaLiq(sessio(), this).mostra()) return;
    const Sentencia filtre = passos_.filtreCerca(sessio().filtre, modificables());
    frmLlista::mostra(sessio(), passos_.llista, &fitxa_.capcaleres(), ClauApunt, filtre.sql,
                      filtre.valors, this);
}

void FinestraLiquidacio::onImprimir()
{
    ImprimeixLiquidacio(sessio(), fitxa_.capcaleres(), this);
}

void FinestraLiquidacio::onModificar()
{
    if (!LiquidacioModificable(sessio(), fitxa_.capcaleres())) return;
    FinestraLinies::onModificar();
    // canviaMode may return without entering ModeModificar, so the header is locked only after the
    // mode is seen to have changed.
    if (mode() == ModeModificar) BloquejaCapcalera();
}

void FinestraLiquidacio::canviaMode(int mode)
{
    // mostraRealsDesats comes last in the condition because it writes to the boxes: it runs only
    // on the step from browsing to modifying with a header present.
    if (mode == ModeModificar && this->mode() == ModeConsulta && fitxa_.capcaleres().teFila() &&
        !mostraRealsDesats())
        return;
    FinestraLinies::canviaMode(mode);
}

void FinestraLiquidacio::Finalitza()
{
    const RowSet& rs = fitxa_.capcaleres();
    if (mode() != ModeModificar || !rs.teFila()) return;
    const Result<Tancament> tancament = comprovaTancament();
    if (!tancament) return diuRefusos(sessio().dialegs, tancament.failure());
    if (!sessio().dialegs.pregunta(PreguntaFinalitzarLiquidacio, Dialegs::No) ||
        !accions_->potCanviar())
        return;
    // Both keys are copied out before the closing, since tornaANavegar reads the headers again and
    // rs refers to that same rowset.
    const QVariant codiBanc = rs.valorOriginal("CodiBanc"), numApunt = rs.valorOriginal("NumApunt");
    if (DiuFinalitzacio(sessio(), (*tancament)(codiBanc, numApunt)))
        tornaANavegar(codiBanc, numApunt);
}

void FinestraLiquidacio::tornaANavegar(const QVariant& codiBanc, const QVariant& numApunt)
{
    // The order matters: the reload loses the position, TornaAApunt looks for the closed entry
    // again, and the lines are then read for whichever header is current.
    canviaMode(ModeConsulta);
    CarregaCapcaleres();
    TornaAApunt(fitxa_.capcaleres(), codiBanc, numApunt);
    diuSiFalla(fitxa_.llegeixLinies());
    mostraRegistre();
}

void FinestraLiquidacio::mostraRegistre()
{
    const RowSet& rs = fitxa_.capcaleres();
    const bool afegint = mode() == ModeAfegir;
    // With five headers and a move past the last, nothing is redrawn; with no headers at all, the
    // code goes on and shows the empty state.
    if (!afegint && rs.recordCount() > 0 && !rs.teFila()) return;
    diuSiFalla(fitxa_.segueix());
    const bool desada = !afegint && rs.teFila();
    // desada is tested first, so the header is asked whether it is finalised only when there is a
    // stored row to ask.
    const bool oberta = desada && !LiquidacioFinalitzada(rs);
    mostraEstat(desada, oberta, oberta);
    if (!afegint) mostraImports(desada);
}
