#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class Dialecte;

// The SQL text of a code-table screen. Keywords are found as whole words
// outside quoted text and quoted names, so that neither a column such as
// TipusBorder nor a quoted value splits a query.

// Position of the first `paraula` (any case), -1 when there is none.
qsizetype PosicioParaula(const QString& sql, const QString& paraula);

// The screen's query with the opener's filter inserted unchanged right before
// its ORDER BY, or appended when it has none.
QString AmbFiltre(const QString& sql, const QString& filtre);

// The query cut before its WHERE (the opener's filter) or else before its
// ORDER BY: the start of the duplicate-key query.
QString SenseCondicions(const QString& sql);

struct ValorClau {
    QString nom;
    QVariant valor;
};

// The key clause a picker hands back: "[K1] = 'v1' And [K2] = 'v2'", every
// value between single quotes whatever its column's type.
QString ClausulaRetorn(const Dialecte& d, const QList<ValorClau>& claus);

// The filter of the detail screen opened on a grid row: " Where [K]=v", the
// value bare only when it is a number and the link is numeric.
QString FiltreDetall(const Dialecte& d, const ValorClau& clau, bool cometes);
