#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Connexio;

// Rows of one table copied from a database into the table of the same name
// of another, column by column by name: a column the target lacks is left
// out, one the source lacks takes the target's default. Values go in bound,
// a set of rows per statement.
class CopiaTaula {
public:
    enum class Mode {
        Sencera,  // stops at the first failure; the caller's transaction undoes it
        Tolerant, // a row that cannot be written is counted and left out
    };
    struct Resultat {
        qint64 copiades = 0;
        qint64 fallides = 0;
        QString error;   // the first failure, as the engine gave it
        QString comanda; // and its statement
        // A failure that ended the transaction under way (a full disk): a
        // tolerant copy stopped there too.
        std::optional<Failure> fi;
    };
    using Avanc = std::function<void(qint64 files)>;

    CopiaTaula(Connexio& origen, Connexio& desti, QString taula);

    // The rows of the source table, all of them or those whose `columna`
    // holds `valor`, in the source's order; `avanc` hears of every set written.
    Resultat copia(Mode mode, const QString& columna = {}, const QVariant& valor = {},
                   const Avanc& avanc = {});

    const QString& taula() const { return taula_; }

private:
    bool escriu(const QVariantList& valors, int files, Mode mode, Resultat& r);
    bool escriuFila(const QVariantList& valors, Resultat& r);
    // Whether `f` ends the copy, which `r` then tells.
    bool acaba(const Failure& f, const QString& sql, Resultat& r);
    Result<> escriuEnTransaccio(const QString& sql, const QVariantList& valors);
    QString insercio(int files) const;

    Connexio& origen_;
    Connexio& desti_;
    QString taula_;
    QStringList columnes_; // both tables have them; as the target spells them
    int filesPerSentencia_ = 1;
    // Why the tables' columns could not be read, told by every copia().
    Resultat lectura_;
};
