// The program's start-up as far as its login window, for the start-up
// benchmark: the program's own run, with windows that stop there. Any other
// window asked for ends the run with a failure, as nobody is there to answer.
#include "FinestraMostrada.h"
#include "app/FinestresPrograma.h"
#include "app/frmLogin.h"
#include "program/Programa.h"

namespace {

class FinestresFinsAlLogin : public FinestresPrograma {
public:
    using FinestresPrograma::FinestresPrograma;
    void mostraConfig(Sessio&) override { falla("data-access window"); }
    void mostraSQL(Sessio&, const QString&) override { falla("one-shot script window"); }
    void mostraLogin(Sessio& s) override
    {
        frmLogin login(s);
        AvisaMostrada(login);
    }
    void mostraPrincipal(Sessio&) override { falla("main window"); }

private:
    [[noreturn]] static void falla(const char* finestra)
    {
        std::fprintf(stderr, "the start-up asked for its %s\n", finestra);
        std::_Exit(2);
    }
};

} // namespace

int main(int argc, char** argv)
{
    return ExecutaPrograma(argc, argv, [](Clauer& clauer) {
        return std::make_unique<FinestresFinsAlLogin>(clauer);
    });
}
