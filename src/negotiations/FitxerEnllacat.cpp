/*
 * Stores file links under a contract or a negotiation and works out where the file chooser opens.
 * The flag `negociacio` picks the table for both the numbering and the save, so the two cannot
 * drift apart. The chooser's folder is a workstation setting instead: one function writes it after
 * a pick, another reads it back when the path box is blank.
 */
#include "FitxerEnllacat.h"

#include "contracts/SubRegistres.h"
#include "foundation/Sessio.h"
#include "masters/Mestres.h"
#include "platform/Registre.h"

#include <QFileInfo>

namespace {

// The workstation's value, under the program's fixed name whatever the
// program file is called.
const QString AplicacioFitxers = QStringLiteral("Dovrel");
const QString SeccioFitxers = QStringLiteral("Dades");
const QString ValorCarpeta = QStringLiteral("CamiDefecteFitxers");

} // namespace

QString TaulaFitxers(bool negociacio)
{
    return negociacio ? QStringLiteral("NegociacionsFitxers") : QStringLiteral("LlistaFitxers");
}

Result<qint64> SeguentComptadorFitxer(Connexio& c, bool negociacio, const QString& codi)
{
    // The highest number counts, not the gaps: with 1, 2 and 5 stored the next is 6.
    return SeguentNumero(c, "SELECT Max(Comptador) FROM " + TaulaFitxers(negociacio) +
                                " WHERE Codi = ?",
                         {codi});
}

Result<> DesaFitxerEnllacat(Sessio& s, RowSet& tDades, bool negociacio, bool nou,
                            const QString& codi, const QString& cami, const QString& descripcio)
{
    if (cami.trimmed().isEmpty()) return Failure(MissatgeSenseFitxer);
    CampsFila clau;
    if (nou) {
        const Result<qint64> comptador = SeguentComptadorFitxer(s.connexio(), negociacio, codi);
        if (!comptador) return SenseNumero(comptador.failure());
        // Filled only for a new row; when editing, the key goes on empty and the row keeps its
        // number.
        clau = {{"Codi", codi}, {"Comptador", *comptador}};
    }
    return DesaSubRegistre(s, tDades, TaulaFitxers(negociacio), nou, clau,
                           {{"URLFitxer", cami}, {"DescripcioFitxer", descripcio}});
}

QString CarpetaDefecteFitxers(const QString& camiDades)
{
    return Registre::LlegeixConfiguracio(true, AplicacioFitxers, SeccioFitxers, ValorCarpeta,
                                         camiDades)
        .toString();
}

void RecordaCarpetaFitxers(const QString& fitxer)
{
    // Only the folder is kept: picking "/docs/a.pdf" stores "/docs".
    Registre::GravaConfiguracio(true, AplicacioFitxers, SeccioFitxers, ValorCarpeta,
                                QFileInfo(fitxer).absolutePath());
}

QString IniciTriaFitxer(const QString& caixa, const QString& camiDades)
{
    const QString fitxer = caixa.trimmed();
    return fitxer.isEmpty() ? CarpetaDefecteFitxers(camiDades) : fitxer;
}
