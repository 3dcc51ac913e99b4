#pragma once

#include "db/Result.h"
#include "db/RowSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

class Connexio;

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
// columns the agenda shows, read again only when the statement or its values
// change. Whoever shows the rows keeps them.
class AgendaAccions {
public:
    // The fields the agenda shows, in the order of its columns; the only
    // fields it sorts by.
    static const QStringList& Camps();

    explicit AgendaAccions(Connexio& c);

    // The statement and its values for a filter, in the present order.
    struct Consulta {
        QString sql;
        QVariantList valors;
        bool operator==(const Consulta&) const = default;
    };
    Consulta consulta(const FiltreAgenda& f) const;

    // The actions of the filter, read when its statement differs from the
    // last one read; null when it does not. After a read that failed the
    // next one reads again.
    Result<std::unique_ptr<RowSet>> refresca(const FiltreAgenda& f);

    // Sorts by one of Camps(): another field becomes the sort field,
    // ascending, and the sort field reverses. Takes effect at the next
    // refresca; a field the agenda does not show is ignored.
    void ordena(const QString& camp);
    QString campOrdre() const { return campOrdre_; }
    bool descendent() const { return descendent_; }

private:
    Connexio& c_;
    std::optional<Consulta> llegida_;
    QString campOrdre_ = QStringLiteral("DataHora");
    bool descendent_ = true;
};
