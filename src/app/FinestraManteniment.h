#pragma once

#include "app/CaixesCamps.h"
#include "app/CanvisPendents.h"
#include "platform/Result.h"
#include "db/RowSet.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"

#include <QDialog>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <memory>

class Binder;

// Writes the binder's changed controls into its row set; a value its field
// refuses is told as "Valor incorrecto", with the focus on its control, and
// stops the save (false).
bool EscriuControls(Binder& b, Dialegs& d);

// The base of every maintenance window: the standard toolbar along the bottom
// (`cmbPrimer` … `cmbSortir`), the three modes with the user's rights at the
// window's area, Enter as Tab, the keypad's decimal key typing a comma,
// text boxes selecting their text on focus and F4 in a box opening the "..."
// picker beside it.
//
// A window lists the row sets it shows (addRows): the first is its own row,
// which the toolbar moves and saves; the others are details, each with its
// grid and buttons. The save is one sequence for every window: comprova()
// checks what the window holds and hands back the save of what it checked,
// which runs inside one transaction; whatever fails, all of it is rolled
// back, the edit stays on screen and the user is told why. By default the
// check writes the bound controls, stopping with "Valor incorrecto" on a
// value its field refuses, then runs the window's valida(), and the save is
// the window's desa(). Cancelling an added row brings back the row shown
// before. Closing a window with an edit pending asks whether to save it.
//
// A window of one record (setUnRegistre) has no browsing toolbar: it edits
// its row from its opening to its closing, a save keeps it editing, and its
// exit drops the edit and closes it.
class FinestraManteniment : public QDialog, protected CaixesCamps {
    Q_OBJECT
public:
    enum BotoOpcional { Cap = 0, Imprimir = 1, Duplicar = 2 };

    FinestraManteniment(Sessio& sessio, Area area, QWidget* parent = nullptr);

    int mode() const { return mode_; }
    bool navegant() const;
    Sessio& sessio() const { return sessio_; }
    QString lletra() const { return QString(sessio_.permis(area_)); }

    // Whether an edit holds something not saved: a control changed, bound
    // to a row set or not, or a row being added or changed.
    bool teCanvis() const;
    // Runs the save sequence on the edit; true when it was saved.
    bool grava();
    // Whether the window may close now: browsing, or an edit that the user
    // chose to save (and it was saved) or to drop. Asks when something is
    // pending.
    bool potTancar();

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
    // One record, without the toolbar. The edit pending is in the controls
    // `controlEdicio` takes (every input control when none), and in the rows.
    void setUnRegistre(bool (*controlEdicio)(const QWidget*) = nullptr);
    // The read of the one record: a read that failed is told and the window
    // closes, showing nothing; whether it was read.
    bool obreRegistre(const Result<>& llegit);

    // The row sets the window shows, its own first. An entry answers to the
    // window's area; its buttons act only while the window modifies its row.
    BoundRowSet& addRows(RowSet& rows);
    BoundRowSet& addRows(std::unique_ptr<RowSet> rows);
    // Lets every entry go (a window that builds itself again for each opening).
    void clearRows();
    const QList<BoundRowSet*>& boundRows() const { return entries_; }
    // The window's own row and its bound controls; null before addRows.
    RowSet* dades() const;
    Binder* binder() const;

    // The list the list button opens, with the key fields the main row set
    // is found by (its table's key when none are given).
    void setLlista(const QString& nomLlista, const QStringList& claus = {});
    // The field of the bound control that last had the focus; empty when none.
    QString campFocus() const { return campFocus_; }

    // BloquejaControls, then ActivaBotonsMode with the window's letter, then
    // the detail buttons closed at areas the user may not write.
    virtual void canviaMode(int mode);
    // Refused with "No tiene permiso …" unless the user may write here.
    bool potEscriure();
    // The same for a change of an entry's rows: the window's area and the
    // entry's own.
    bool potEscriure(const BoundRowSet& entry);

    // "Registro Anterior" and "Siguiente  Registro" of the windows that say so
    // when the move passes an end, staying on the first or the last row.
    void anteriorAmbAvis();
    void seguentAmbAvis();

    // Tells the user why the work failed, when it did; whether it was done.
    bool diuSiFalla(const Result<>& feta);
    template <class T> bool diuSiFalla(const Result<T>& llegit)
    {
        return llegit || diuSiFalla(Result<>(llegit.failure()));
    }

