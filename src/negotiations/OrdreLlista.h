#pragma once

#include <QString>
#include <QStringList>

// The order a list of actions is read in: one of the fields its grid shows,
// ascending or descending. A field chosen again reverses the order; another
// field is taken ascending.
class OrdreLlista {
public:
    OrdreLlista(QStringList camps, QString camp, bool descendent)
        : camps_(std::move(camps))
        , camp_(std::move(camp))
        , descendent_(descendent)
    {
    }

    // A field the list does not show is ignored.
    void ordena(const QString& camp);
    // "ORDER BY" and the field, then the key's fields in the same direction,
    // so that equal values keep one order on both engines.
    QString clausula(const QStringList& clau) const;

    QString camp() const { return camp_; }
    bool descendent() const { return descendent_; }

private:
    QStringList camps_;
    QString camp_;
    bool descendent_;
};
