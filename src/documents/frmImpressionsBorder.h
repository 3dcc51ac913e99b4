#pragma once

#include "documents/DocumentsBorder.h"
#include "documents/FinestraImpressions.h"

class Sessio;

// The documents of the bordereau the bordereau window shows and of its
// sisters. The kinds offered follow the bordereau: the accounts only once
// it is finalised; the one of its kind is chosen. Anyone who opens it makes
// documents, except those that write balances, which need the right to
// write, as viewing and printing do.
class frmImpressionsBorder : public FinestraImpressions {
    Q_OBJECT
public:
    explicit frmImpressionsBorder(Sessio& sessio, QWidget* parent = nullptr,
                                  const TipusDocumentsBorder& tipus = TipusDocumentsBordereaux());

    // Takes the bordereau and runs modally.
    void obre(const BorderActual& border);

    // The bordereau whose documents it makes, read when it shows.
    BorderActual Border;

protected:
    void showEvent(QShowEvent* e) override;

private:
    const TipusDocumentBorder& tipusTriat() const;
    void crea() override;
    void obreDocuments(bool imprimir) override;

    const TipusDocumentsBorder& tipus_;
};
