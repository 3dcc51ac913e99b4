// The buttons of the entries panel of the accounts window: the panels shown
// and hidden, an entry moved to another account, its counterpart settlements
// made, and a general number traced.
#include "accounts/CanviCompte.h"
#include "accounts/CercaNumGral.h"
#include "accounts/Contrapartida.h"
#include "accounts/frmBancs.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"

#include <QGroupBox>
#include <QPushButton>

// Hidden, the entries keep the breakdown's state for when they show again.
void frmBancs::commutaMoviments()
{
    const bool mostra = ui_.frameMovis->isHidden();
    ui_.frameMovis->setVisible(mostra);
    ui_.cmbMoviments[0]->setText(mostra ? "Movimientos <<<" : "Movimientos >>>");
    RefrescaMoviments(codiMostrat());
}

void frmBancs::commutaDesglos()
{
    const bool mostra = !fitxa_.desglosVisible();
    fitxa_.mostraDesglos(mostra);
    ui_.cmbMoviments[1]->setText(mostra ? "Desglose <<<" : "Desglose >>>");
    RefrescaDesglos();
}

// "Cambio de C.Fin.": an answer that names no account ends it without a word,
// one that is no account's number is refused.
void frmBancs::CanviaCompte()
{
    const RowSet& m = fitxa_.moviments();
    if (!m.teFila() || !ComprovaEscriure(sessio(), Area::ComptesFinancers)) return;
    const std::optional<QString> resposta = sessio().dialegs.entrada(
        "Código de la cuenta financiera destino", "Dovrel", ui_.txtFields[0]->text());
    if (!resposta) return;
    const Result<std::optional<qint64>> desti = CompteDesti(*resposta);
    if (!desti) return sessio().dialegs.error(desti.failure().message());
    if (!*desti) return;
    const ClauApunt apunt{m.valor("CodiBanc").toLongLong(), m.valor("NumApunt").toLongLong()};
    if (const Result<qint64> mogut = MouApunt(sessio().connexio(), apunt, **desti); !mogut)
        sessio().dialegs.error(mogut.failure().message());
    RefrescaMoviments(codiMostrat());
}

// "Contrapartida": the user sees whom the settlements go to before any is
// made, or hears that nothing is left to counter. The entries list stays as
// it is: the new settlements are open.
void frmBancs::GeneraContrapartida()
{
    const RowSet& m = fitxa_.moviments();
    if (!m.teFila() || !ComprovaEscriure(sessio(), Area::ComptesFinancers)) return;
    Dialegs& d = sessio().dialegs;
    const ClauApunt apunt{m.valor("CodiBanc").toLongLong(), m.valor("NumApunt").toLongLong()};
    const Result<ApuntOrigen> origen = LlegeixApuntOrigen(sessio().connexio(), apunt);
    const Result<QList<Contrapartida>> pendents =
        origen ? ContrapartidesPendents(*origen) : origen.failure();
    if (!pendents) return d.error(pendents.failure().message());
    if (pendents->isEmpty()) return d.informa(MissatgeSenseContrapartida);
    QList<LiniaOrigen> linies;
    for (const Contrapartida& grup : *pendents)
        linies += grup.linies;
    if (!d.pregunta(PreguntaContrapartides(NomsContrapartides(linies)), Dialegs::No)) return;
    const Result<QList<qint64>> fets = GeneraContrapartides(sessio(), apunt);
    if (!fets) return d.error(fets.failure().message());
    // Another workstation may have settled the lines since the question.
    d.informa(fets->isEmpty() ? MissatgeSenseContrapartida : QStringLiteral("Proceso finalizado"));
}

// Straight onto the row, so that what follows the row set reads once.
bool frmBancs::situa(RowSet& files, const QString& camp, const QVariant& valor)
{
    const int columna = files.indexCamp(camp);
    for (int fila = 0; columna >= 0 && fila < files.recordCount(); ++fila)
        if (files.valorA(fila, columna) == valor) return files.setPosicio(fila);
    return false;
}

// "Buscar Nº gral": each entry that settled the number is shown in turn, its
// account, the entry and the line, while the user asks for the next.
void frmBancs::CercaNumGral()
{
    Dialegs& d = sessio().dialegs;
    const std::optional<QString> resposta =
        d.entrada("Introduzca el Nº General a buscar", "Dovrel", "0");
    const std::optional<double> numero = resposta ? NumGralDemanat(*resposta) : std::nullopt;
    if (!numero) return;
    const std::optional<qint64> idMED = IdDelNumGral(*numero);
    const Result<QList<ClauApunt>> apunts =
        idMED ? ApuntsDelNumGral(sessio().connexio(), *idMED) : QList<ClauApunt>{};
    if (!apunts) return d.error(apunts.failure().message());
    if (apunts->isEmpty()) return d.informa("Este número general no está liquidado");
    for (const ClauApunt& a : *apunts) {
        const bool alCompte =
            codiMostrat() == a.CodiBanc || situa(fitxa_.bancs(), "Codi", a.CodiBanc);
        if (!alCompte || !situa(fitxa_.moviments(), "NumApunt", a.NumApunt)) {
            fitxa_.moviments().moveFirst();
            return d.informa("Este número general está en  una liquidación no finalizada");
        }
        situa(fitxa_.desglos(), "idMED", *idMED);
        if (!d.pregunta("Siguiente?", Dialegs::No)) return;
    }
    d.informa("No está liquidado en más movimientos");
}
