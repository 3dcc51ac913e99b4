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
    const Sentencia consulta = consultaLinies(ordre_);
    if (!llegides_.sql.isEmpty() && consulta.sql == llegides_.sql &&
        consulta.valors == llegides_.valors)
        return {};
    return llegeixLinies(consulta);
}

Result<> FitxaCapcalera::llegeixLinies()
{
    return llegeixLinies(consultaLinies(ordre_));
}

Result<> FitxaCapcalera::ordena(int ordre)
{
    ordre_ = ordre;
    return llegeixLinies();
}

Result<> FitxaCapcalera::llegeixLinies(const Sentencia& consulta)
{
    if (linies_->requery(consulta.sql, consulta.valors)) {
        llegides_ = consulta;
        return {};
    }
    // The rows read before belong to another header.
    llegides_ = {};
    const Failure why = linies_->failure();
    linies_->buida();
    return why;
}
