#pragma once

#include "foundation/Numeros.h"

#include <optional>
#include <type_traits>

class Dialegs;

// True when the text is not a number of the kind ("Valor incorrecto" is shown
// for kinds below 100). The text is left trimmed.
bool ValorIncorrecte(QString& text, int tipus, Dialegs& d);

// Tells the user of an amount that does not fit, with the error icon.
void AvisaImport(Dialegs& d, const Failure& f);

// CalculaImport that tells the user of an amount that does not fit and gives
// nullopt.
template <class Calcul>
auto CalculaImport(Dialegs& d, Calcul&& calcul) -> std::optional<std::invoke_result_t<Calcul>>
{
    auto fet = CalculaImport(std::forward<Calcul>(calcul));
    if (!fet) {
        AvisaImport(d, fet.failure());
        return std::nullopt;
    }
    return std::move(fet.value());
}
