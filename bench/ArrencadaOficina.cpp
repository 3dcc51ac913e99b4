// The office of the start-up benchmark's launcher: the program's start-up,
// with windows that stop at the login, which the launcher showed and timed.
// The run ends well once the start-up asks for the login, so that a start
// whose office cannot get that far fails the benchmark; any other window asked
// for ends it with a failure, as nobody is there to answer.
#include "app/FinestresPrograma.h"
#include "program/Llancador.h"
#include "program/Programa.h"

#include <cstdio>
#include <cstdlib>

namespace {

class FinestresFinsAlLogin : public FinestresPrograma {
public:
    using FinestresPrograma::FinestresPrograma;
    void mostraConfig(Sessio&) override { falla("data-access window"); }
    void mostraSQL(Sessio&, const QString&) override { falla("one-shot script window"); }
    void mostraLogin(Sessio&) override { std::_Exit(0); }
    void mostraPrincipal(Sessio&) override { falla("main window"); }

private:
    [[noreturn]] static void falla(const char* finestra)
    {
        std::fprintf(stderr, "the start-up asked for its %s\n", finestra);
        std::_Exit(2);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT int DovrelOficina(FormulariLogin* login)
{
    static_assert(std::is_same_v<decltype(&DovrelOficina), EntradaOficina>);
    if (!login) {
        std::fprintf(stderr, "the launcher showed no login\n");
        return 2;
    }
    return ExecutaOficina(
        [](Clauer& clauer) { return std::make_unique<FinestresFinsAlLogin>(clauer); });
}
