#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QRadioButton;
class QToolButton;
class Sessio;

// "Impresiones": the base of the windows that make, view and print the
// documents of what their opener shows (a contract, a bordereau). The user
// picks a kind in the frame "Tipo" and a printer in "Imprimir en"; the
// buttons along the right make the kind's documents (`cmbImprimir_2`), open
// those already made (`_0`), print them (`_1`) and close (`cmbSortir`). The
// window says how a kind is made and where its documents are.
class FinestraImpressions : public QDialog {
    Q_OBJECT
public:
    // An option of the frame "Tipo": its index in the design and its caption.
    struct Opcio {
        int index;
        QString titol;
    };

protected:
    // The options from top to bottom; `consellImprimir` the print button's tip.
    FinestraImpressions(Sessio& sessio, QWidget* parent, const QString& nom,
                        const QList<Opcio>& opcions, const QString& consellImprimir);

    Sessio& sessio() const { return sessio_; }
    QRadioButton* opcio(int index) const;
    int opcioTriada() const;
    QToolButton* boto(int index) const; // cmbImprimir_<index>

    virtual void crea() = 0;
    virtual void obreDocuments(bool imprimir) = 0;

    // Opens each document, those that cannot be opened told in one message;
    // or prints it once on the printer chosen, with the word processor or the
    // spreadsheet by its kind, one that cannot be printed told before the next
    // one follows. False, with the user told, when there is no printer to
    // print on.
    bool potImprimir() const;
    void obreOImprimeix(const QStringList& documents, bool imprimir);

    void showEvent(QShowEvent* e) override;

private:
    void ompleImpressores();

    Sessio& sessio_;
    QList<QRadioButton*> opcions_;
    QList<int> indexos_;
    QComboBox* cmbImpresora_ = nullptr;
    QList<QToolButton*> botons_;
};
