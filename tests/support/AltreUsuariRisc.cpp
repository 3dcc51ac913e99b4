/*
 * Plays a rival user on a second thread, which passes the number to the test through a promise and
 * any error through `error_`.
 */
#include "AltreUsuariRisc.h"

#include "db/Connexio.h"
#include "foundation/Comptadors.h"

#include <QTest>
#include <chrono>

AltreUsuariRisc::AltreUsuariRisc(const ParametresConnexio& params)
    : futur_(presa_.get_future())
    , fil_([this, params] {
        const auto c = Connexio::obre(params);
        Transaccio t(*c.value());
        const Result<Numeracio> risc =
            SeguentComptadorEnTransaccio(*c.value(), comptadors::ComptadorRisc);
        const int n = risc ? risc->numero : -1;
        const Result<> escrit =
            c.value()->escriu("INSERT INTO CapcaComu (Codi, CodiRisc) VALUES ('ALTRE', ?)", {n});
        // Told before the commit, so the test can act while the transaction is still open.
        presa_.set_value(n);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Result<> fet = escrit ? t.confirma() : escrit;
        if (!fet) error_ = fet.failure().message();
    })
{
}

AltreUsuariRisc::~AltreUsuariRisc()
{
    // The thread writes `error_`, so it is read only after the join.
    fil_.join();
    // Told here, in the test's own thread.
    QVERIFY2(error_.isEmpty(), qPrintable("The other user's header was not stored: " + error_));
}

int AltreUsuariRisc::numero()
{
    // A future gives its value only once; later calls return the kept copy.
    if (!numero_) numero_ = futur_.get();
    return *numero_;
}
