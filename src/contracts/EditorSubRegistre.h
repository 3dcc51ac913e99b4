#pragma once

#include "app/EditorFila.h"
#include "contracts/SubRegistres.h"
#include "db/Import.h"

#include <QHash>
#include <optional>

class QFormLayout;
class QLineEdit;
class QToolButton;

// The editors of a contract's small lists: modal windows that edit one row
// in the contract window's own row set of the list. The opener sets the
// mode, the contract and the row set, then shows the window; the boxes are
// filled from the current row on opening (modes 2 and 3) and written back
// only by the save. After the first save of a new row the mode turns to 2,
// so that a further save modifies that row.
class EditorSubRegistre : public EditorFila {
    Q_OBJECT
public:
    QString CodiContracte;

    // Takes the opening's members and runs modally.
    void obre(const OberturaSubRegistre& o);

    void onGravar() override;

protected:
    EditorSubRegistre(Sessio& sessio, QWidget* parent, const char* nom, const QString& titol,
                      QString taula);

    // A control beside its label, named with its design name.
    template <class T> T* afegeix(const char* nom, const QString& etiqueta)
    {
        auto* control = new T(this);
        afegeixControl(control, nom, etiqueta);
        return control;
    }
    // A row of several controls, each already named.
    void afegeixFila(const QString& etiqueta, const QList<QWidget*>& controls);
    // An amount box: rewritten "#,##0.00 €;-#,##0.00 €; " when left changed.
    QLineEdit* afegeixImport(const char* nom, const QString& etiqueta);
    // A rate box: rewritten "#0.0000" when left changed.
    QLineEdit* afegeixTaxa(const char* nom, const QString& etiqueta);
    // A stored amount or rate as its box shows it; Null shows blank.
    static QString TextImport(const QVariant& valor);
    static QString TextTaxa(const QVariant& valor);
    // Checks an amount box ("Importe incorrecto", kind 102) and gives its amount.
    std::optional<Import> llegeixImport(QLineEdit* caixa);
    void error(const QString& missatge);

    // Mode 1: the boxes emptied. Modes 2 and 3: the current row shown.
    virtual void buida() = 0;
    virtual void mostra(const RowSet& fila) = 0;
    // The key's box protected (mode 2, and after the first save).
    virtual void protegeixClau(bool /*protegida*/) {}
    // Every check of what was typed, each telling the user; true when all pass.
    virtual bool valida() = 0;
    // Mode 1: whether the new key is free, telling the user when it is not.
    virtual bool clauLliure() { return true; }
    // The key of a new row besides the contract, and the other fields.
    virtual CampsFila claus() = 0;
    virtual CampsFila camps() = 0;
    // After a successful save; `nova` when it added the row.
    virtual void desada(bool /*nova*/) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void afegeixControl(QWidget* control, const char* nom, const QString& etiqueta);
    void carrega() override;
    void recordaTextos();
    QString reescrit(QLineEdit* caixa) const;

    QString taula_;
    QFormLayout* formulari_;
    QToolButton* cmbGravar_;
    QHash<QLineEdit*, QString> formats_;
    QHash<QLineEdit*, QString> recordats_;
};
