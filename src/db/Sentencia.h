#pragma once

#include <QString>
#include <QVariantList>

// SQL text put together piece by piece with the values of its "?"
// placeholders, so that every typed value reaches the database bound.
struct Sentencia {
    QString sql;
    QVariantList valors;

    // Appends a piece and the values of its placeholders, in their order.
    Sentencia& afegeix(const QString& text, const QVariantList& valorsText = {})
    {
        sql += text;
        valors += valorsText;
        return *this;
    }
};
