#pragma once

#include <QString>
#include <QStringList>

// Hands a message to the desktop's mail composer for the user to send.
class Correu {
public:
    virtual ~Correu() = default;
    virtual bool redacta(const QStringList& destinataris, const QString& assumpte,
                         const QString& cos, const QStringList& adjunts) = 0;
};

class CorreuEscriptori : public Correu {
public:
    bool redacta(const QStringList& destinataris, const QString& assumpte, const QString& cos,
                 const QStringList& adjunts) override;
};
