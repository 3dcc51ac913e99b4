#pragma once

#include "app/Cerca.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;
class RowSet;
class Sessio;

// The one search window: looks for a row of the caller's row set by the
// content of one field and moves that row set onto it, so that the caller's
// bound controls show the row found.
class frmCercar : public QDialog {
    Q_OBJECT
public:
    explicit frmCercar(Sessio& sessio, QWidget* parent = nullptr);

    // Set by the caller before showing the window.
    QString NomCamp;
    RowSet* dcCercar = nullptr;
    QPointer<QWidget> QuinForm;
    bool Buscar1Sol = false;

    // Opens the search modally on `rs` by `camp`.
    static void mostra(Sessio& sessio, RowSet& rs, const QString& camp, QWidget* quinForm,
                       bool buscar1Sol = false);

    // The match mode as `comboCoincidir` shows it; -1 when none is selected.
    int coincidencia() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepara();
    void busca(PasCerca pas);
    QPushButton* boto(const char* nom, const QString& tip, int icona);

    Sessio& sessio_;
    QLineEdit* txtCerca_;
    QComboBox* comboCoincidir_;
    QPushButton* cmdClose_;
};
