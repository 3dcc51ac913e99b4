#pragma once

#include "masters/CompanyiaEditor.h"

// The editor of one bank account of a company, on the companies window's
// rows: `datCiesRS` for the company and `datComptesRS` for its accounts.
// Saving a main account takes the mark from the company's other accounts.
class frmCompanyiesBancs : public EditorCompanyia {
    Q_OBJECT
public:
    frmCompanyiesBancs(Sessio& s, RowSet& datCiesRS, RowSet& datComptesRS,
                       QWidget* parent = nullptr);

protected:
    void carrega() override;
    void onGravar() override;

private:
    bool comprova();
    void triaMoneda();
};
