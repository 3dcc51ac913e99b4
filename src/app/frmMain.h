#pragma once

#include "app/Finestres.h"

#include <QKeySequence>
#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class frmLogos;
class Sessio;

// The program's main window, from whose menus and toolbar every other window
// is reached. The user's rights close areas when it loads; one contract window
// is kept per contract type. Closing it closes every other window, each as its
// own close button would (an edit pending is saved or dropped as the user
// says, or the closing stops), and then the connection.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(Sessio& sessio, QWidget* parent = nullptr);

    // Whether an open child window named frmCapcalera holds that contract type.
    bool ContracteObert(const QString& tipus) const;
    QMdiArea* mdiArea() const { return mdi_; }
    // Shows the window of that name as a child, one of each name: an open one
    // is given the fields again and brought forward.
    void obreFill(const QString& nom, const QString& titol, const CampsFinestra& camps);
    // The same for a window made with its class: `crea` makes it when none
    // of that design name is open, and `posa` sets its fields, new or open,
    // before it is shown.
    void obreFill(const QString& nom, const std::function<QWidget*()>& crea,
                  const std::function<void(QWidget&)>& posa);
    // Shows a window made by its opener as a further child, beside any of
    // its name already open (one per negotiation), and brings it forward.
    void afegeixAltreFill(QWidget* finestra);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Ordre = std::function<void()>;

    // The menu tree and the toolbar (frmMainMenus.cpp).
    void creaMenus();
    void creaMenuArxiu();
    void creaMenusContractes();
    void creaMenusDocuments();
    void creaMenuUtils();
    void creaMenuConfiguracio();
    void creaMenusFinestra();
    void creaBarraEines();
    QMenu* menu(QWidget* pare, const char* nom, const QString& text);
    void entrada(QMenu* menu, const char* nom, const QString& text, Ordre ordre,
                 const QKeySequence& tecla = {});
    Ordre modal(const char* nom, const char* titol, CampsFinestra camps = {});
    Ordre fill(const char* nom, const char* titol, CampsFinestra camps = {});
    Ordre taulaAuxiliar(const char* pantalla);
    Ordre contracte(const char* tipus);
    void aplicaDrets();

    // Opening windows (frmMain.cpp).
    void obreModal(const QString& nom, const QString& titol, const CampsFinestra& camps);
    void obreContracte(const QString& tipus);
    QMdiSubWindow* fillObert(const std::function<bool(const QWidget*)>& es) const;
    QMdiSubWindow* finestraContracte(const QString& tipus) const;
    QMdiSubWindow* afegeixFill(QWidget* w);
    void obreInformes();
    void copiaSeguretat();
    void vigilaFinestres(QMenu* menu);
    void llistaFinestres();
    bool tancaFinestres();

    Sessio& sessio_;
    QMdiArea* mdi_;
    frmLogos* logos_;
    QMenu* finestres_ = nullptr;
};
