#pragma once

#include "masters/CompanyiaEditor.h"

// The editor of one contact person of a company, on the companies window's
// rows: `datCiesRS` for the company and `datContactesRS` for its contacts.
class frmContactesCompanyies : public EditorCompanyia {
    Q_OBJECT
public:
    frmContactesCompanyies(Sessio& s, RowSet& datCiesRS, RowSet& datContactesRS,
                           QWidget* parent = nullptr);

protected:
    void carrega() override;
    void onGravar() override;
};
