/*
 * Carries out the actions on linked files, keeping each table row and its file on disk in step. An
 * action works on the current row of files_; those that take several rows make each marked one
 * current in turn. Opening, duplicating, moving and mailing first pass through fitxerPresent,
 * which gives the path or deals with a missing file. Disk work goes through op_, except in
 * esborra, and row changes go through the history functions.
 */
#include "FitxersEnllacats.h"

#include "contracts/DetallsContracte.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "masters/Mestres.h"
#include "platform/Dialegs.h"

#include <QDir>
#include <QFileInfo>

OperacionsFitxer OperacionsFitxer::disc()
{
    return {[](const QString& cami) { return QFileInfo(cami).isFile(); }, CopiaFitxer,
            EsborraFitxer};
}

FitxersEnllacats::FitxersEnllacats(Sessio& sessio, RowSet& files, QString taula, QString codi,
                                   OperacionsFitxer operacions)
    : sessio_(sessio)
    , files_(files)
    , taula_(std::move(taula))
    , codi_(std::move(codi))
    , op_(std::move(operacions))
{
}

void FitxersEnllacats::error(const QString& text)
{
    sessio_.dialegs.missatge(text, Dialegs::Icona::Error);
}

void FitxersEnllacats::errorFitxer(const QString& text, const ErrorFitxer& e)
{
    error(text + QString::number(e.numero) + ".\n" + e.descripcio);
}

std::optional<QString> FitxersEnllacats::fitxerPresent()
{
    const QString cami = files_.valor("URLFitxer").toString();
    // A found file is the only way to get a path. Otherwise the result is nullopt whatever the
    // user answers, so callers just skip the row, which may already have been deleted here.
    if (op_.existeix(cami)) return cami;
    const auto resposta = sessio_.dialegs.missatge(
        "El fichero " + cami +
            "no existe físicamente en disco.\n ¿Quiere que borremos este registro?",
        Dialegs::Icona::Pregunta, Dialegs::Si | Dialegs::No, Dialegs::Si);
    if (resposta == Dialegs::Si && ComprovaEscriure(sessio_, Area::Gestio)) {
        if (const Result<> r = BorraAmbHistoric(sessio_, files_, taula_); !r)
            error(MissatgeNoEsborrat(r.failure().message()));
    }
    return std::nullopt;
}

bool FitxersEnllacats::desa()
{
    const Result<> r = GravaAmbHistoric(sessio_, files_, taula_, true);
    if (!r) error(r.failure().message());
    return bool(r);
}

void FitxersEnllacats::obre()
{
    if (!files_.teFila()) return;
    const std::optional<QString> cami = fitxerPresent();
    if (cami && !sessio_.llancador.obre(*cami)) error("No se puede abrir el fichero " + *cami);
}

