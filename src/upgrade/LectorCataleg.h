#pragma once

#include "db/Connexio.h"
#include "upgrade/Estructura.h"

#include <functional>

// What the readers of both engines' catalogues share: a query's rows handed
// over one by one, and its failure kept.
class LectorCataleg {
public:
    explicit LectorCataleg(Connexio& c)
        : c_(c)
    {
    }

protected:
    bool files(const QString& sql, const QVariantList& valors,
               const std::function<void(const QSqlQuery&)>& fila)
    {
        QSqlQuery q = c_.executa(sql, valors);
        if (!q.isActive()) {
            error_ = c_.lastError() + "\n" + sql;
            return false;
        }
        while (q.next())
            fila(q);
        return true;
    }

    Result<EstructuraBD> resultat(bool ok, EstructuraBD e) const
    {
        if (ok) return e;
        return Failure(error_);
    }

    Connexio& c_;
    QString error_;
};
