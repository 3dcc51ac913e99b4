#pragma once

#include "platform/Result.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class Connexio;
class CopiaTaula;
class LogActualitzacio;

// Phase 4 of an upgrade: the template's definition rows taken into the live
// database, group by group, each with its log line: reports, lists and
// exports key by key where the live database lacks the key (every key with
// `buidaComuns`), generic-table screens key by key always, the field captions
// and the field-type tables whole, audited tables row by row where missing.
// Columns are matched by name. The rows of one key, a field-type table and
// the captions each change in one transaction, so that a failure leaves them
// as they were; it ends the take-over.
class PresaDefinicions {
public:
    struct Avanc {
        std::function<void(const QString& etiqueta, int files)> grup; // a group begins
        std::function<void(int fetes)> fila;                          // template rows done
    };

    PresaDefinicions(Connexio& viva, Connexio& plantilla, LogActualitzacio& log, bool buidaComuns,
                     Avanc avanc = {});
    ~PresaDefinicions();

    // Why a copy failed, naming its table; the log has it too.
    Result<> executa();

    struct Grup;

private:
    Result<> presa(const Grup& g);
    Result<> presaGrup(const Grup& g);
    Result<> substitueixTaula(const QString& taula, const std::function<void(int)>& fila = {});
    Result<> presaClau(const Grup& g, const QString& clau);
    Result<> copia(const QString& taula, const QString& columna = {}, const QString& valor = {},
                   const std::function<void(int)>& fila = {});
    // The failure of a statement on the table, written to the log.
    Failure falla(const QString& taula, const QString& error, const QString& comanda);
    Result<QStringList> clausPlantilla(const Grup& g);

    Connexio& viva_;
    Connexio& plantilla_;
    LogActualitzacio& log_;
    const bool buidaComuns_;
    Avanc avanc_;
    QSet<QString> taulesPlantilla_; // lower case
    QHash<QString, std::shared_ptr<CopiaTaula>> copies_;
};
