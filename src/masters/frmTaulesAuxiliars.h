#pragma once

#include "app/FinestraManteniment.h"
#include "db/RowSet.h"
#include "masters/ControlsPantalla.h"
#include "masters/DefinicioPantalla.h"

#include <QHash>
#include <memory>
#include <optional>

class GravacioPantalla;
class QScrollBar;
struct ValorClau;

// The code-table window: one maintenance window for every small code table,
// built at load from the rows that define its screen. Opened modally from the
// menus, as a picker (it leaves the key clause of the row current at close in
// `ValorRetorn`) and by itself on a row of its detail grid. Its rows, and the
// detail grid's when the screen has one, are listed anew at each load.
class frmTaulesAuxiliars : public FinestraManteniment {
    Q_OBJECT
    Q_PROPERTY(QString CodiPantalla MEMBER CodiPantalla)
    Q_PROPERTY(QString Filtre MEMBER Filtre)
    Q_PROPERTY(bool AltesBaixesBloquejades MEMBER AltesBaixesBloquejades)
public:
    explicit frmTaulesAuxiliars(Sessio& sessio, QWidget* parent = nullptr);
    ~frmTaulesAuxiliars() override;

    // Set by the opener before the window is shown.
    QString CodiPantalla;
    QString Filtre;
    bool AltesBaixesBloquejades = false;
    // After closing: the key clause of the row current at close, "" when
    // none was or the screen could not be built.
    QString ValorRetorn;

    // Builds the screen. False, after a message naming the screen and the
    // row, when its definition cannot be built: nothing of it is left.
    bool carrega();
    // Shown, by exec() or as the main window shows its windows, the screen is
    // built first unless it already was; a refused screen is not shown.
    int exec() override;
    void setVisible(bool visible) override;
    // However the window closes, the key clause of its current row is left
    // in ValorRetorn.
    void done(int resultat) override;

    void ActivaBotonsAux(int mode, const QString& lletra);
    void ActivaControlsAux(int mode);

    RowSet* dcDadesRS() const { return dades(); }

protected:
    void canviaMode(int mode) override;
    void onAfegir() override;
    void onModificar() override;
    bool valida() override;
    Result<> desa() override;
    void onBorrar() override;
    void onSortir() override;
    void onCercar() override;
    void onLlista() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reinicia();
    bool refusa(const QString& missatge);
    bool construeix(const CampPantalla& camp, Binder& binder);
    void posaConsells();
    void preparaBarraPosicio();

    void registreMogut(RowSet::Motiu motiu);
    void mostraMascares();
    // False, after telling why, when the grid's rows cannot be read.
    bool lligaGraella();
    void ampladesGraella();
    void mida();
    void enllacaGraella(const QVariant& valor);
    void obreDetall();
    QString clausulaRetorn() const;

    void preparaAlta();
    bool comprovaTexts(GravacioPantalla& g);
    bool escriuMascares(GravacioPantalla& g);
    QList<ValorClau> clausTeclejades() const;
    QVariant valorControl(const CampPantalla& camp) const;

    QWidget* area_;
    ControlsPantalla controls_;
    EscalaDisseny escala_; // the screen's controls at the font in use
    QScrollBar* vscrDades_;
    std::optional<DefinicioPantalla> def_;
    BoundRowSet* graella_ = nullptr;            // the detail grid's rows, when the screen has one
    QHash<const QObject*, QString> campsCerca_; // text boxes, lists and data combos
    QString CampCercar;
    bool AltaEnCurs = false;
    bool carregada_ = false; // built for this opening
};

// Opens a code-table screen modally, as the menus and the pickers do, and
// returns the key clause it left in ValorRetorn ("" when no row was current).
QString ObreTaulaAuxiliar(Sessio& sessio, const QString& codiPantalla, QWidget* parent = nullptr);
