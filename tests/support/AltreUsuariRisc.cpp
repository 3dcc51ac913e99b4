#include "AltreUsuariRisc.h"

#include "db/Connexio.h"
#include "foundation/Comptadors.h"

#include <chrono>

AltreUsuariRisc::AltreUsuariRisc(const ParametresConnexio& params)
    : futur_(presa_.get_future())
    , fil_([this, params] {
        const auto c = Connexio::obre(params);
        Transaccio t(*c.value());
        const Result<Numeracio> risc =
            SeguentComptadorEnTransaccio(*c.value(), comptadors::ComptadorRisc);
        const int n = risc ? risc->numero : -1;
        c.value()->executaOk("INSERT INTO CapcaComu (Codi, CodiRisc) VALUES ('ALTRE', ?)", {n});
        presa_.set_value(n);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t.confirma();
    })
{
}

AltreUsuariRisc::~AltreUsuariRisc()
{
    fil_.join();
}

int AltreUsuariRisc::numero()
{
    if (!numero_) numero_ = futur_.get();
    return *numero_;
}
