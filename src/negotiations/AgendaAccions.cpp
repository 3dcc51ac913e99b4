/*
 * Turns a filter into one statement with bound values and runs it in the single row set only when
 * it differs from the last one read. refresca gets the statement from consulta, which ends it with
 * the clause of ordre_, so a sort chosen through ordena reaches the rows as a change in the
 * statement's text.
 */
#include "AgendaAccions.h"

#include "db/RowSet.h"

#include <QDateTime>

const QStringList& AgendaAccions::Camps()
{
    static const QStringList camps{"CodiContracte", "DescripcioAccio", "DataHora", "NomGestor",
                                   "NomCia",        "NomContacte",     "Tema",     "Pendent"};
    return camps;
}

AgendaAccions::AgendaAccions(Connexio& c)
    : accions_(std::make_unique<RowSet>(c, QString()))
{
    accions_->setObjectName("datAccionsRS");
}

AgendaAccions::~AgendaAccions() = default;

// Each bound of the dates is the midnight that starts its day, so that an
// action timed later on the last day is left out.
Sentencia AgendaAccions::consulta(const FiltreAgenda& f) const
{
    QStringList condicions;
    QVariantList valors;
    // Adds a condition and its value together: the values are bound by position, so both lists
    // must grow in the same order.
    const auto afegeix = [&](const QString& condicio, const QVariant& valor) {
        condicions << condicio;
        valors << valor;
    };
    if (f.desde.isValid()) afegeix("DataHora >= ?", QDateTime(f.desde, QTime(0, 0)));
    if (f.fins.isValid()) afegeix("DataHora <= ?", QDateTime(f.fins, QTime(0, 0)));
    if (f.gestor) afegeix("CodiGestor = ?", *f.gestor);
    if (f.accio) afegeix("CodiAccio = ?", *f.accio);
    // Trimming only decides whether the box is blank. The value is bound untrimmed, because the
    // pseudo-contract " GENERICO-ACCIONES" begins with a blank.
    if (!f.contracte.trimmed().isEmpty()) afegeix("CodiContracte = ?", f.contracte);
    if (f.estat == FiltreAgenda::Estat::Pendents) condicions << "Pendent <> 0";
    if (f.estat == FiltreAgenda::Estat::Finalitzades) condicions << "Pendent = 0";
    QString sql = "SELECT * FROM AccionsRealitzades";
    if (!condicions.isEmpty()) sql += " WHERE " + condicions.join(" AND ");
    sql += ordre_.clausula({"CodiContracte", "Comptador"});
    return {sql, valors};
}

Result<bool> AgendaAccions::refresca(const FiltreAgenda& f)
{
    Sentencia q = consulta(f);
    // Both parts count: another date changes only the values, another sort only the text.
    if (!llegida_.sql.isEmpty() && q.sql == llegida_.sql && q.valors == llegida_.valors)
        return false;
    if (!accions_->requery(q.sql, q.valors)) {
        llegida_ = {};
        return accions_->failure();
    }
    llegida_ = std::move(q);
    return true;
}

void AgendaAccions::ordena(const QString& camp)
{
    ordre_.ordena(camp);
}
