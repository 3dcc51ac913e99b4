#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// An ADO-style criteria text, as row-set filters and finds take it:
//   Codi = 'A''B' AND (Import >= 10,5 OR Nom LIKE 'Mar*') AND Data < #2024-01-31#
// Comparisons (=, <>, <, >, <=, >=, LIKE), AND, OR, NOT, parentheses, Is Null,
// Is Not Null. Texts compare without regard to case, as the engines do.
class Criteri {
public:
    using Lector = std::function<QVariant(const QString& camp)>;

    // The criteria of the text, or why it cannot be read.
    static Result<std::shared_ptr<const Criteri>> analitza(const QString& text);

    virtual ~Criteri() = default;
    virtual bool avalua(const Lector& camp) const = 0;
};

// Orders two field values as the engines do: Null first, texts without case.
int comparaValors(const QVariant& a, const QVariant& b);
// LIKE with "%" or "*" for any run and "_" or "?" for one character.
bool coincideixLike(const QString& text, const QString& patro);
