#pragma once

#include "accounts/ConsultesApunts.h"
#include "foundation/FitxaCapcalera.h"

#include <memory>

// The rows the accounts window shows: every financial account by code; the
// finalised entries of the account the entries were last read for, in the
// order of their sort list; and the breakdown of the current entry, in the
// order of its own, with its two sums. Every row set is the same for the
// life of the object, read again with each change.
//
// While the breakdown is not shown, it and its sums are those of no entry,
// so that moving through the entries reads nothing.
class FitxaBancs : public FitxaCapcalera {
    Q_OBJECT
public:
    explicit FitxaBancs(Connexio& c, QObject* parent = nullptr);
    ~FitxaBancs() override;

    RowSet& bancs() const { return *bancs_; }
    RowSet& moviments() const { return capcaleres(); }
    RowSet& desglos() const { return linies(); }
    RowSet& sumes() const { return *sumes_; }

    // Reads the accounts again, the first current. Accounts that cannot be
    // read keep the ones shown.
    Result<> llegeixBancs();
    // The account's finalised entries in the order of that entry of the sort
    // list, the first current, and its breakdown.
    Result<> llegeixMoviments(qint64 codiBanc, int ordre);

    void mostraDesglos(bool visible) { desglosVisible_ = visible; }
    bool desglosVisible() const { return desglosVisible_; }
    // The breakdown and its sums of the current entry, read again when
    // another entry became current (or the breakdown was shown or hidden).
    Result<> segueixDesglos();
    // The breakdown in the order of that entry of its sort list, read again.
    Result<> ordenaDesglos(int ordre);
    // The variant of the entry whose breakdown is shown.
    VariantDesglos variant() const;

protected:
    Sentencia consultaLinies(int ordre) const override;

private:
    Result<> llegeixSumes();

    Connexio& c_;
    std::unique_ptr<RowSet> bancs_;
    std::unique_ptr<RowSet> sumes_;
    // The statement the sums shown were read by; empty before a reading and
    // after one that failed.
    Sentencia sumesLlegides_;
    bool desglosVisible_ = false;
};
