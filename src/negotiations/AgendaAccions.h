#pragma once

#include "platform/Result.h"
#include "db/Sentencia.h"
#include "negotiations/OrdreLlista.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Connexio;
class RowSet;

// Which contract actions the agenda lists.
struct FiltreAgenda {
    enum class Estat { Pendents, Finalitzades, Totes };
    // From midnight of the first day to midnight of the last; an invalid
    // date sets no bound.
    QDate desde, fins;
    std::optional<qint64> gestor;
    std::optional<qint64> accio;
    // Blank: every contract.
    QString contracte;
    Estat estat = Estat::Pendents;
};

// The actions agenda without its window: the contract actions
// (AccionsRealitzades) that a filter lets through, in the order of one of the
// columns the agenda shows. The rows are the same row set for the life of
// the object, so that whatever shows them keeps showing them; they are read
// again only when the statement or its values change.
class AgendaAccions {
public:
    // The fields the agenda shows, in the order of its columns; the only
    // fields it sorts by.
    static const QStringList& Camps();

    explicit AgendaAccions(Connexio& c);
    ~AgendaAccions();

    RowSet& accions() const { return *accions_; }

    // The statement of a filter, in the present order.
    Sentencia consulta(const FiltreAgenda& f) const;
    // Reads the actions of the filter when its statement differs from the
    // last one read; true when it read them. A read that fails keeps the
    // rows shown, and the next one tries again.
    Result<bool> refresca(const FiltreAgenda& f);

    // Sorts by one of Camps(): another field becomes the sort field,
    // ascending, and the sort field reverses. Takes effect at the next
    // refresca; a field the agenda does not show is ignored.
    void ordena(const QString& camp);
    QString campOrdre() const { return ordre_.camp(); }
    bool descendent() const { return ordre_.descendent(); }

private:
    std::unique_ptr<RowSet> accions_;
    // The statement the rows shown were read by; empty before a reading and
    // after one that failed.
    Sentencia llegida_;
    OrdreLlista ordre_{Camps(), QStringLiteral("DataHora"), true};
};
