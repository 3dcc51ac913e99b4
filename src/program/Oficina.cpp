// The office as the library the launcher loads (program/Llancador.h).
#include "program/FinestresLoginAvancat.h"
#include "program/Llancador.h"
#include "program/Programa.h"

// Runs the office for the launcher and picks its start-up windows: those that take over the login
// already shown, or the plain ones when login is null.
extern "C" Q_DECL_EXPORT int DovrelOficina(FormulariLogin* login)
{
    static_assert(std::is_same_v<decltype(&DovrelOficina), EntradaOficina>);
    return ExecutaOficina([login](Clauer& clauer) -> std::unique_ptr<FinestresInici> {
        if (login) return std::make_unique<FinestresLoginAvancat>(clauer, *login);
        return std::make_unique<FinestresPrograma>(clauer);
    });
}
