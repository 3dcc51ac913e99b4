/*
 * Queues new rows for a batched insert and, when the table is audited, their history rows beside
 * them. The constructor works out which fields are written and where each value comes from;
 * afegeix fills rows by that plan, and buida writes what is left at the end. The first error is
 * kept in error_ and makes later calls fail at once.
 */
#include "AltesAmbHistoric.h"

#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Sessio.h"

AltesAmbHistoric::AltesAmbHistoric(Sessio& s, const RowSet& taula, const QString& nomTaula,
                                   const QStringList& camps)
    : s_(s)
    , auditada_(TaulaAuditada(s.TaulesHistoric, nomTaula))
    , nova_(taula.valorsNous())
{
    QStringList columnes;
    for (int i = 0; i < taula.nombreCamps(); ++i) {
        const CampInfo& camp = taula.camp(i);
        camps_ << camp;
        // Fields with no base table and identity fields stay out of the insert. columnes and
        // escrits_ grow together, so each value queued later lines up with its column.
        if (camp.taula.isEmpty() || camp.tipus == TipusCamp::Identitat) continue;
        columnes << camp.nom;
        escrits_.push_back(i);
    }
    // With fields A, B, C and camps {B, A}, donats_ ends as {1, 0, -1}: C takes its default from
    // nova_.
    donats_.assign(size_t(taula.nombreCamps()), -1);
    for (qsizetype i = 0; i < camps.size(); ++i) {
        const int posicio = taula.indexCamp(camps[i]);
        if (posicio < 0)
            falla(Failure(taula.taulaBase() + " no tiene el campo " + camps[i]));
        else
            donats_[size_t(posicio)] = int(i);
    }
    Connexio& c = taula.connexio();
    files_ = std::make_unique<InsercioMassiva>(c, taula.taulaBase(), columnes);
    if (auditada_)
        historic_ = std::make_unique<InsercioMassiva>(c, "HistoricModificacions",
                                                      ColumnesHistoricModificacions());
}

AltesAmbHistoric::~AltesAmbHistoric() = default;

bool AltesAmbHistoric::afegeix(const QVariantList& valors)
{
    if (!error_.text().isEmpty() || (historic_ && !afegeixHistoric(valors))) return false;
    QVariantList escrita;
    escrita.reserve(qsizetype(escrits_.size()));
    for (const int i : escrits_)
        escrita << valor(valors, i);
    const Result<> afegida = files_->afegeix(escrita);
    return afegida || falla(afegida.failure());
}

bool AltesAmbHistoric::afegeixHistoric(const QVariantList& valors)
{
    // The history is given every field, even those the insert leaves out, so that camps_ and fila
    // match place by place.
    QVariantList fila;
    for (int i = 0; i < int(camps_.size()); ++i)
        fila << valor(valors, i);
    const Result<QList<QVariantList>> historic = FilesHistoricAlta(s_, *auditada_, camps_, fila);
    if (!historic) return falla(historic.failure());
    for (const QVariantList& h : *historic)
        if (Result<> afegida = historic_->afegeix(h); !afegida) return falla(afegida.failure());
    return true;
}

Result<> AltesAmbHistoric::buida()
{
    if (!error_.text().isEmpty()) return error_;
    // History goes first: if it fails, the rows still queued in files_ are not flushed.
    Result<> escrit = historic_ ? historic_->buida() : Result<>();
    if (escrit) escrit = files_->buida();
    if (!escrit) falla(escrit.failure());
    return escrit;
}

bool AltesAmbHistoric::falla(const Failure& error)
{
    error_ = error;
    return false;
}
