#pragma once

#include "db/Connexio.h"
#include "upgrade/Estructura.h"

#include <functional>

// What the readers of both engines' catalogues share: a query's rows handed
// over one by one.
class LectorCataleg {
public:
    explicit LectorCataleg(Connexio& c)
        : c_(c)
    {
    }

protected:
    // The engine's failure comes back with the statement that met it. `fila`
    // may read the catalogue again: the rows are fetched whole.
    Result<> files(const QString& sql, const QVariantList& valors,
                   const std::function<void(const QSqlQuery&)>& fila)
    {
        if (Result<> llegides = c_.recorre(sql, valors, fila); !llegides)
            return Failure(llegides.failure().message() + "\n" + sql);
        return {};
    }

    Connexio& c_;
};
