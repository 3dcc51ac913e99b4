#pragma once

#include "app/Inici.h"

// The program's own windows of the start-up.
class FinestresPrograma : public FinestresInici {
public:
    explicit FinestresPrograma(Clauer& clauer)
        : clauer_(clauer)
    {
    }
    void mostraConfig(Sessio& s) override;
    void mostraSQL(Sessio& s, const QString& nomSQL) override;
    void mostraLogin(Sessio& s) override;
    void mostraPrincipal(Sessio& s) override;
    // A window of its own, with Cancelar, through a wait of the start-up:
    // nothing else of the program is on the screen yet.
    void mentreEspera(Espera& espera) override;
    bool correccions(const ContextActualitzacio& c, bool preBuida) override;
    bool estructura(const ContextActualitzacio& c) override;
    bool definicions(const ContextActualitzacio& c, bool buidaComuns) override;

private:
    Clauer& clauer_;
};