    // Asks, and deletes the current row of an entry with its history.
    void esborraFila(BoundRowSet& entry, const QString& nomTaula);

    // The toolbar's steps.
    virtual void onPrimer();
    virtual void onAnterior();
    virtual void onSeguent();
    virtual void onDarrer();
    virtual void onAfegir();
    virtual void onModificar();
    virtual void onBorrar();
    virtual void onSortir();
    // By default the search window on the field of the bound control that
    // last had the focus, and the list window on the list set by setLlista.
    virtual void onCercar();
    virtual void onLlista();
    virtual void onImprimir() {}
    virtual void onDuplicar() {}

    // The save of the values a check let through, run inside the save's
    // transaction.
    using Desament = std::function<Result<>()>;
    // The middle of the save: checks what the window holds, telling the user
    // what is wrong, and hands back the save of the values it checked; an
    // empty one keeps the edit. Counter numbers are taken here too: on SQLite
    // a counter waits for the save's transaction. A window whose checks read
    // what was typed into values of their own (a header's Comprova…) passes
    // them on to its Desa… in the save it hands back, and writes the bound
    // controls with escriuControls() once its checks passed. By default:
    // the bound controls written, valida(), and desa().
    virtual Desament comprova();
    // valida() checks what the controls hold once they are written into the
    // rows, telling the user what is wrong; false keeps the edit. desa()
    // saves the window's rows inside the save's transaction; by default every
    // entry's row that is being edited.
    virtual bool valida() { return true; }
    // Before any of that: checks what the controls hold as typed, for a window
    // whose own checks must all be told even where a control's text is no
    // value of its field; false keeps the edit.
    virtual bool revisa() { return true; }
    virtual Result<> desa();
    // Writes every entry's bound controls into its row; a value a field
    // refuses stops there with "Valor incorrecto", the focus on its control.
    bool escriuControls();
    // The box of a field: the box the window named for it (caixaDeCamp), else
    // the control a binder ties to it.
    QWidget* caixaDe(const QString& camp) const override;
    // The save of the values a header's check let through (Comprova… into
    // Desa…), for comprova(): the check's refusals told, each on its own, the
    // focus given to the box of the field the first is about (caixaDe);
    // or the bound controls written, and `desa` handed the values inside the
    // save's transaction.
    template <class Valors>
    Desament desaValors(const Result<Valors>& valors, std::function<Result<>(const Valors&)> desa)
    {
        if (!valors) {
            diuRefusos(sessio_.dialegs, valors.failure());
            return {};
        }
        if (!escriuControls()) return {};
        return [desa = std::move(desa), v = *valors] { return desa(v); };
    }

    // Adds a row to the window's own rows, the row shown remembered, with the
    // focus on its first box; false (browsing again) when the user may not or
    // the row set cannot add.
    bool iniciaAlta();
    // Drops the edit of the window's own row: a row being added goes and the
    // row shown before it comes back; a row being changed is read again.
    void cancelaEdicio();
    // After a move or a save: the window refreshes what the binder does not show.
    virtual void mostraRegistre() {}
    // Tells the user why the save's transaction failed; by default plainly.
    virtual void diuDesatFallit(const Failure& f);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Barra;
    BoundRowSet& afegeix(BoundRowSet* entry);
    void onGravar();
    void vigilaControls();
    void recordaEdicio();
    void deixaEdicio();
    void enfocaPrimeraCaixa();
    bool filaCanviada(BoundRowSet* entry) const;
    QString campDe(const QWidget* control) const;

    Sessio& sessio_;
    Area area_;
    int mode_ = ModeConsulta;
    // The controls of the edit as it began.
    EstatControls estatEdicio_;
    QList<BoundRowSet*> entries_;
    // The row shown when the row being added was begun.
    RowSet::Marcador abansAlta_ = nullptr;
    QString campFocus_;
    QString nomLlista_;
    QStringList clausLlista_;
    bool unRegistre_ = false;
    bool (*controlEdicio_)(const QWidget*) = nullptr;
};

// Asks, and deletes the current row of `files` with its history under
// `nomTaula`; a delete that fails is told. True when the row went.
bool EsborraFilaAmbHistoric(Sessio& s, RowSet& files, const QString& nomTaula);
// The same with the delete given, for a row whose delete changes other rows
// with it.
bool EsborraFilaAmbHistoric(Sessio& s, RowSet& files, const std::function<Result<>()>& esborra);
