#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Connexio;

// The floor of bulk writing on PostgreSQL: the same rows written by COPY, the
// server's own bulk load. The rows are read from a database once, then copied
// into another as often as asked, the tables that others refer to first.
class CopiaPostgres {
public:
    // Reads the rows of the tables from `origen`, in COPY's text form.
    bool llegeix(Connexio& origen, const QStringList& taules, QString* error);
    // Empties the tables in `desti`, those that refer to others first.
    bool buida(Connexio& desti, QString* error) const;
    // Copies the rows into `desti` in one transaction.
    bool escriu(Connexio& desti, QString* error) const;
    qint64 files() const { return files_; }

private:
    QList<QPair<QString, QByteArray>> taules_; // in the order they can be filled
    qint64 files_ = 0;
};