void FitxersEnllacats::duplica()
{
    if (!files_.teFila() || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    const std::optional<QString> font = fitxerPresent();
    if (!font) return;
    const QString desti =
        sessio_.dialegs.desaFitxer("Duplicar fichero", *font, "Todos los archivos (*)");
    if (desti.isEmpty()) return;
    // Numbered from the table, not from the list: the list has no order and
    // another user may have linked a file since it was read.
    const Result<qint64> numero = SeguentNumero(
        files_.connexio(), "SELECT MAX(Comptador) FROM " + taula_ + " WHERE Codi = ?", {codi_});
    // The number is settled before the copy, so a failed query leaves no unlinked file on the
    // disk.
    if (!numero) return error(numero.failure().message());
    // When the user picks the source file itself there is nothing to copy, and the new row simply
    // links the same file again.
    if (QFileInfo(desti) != QFileInfo(*font))
        if (const std::optional<ErrorFitxer> e = op_.copia(*font, desti))
            return errorFitxer("No se podido crear el fichero destino: ", *e);
    // Read before the new row is added, since from then on the current row is the new one and no
    // longer holds the source's description.
    const QString descripcio = files_.valor("DescripcioFitxer").toString();
    if (!AfegeixRegistre(files_, sessio_.dialegs)) return;
    if (!files_.setValor("Codi", codi_) || !files_.setValor("Comptador", *numero) ||
        !files_.setValor("URLFitxer", desti) || !files_.setValor("DescripcioFitxer", descripcio)) {
        error(files_.error());
        // Drops the half-filled new row, so that it cannot be stored by a later save.
        return files_.cancelUpdate();
    }
    desa();
}

void FitxersEnllacats::mou(const QList<RowSet::Marcador>& marcades)
{
    if (files_.recordCount() == 0 || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    const QString carpeta = sessio_.dialegs.triaCarpeta("Mover ficheros", {});
    if (carpeta.isEmpty()) return;
    // Each row is handled on its own: a missing file, a refused replacement or a failed copy
    // leaves that row behind and the loop goes on with the next.
    for (RowSet::Marcador m : marcades)
        if (files_.setBookmark(m)) mouFila(carpeta);
}

bool FitxersEnllacats::mouFila(const QString& carpeta)
{
    const std::optional<QString> font = fitxerPresent();
    if (!font) return false;
    // Only the folder changes: "/a/x.pdf" moved to "/b" becomes "/b/x.pdf".
    const QString desti = QDir(carpeta).filePath(QFileInfo(*font).fileName());
    // Into its own folder the file is already where it goes.
    if (QFileInfo(desti) == QFileInfo(*font)) return true;
    // The default answer is No, so an existing file is replaced only on an explicit Yes.
    if (op_.existeix(desti) &&
        sessio_.dialegs.missatge("El fichero " + desti + " ya existe. ¿Quiere reemplazarlo?",
                                 Dialegs::Icona::Pregunta, Dialegs::Si | Dialegs::No,
                                 Dialegs::No) != Dialegs::Si)
        return false;
    // The order is copy, delete the source, then change the row. If the copy fails, the source and
    // the row are untouched.
    if (const std::optional<ErrorFitxer> e = op_.copia(*font, desti)) {
        errorFitxer("No se podido crear el fichero destino: ", *e);
        return false;
    }
    // If the source cannot be deleted, the row goes on pointing to it and the copy stays in the
    // target folder.
    if (const std::optional<ErrorFitxer> e = op_.esborra(*font)) {
        errorFitxer("No se podido borrar el fichero origen: ", *e);
        return false;
    }
    if (!files_.setValor("URLFitxer", desti)) {
        error(files_.error());
        return false;
    }
    return desa();
}

void FitxersEnllacats::envia(const QList<RowSet::Marcador>& marcades)
{
    if (files_.recordCount() == 0) return;
    QStringList adjunts;
    for (RowSet::Marcador m : marcades)
        if (files_.setBookmark(m))
            if (const std::optional<QString> cami = fitxerPresent()) adjunts << *cami;
    // The message is opened even when no file was found, then without attachments.
    if (!sessio_.correu.redacta({}, {}, {}, adjunts))
        error("No se ha podido crear el mensaje de correo");
}

void FitxersEnllacats::premBoto(int boto, const QList<RowSet::Marcador>& marcades)
{
    // The numbers follow the order of the buttons. Any number other than 0, 1 or 2 mails the
    // files.
    switch (boto) {
    case 0:
        return obre();
    case 1:
        return duplica();
    case 2:
        return mou(marcades);
    default:
        return envia(marcades);
    }
}

void FitxersEnllacats::esborra()
{
    if (!files_.teFila() ||
        sessio_.dialegs.missatge(PreguntaEsborrar, Dialegs::Icona::Error, Dialegs::Si | Dialegs::No,
                                 Dialegs::No) != Dialegs::Si)
        return;
    // Both questions come before anything is deleted; No, the default, keeps the file.
    const bool ambDisc =
        sessio_.dialegs.missatge("¿Quiere eliminar también el fichero de disco?",
                                 Dialegs::Icona::Pregunta, Dialegs::Si | Dialegs::No,
                                 Dialegs::No) == Dialegs::Si;
    // The path is taken while the row still exists, as it is needed after the row is gone.
    const QString cami = files_.valor("URLFitxer").toString();
    // The row goes first: if its delete fails, the file is left alone and the link still works.
    if (Result<> r = BorraAmbHistoric(sessio_, files_, taula_); !r) {
        sessio_.dialegs.missatge(MissatgeNoEsborrat(r.failure().message()));
        return;
    }
    if (!ambDisc) return;
    if (Result<> r = EsborraFitxerDisc(cami); !r) sessio_.dialegs.error(r.failure().message());
}
