#pragma once

#include "documents/FinestraImpressions.h"
#include "documents/TipusDocumentsContracte.h"

class Sessio;

// The documents of one contract, as the contract window hands it over. The
// user picks a kind, then makes its documents, opens those already made or
// prints them on a printer of the system; all three need the right to write.
// Making them is the kind's generator's work; the window shows what it tells.
// The kinds are the contract documents' own unless another table is given.
class frmImpressions : public FinestraImpressions {
    Q_OBJECT
public:
    explicit frmImpressions(Sessio& sessio, QWidget* parent = nullptr,
                            const TipusDocuments& tipus = TipusDocumentsContracte());

    QString CodiContracte;
    int CodiAny = 0;

private:
    ContracteDocuments contracte() const;
    void crea() override;
    void obreDocuments(bool imprimir) override;

    const TipusDocuments& tipus_;
};
