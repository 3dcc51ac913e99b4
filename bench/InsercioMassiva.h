#pragma once

#include "SentenciaInsercio.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>

class Connexio;

// Writes the rows of one table through multi-row INSERT statements prepared
// once: fewer, longer statements spare the per-statement work of both engines.
class InsercioMassiva {
public:
    InsercioMassiva(Connexio& c, QString taula, QStringList columnes);

    // Queues a row, its values in the order of the columns; false when a
    // statement it set off failed (error() says why).
    bool afegeix(std::initializer_list<QVariant> fila);
    // Writes the rows still queued.
    bool buida();

    const QString& taula() const { return taula_; }
    qint64 files() const { return files_; }
    QString error() const { return error_; }

private:
    QString sentencia(int files) const;
    bool escriu(std::unique_ptr<SentenciaInsercio>& s, int files);

    Connexio& c_;
    QString taula_;
    QStringList columnes_;
    int filesPerSentencia_;
    QVariantList pendents_;
    std::unique_ptr<SentenciaInsercio> plena_; // the statement of a full set of rows
    qint64 files_ = 0;
    QString error_;
};
