#pragma once

#include "platform/Dialegs.h"

#include <atomic>

// Dialogs with nobody to answer them: every question gets the same answer, the
// file choosers are cancelled, the folder chooser gives `carpeta`, and the
// messages are counted, the last one kept.
class DialegsBench : public Dialegs {
public:
    explicit DialegsBench(Boto resposta = Acceptar, std::atomic<int>* comptador = nullptr)
        : resposta_(resposta)
        , comptador_(comptador)
    {
    }

    QString darrer;
    QString carpeta;

    Boto missatge(const QString& text, Icona, Botons botons, Boto, const QString&) override
    {
        darrer = text;
        if (comptador_) ++*comptador_;
        return botons == Acceptar ? Acceptar : resposta_;
    }
    std::optional<QString> entrada(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString obreFitxer(const QString&, const QString&, const QString&) override { return {}; }
    QString triaCarpeta(const QString&, const QString&) override { return carpeta; }

protected:
    QString triaDesti(const QString&, const QString&, const QString&) override { return {}; }

private:
    Boto resposta_;
    std::atomic<int>* comptador_;
};
