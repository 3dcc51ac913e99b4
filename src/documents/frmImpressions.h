#pragma once

#include "documents/DocumentsContracte.h"

#include <QDialog>
#include <array>

class QComboBox;
class QRadioButton;
class Sessio;

// "Impresiones": the documents of one contract, as the contract window hands
// it over. The user picks a kind, then makes its documents, opens those
// already made or prints them on a printer of the system. Making them is the
// kind's generator's work; the window shows what it tells. The kinds are
// the contract documents' own unless another table is given.
class frmImpressions : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString CodiContracte MEMBER CodiContracte)
    Q_PROPERTY(int CodiAny MEMBER CodiAny)
public:
    explicit frmImpressions(Sessio& sessio, QWidget* parent = nullptr,
                            const TipusDocuments& tipus = TipusDocumentsContracte());

    QString CodiContracte;
    int CodiAny = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ompleImpressores();
    const TipusDocumentContracte& tipusTriat() const;
    ContracteDocuments contracte() const;
    void crea();
    void obreDocuments(bool imprimir);

    Sessio& sessio_;
    const TipusDocuments& tipus_;
    std::array<QRadioButton*, 10> optFields_{};
    QComboBox* cmbImpresora_ = nullptr;
};
