#pragma once

#include <QString>
#include <optional>

class QWidget;
class Sessio;

// The look-ups of a company of one kind and of a company's contact, through
// the companies' and contacts' lists.

struct CompanyiaTriada {
    QString codi;
    QString nomBreu;
};

// The company of the kind ("R" reinsurers, "B" providing intermediaries…)
// the user picked; nullopt when none was.
std::optional<CompanyiaTriada> TriaCompanyiaDelTipus(Sessio& s, const QString& tipus,
                                                     QWidget* parent);
// The contact of the company the user picked; nullopt when none was (a
// company of no contacts, an empty code).
std::optional<QString> TriaContacte(Sessio& s, const QString& codiCompanyia, QWidget* parent);
