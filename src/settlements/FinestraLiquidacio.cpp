#include "settlements/FinestraLiquidacio.h"

#include "app/frmLlista.h"
#include "db/RowSet.h"
#include "platform/Dialegs.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/PecesLiquidacio.h"
#include "settlements/frmCercaLiq.h"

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

void FinestraLiquidacio::carregaCapcaleres()
{
    diuSiFalla(fitxa_.llegeix(modificables()));
}

void FinestraLiquidacio::onBorrar()
{
    RowSet& rs = fitxa_.capcaleres();
    if (!rs.teFila() || !potEscriure()) return;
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

void FinestraLiquidacio::tornaANavegar(const QVariant& codiBanc, const QVariant& numApunt)
{
    canviaMode(ModeConsulta);
    carregaCapcaleres();
    TornaAApunt(fitxa_.capcaleres(), codiBanc, numApunt);
    diuSiFalla(fitxa_.llegeixLinies());
    mostraRegistre();
}

void FinestraLiquidacio::mostraRegistre()
{
    const RowSet& rs = fitxa_.capcaleres();
    const bool afegint = mode() == ModeAfegir;
    if (!afegint && rs.recordCount() > 0 && !rs.teFila()) return;
    diuSiFalla(fitxa_.segueix());
    const bool desada = !afegint && rs.teFila();
    const bool oberta = desada && !LiquidacioFinalitzada(rs);
    mostraEstat(desada, oberta, oberta);
    if (!afegint) mostraImports(desada);
}
