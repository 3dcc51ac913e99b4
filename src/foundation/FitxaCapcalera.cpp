/*
 * Keeps a header row set and a lines row set in step by comparing statements instead of keys. Each
 * route to the lines ends in llegeixSiCanvia, which runs the derived class's statement when it
 * differs from the one remembered in llegides_.
 */
#include "FitxaCapcalera.h"

#include "db/RowSet.h"

FitxaCapcalera::FitxaCapcalera(Connexio& c, const char* nomCapcaleres, const char* nomLinies,
                               QObject* parent)
    : QObject(parent)
    , capcaleres_(std::make_unique<RowSet>(c, QString()))
    , linies_(std::make_unique<RowSet>(c, QString()))
{
    capcaleres_->setObjectName(nomCapcaleres);
    linies_->setObjectName(nomLinies);
}

FitxaCapcalera::~FitxaCapcalera() = default;

Result<> FitxaCapcalera::llegeix(const Sentencia& consulta)
{
    if (!capcaleres_->requery(consulta.sql, consulta.valors)) return capcaleres_->failure();
    capcaleres_->moveFirst();
    return segueix();
}

Result<> FitxaCapcalera::segueix()
{
    return llegeixSiCanvia(*linies_, consultaLinies(ordre_), llegides_);
}

Result<> FitxaCapcalera::llegeixLinies()
{
    // Forgetting the statement makes the next comparison fail, so an unchanged statement is run
    // again.
    llegides_ = {};
    return segueix();
}

Result<> FitxaCapcalera::ordena(int ordre)
{
    ordre_ = ordre;
    return llegeixLinies();
}

Result<> FitxaCapcalera::llegeixSiCanvia(RowSet& files, const Sentencia& consulta,
                                         Sentencia& llegida)
{
    if (!llegida.sql.isEmpty() && consulta.sql == llegida.sql && consulta.valors == llegida.valors)
        return {};
    if (files.requery(consulta.sql, consulta.valors)) {
        llegida = consulta;
        return {};
    }
    // The rows read before answer another statement.
    llegida = {};
    // Taken before the row set is emptied, so that what is returned is the failure of the reading.
    const Failure why = files.failure();
    files.buida();
    return why;
}
