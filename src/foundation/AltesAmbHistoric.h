#pragma once

#include "db/InsercioMassiva.h"
#include "platform/Result.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

class RowSet;
class Sessio;
struct CampInfo;
struct TaulaHistoric;

// New rows of one table written a batch at a time (InsercioMassiva), each
// with the history rows GravaAmbHistoric writes for a new row when the table
// is audited: for work that adds rows by the thousand, such as gathering a
// bordereau's or a settlement's lines. A batch that fails may leave others
// written: the caller holds a savepoint around the whole and rolls it back.
class AltesAmbHistoric {
public:
    // The table's fields and their defaults are those of `taula`, a row set
    // on the table's own query; `camps` are the fields each row is given,
    // the others keep their defaults. The table numbers no key of its own.
    AltesAmbHistoric(Sessio& s, const RowSet& taula, const QString& nomTaula,
                     const QStringList& camps);
    ~AltesAmbHistoric();
    AltesAmbHistoric(const AltesAmbHistoric&) = delete;
    AltesAmbHistoric& operator=(const AltesAmbHistoric&) = delete;

    // Queues a row: the values of the fields named at construction, in that
    // order. False, with failure(), when a batch it set off failed or a
    // field named is not the table's.
    bool afegeix(const QVariantList& valors);
    // Writes what is still queued; more rows may follow.
    Result<> buida();
    const Failure& failure() const { return error_; }

private:
    // The field's value in a row given these values.
    const QVariant& valor(const QVariantList& valors, int camp) const
    {
        const int donat = donats_[size_t(camp)];
        return donat >= 0 ? valors[donat] : nova_[camp];
    }
    bool afegeixHistoric(const QVariantList& valors);
    bool falla(const Failure& error);

    Sessio& s_;
    const TaulaHistoric* auditada_;
    QList<CampInfo> camps_;
    QVariantList nova_;
    std::vector<int> donats_;  // each field's place among the values given, or -1
    std::vector<int> escrits_; // the fields written, in the insert's order
    std::unique_ptr<InsercioMassiva> files_, historic_;
    Failure error_;
};
