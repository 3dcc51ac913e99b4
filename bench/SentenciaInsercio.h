#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

class Connexio;

// One prepared INSERT statement, run again and again with new values.
// SQLite gets its own: Qt's binding costs close to a microsecond a value,
// which would cap a bulk load at a few tens of thousands of rows a second,
// while the native call costs a few nanoseconds.
class SentenciaInsercio {
public:
    virtual ~SentenciaInsercio() = default;

    // nullptr, with the reason in `error`, when the statement cannot be prepared.
    static std::unique_ptr<SentenciaInsercio> prepara(Connexio& c, const QString& sql,
                                                      QString* error);

    // Runs the statement with `valors` bound in order; false with error() set.
    virtual bool executa(const QVariantList& valors) = 0;
    virtual QString error() const = 0;
};
