#pragma once

#include "documents/FinestraImpressions.h"
#include "documents/TipusDocumentsBorder.h"

struct OberturaImpressioBorder;
class Sessio;

// The documents of the bordereau the bordereau window shows and of its
// sisters, as the bordereau is stored. The kinds offered follow the
// bordereau: the accounts only once it is finalised; the one of its kind is
// chosen. Anyone who opens it makes documents, except those that write
// balances, which need the right to write, as viewing and printing do.
class frmImpressionsBorder : public FinestraImpressions {
    Q_OBJECT
public:
    explicit frmImpressionsBorder(Sessio& sessio, QWidget* parent = nullptr,
                                  const TipusDocumentsBorder& tipus = TipusDocumentsBordereaux());

    // Reads the opening's bordereau and runs modally; a bordereau that cannot
    // be read is told, and the window does not open.
    void obre(const OberturaImpressioBorder& o);
    // Reads the bordereau of the key; false, once told, when it cannot be.
    bool llegeix(qint64 idBorder);

    // The bordereau as last read: the documents are made of it as it is
    // stored when they are made.
    BorderActual Border;

protected:
    void showEvent(QShowEvent* e) override;

private:
    const TipusDocumentBorder& tipusTriat() const;
    void crea() override;
    void obreDocuments(bool imprimir) override;

    const TipusDocumentsBorder& tipus_;
};
