#pragma once

#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"

#include <QDialog>
#include <QStringList>
#include <QStyle>
#include <functional>

class Binder;
class RowSet;

// The base of every maintenance window: the standard toolbar along the bottom
// (`cmbPrimer` … `cmbSortir`), the three modes with the user's rights at the
// window's area, Enter as Tab, the keypad's decimal key typing a comma and
// text boxes selecting their text on focus. A window adds its controls and
// its checks and overrides the steps it does differently.
class FinestraManteniment : public QDialog {
    Q_OBJECT
public:
    enum BotoOpcional { Cap = 0, Imprimir = 1, Duplicar = 2 };

    FinestraManteniment(Sessio& sessio, Area area, QWidget* parent = nullptr);

    int mode() const { return mode_; }
    bool navegant() const;
    Sessio& sessio() const { return sessio_; }
    QString lletra() const { return QString(sessio_.permis(area_)); }

    // The picture of a toolbar button, by the button's name, for windows that
    // explain or repeat the toolbar; SP_CustomBase for no such button.
    static QStyle::StandardPixmap imatgeBoto(const QString& nom);

    // F1 on any maintenance window; the main window sets it to show the help window.
    static std::function<void(QWidget*)> obreAjuda;

protected:
    // A window whose rights position comes from its definition sets it at load.
    void setArea(Area area) { area_ = area; }
    // The toolbar, to be placed at the bottom of the window's layout.
    QWidget* creaBarraEines(int opcionals = Cap);
    // The window's main row set and its bound controls (the binder is a child of the window).
    void setDades(RowSet* rs, Binder* binder);
    RowSet* dades() const { return rs_; }
    Binder* binder() const { return binder_; }

    // The list the list button opens, with the key fields the main row set
    // is found by (its table's key when none are given).
    void setLlista(const QString& nomLlista, const QStringList& claus = {});
    // The field of the bound control that last had the focus; empty when none.
    QString campFocus() const { return campFocus_; }

    // BloquejaControls, then ActivaBotonsMode with the window's letter.
    virtual void canviaMode(int mode);
    // Refused with "No tiene permiso …" unless the user may write here.
    bool potEscriure();

    // The toolbar's steps. The defaults serve a window whose rows are saved
    // as they are bound.
    virtual void onPrimer();
    virtual void onAnterior();
    virtual void onSeguent();
    virtual void onDarrer();
    virtual void onAfegir();
    virtual void onModificar();
    virtual void onGravar();
    virtual void onBorrar();
    virtual void onSortir();
    // By default the search window on the field of the bound control that
    // last had the focus, and the list window on the list set by setLlista.
    virtual void onCercar();
    virtual void onLlista();
    virtual void onImprimir() {}
    virtual void onDuplicar() {}

    // The window's checks before a save; false keeps the editing mode.
    virtual bool valida() { return true; }
    // Writes the bound controls and saves the row; false when not saved.
    virtual bool desa();
    // After a move: the window refreshes what the binder does not show.
    virtual void mostraRegistre() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Barra;
    void vigila(QWidget* w);
    QString campDe(const QWidget* control) const;

    Sessio& sessio_;
    Area area_;
    int mode_ = ModeConsulta;
    RowSet* rs_ = nullptr;
    Binder* binder_ = nullptr;
    QString campFocus_;
    QString nomLlista_;
    QStringList clausLlista_;
};
