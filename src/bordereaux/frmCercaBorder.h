#pragma once

#include "bordereaux/DialegCerca.h"

// "Consulta de Bordereaux": what the bordereau window's search looks for, a
// period of bordereau dates, a bordereau code ("2006/4"), a contract among
// the lines and one company on the header or the lines, asked of and
// written to the selection state.
class frmCercaBorder : public DialegCerca {
    Q_OBJECT
public:
    explicit frmCercaBorder(Sessio& sessio, QWidget* parent = nullptr);

protected:
    bool comprova() override;
    void escriu() override;

private:
    Tria codi_;
};
