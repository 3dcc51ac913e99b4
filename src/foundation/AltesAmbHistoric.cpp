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
        if (camp.taula.isEmpty() || camp.tipus == TipusCamp::Identitat) continue;
        columnes << camp.nom;
        escrits_.push_back(i);
    }
    donats_.assign(size_t(taula.nombreCamps()), -1);
    for (qsizetype i = 0; i < camps.size(); ++i) {
        const int posicio = taula.indexCamp(camps[i]);
        if (posicio < 0)
            falla(taula.taulaBase() + " no tiene el campo " + camps[i]);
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
    return files_->afegeix(escrita) || falla(files_->error());
}

bool AltesAmbHistoric::afegeixHistoric(const QVariantList& valors)
{
    QVariantList fila;
    for (int i = 0; i < int(camps_.size()); ++i)
        fila << valor(valors, i);
    const Result<QList<QVariantList>> historic = FilesHistoricAlta(s_, *auditada_, camps_, fila);
    if (!historic) return falla(historic.failure().message());
    for (const QVariantList& h : *historic)
        if (!historic_->afegeix(h)) return falla(historic_->error());
    return true;
}

Result<> AltesAmbHistoric::buida()
{
    if (!error_.text().isEmpty()) return error_;
    if (historic_ && !historic_->buida())
        falla(historic_->error());
    else if (!files_->buida())
        falla(files_->error());
    if (!error_.text().isEmpty()) return error_;
    return {};
}

bool AltesAmbHistoric::falla(const QString& error)
{
    error_ = Failure(error);
    return false;
}
