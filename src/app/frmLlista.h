#pragma once

#include "app/Llista.h"

#include <QDialog>
#include <QVariantList>
#include <memory>

class QPushButton;
class QTableView;
class BoundRowSet;
class RowSet;
class Sessio;

// The one list and picker window: shows the rows of a stored list definition,
// sorted by one of its columns, while the opener's row set follows the chosen
// row. On closing the opener's row set stands, unfiltered, on the chosen row;
// when it has no current row the chosen row's key goes back as `ValorRetorn`.
class frmLlista : public QDialog {
    Q_OBJECT
public:
    explicit frmLlista(Sessio& sessio, QWidget* parent = nullptr);
    ~frmLlista() override;

    // Set by the opener before showing the window.
    QString NomLlista;
    // SQL text appended after the stored statement's from-part (" Where TipusCia=?");
    // built by the opener, with its values bound through `ValorsFiltre`.
    QString Filtre;
    QVariantList ValorsFiltre;
    QString NomCamp1Clau, NomCamp2Clau, NomCamp3Clau, NomCamp4Clau;
    RowSet* TaulaDades = nullptr;
    bool Invers = false;

    // After closing: the chosen row's key clause, "[Camp] = 'valor' And ...",
    // when `TaulaDades` had no current row to stand on.
    QString ValorRetorn;

    // Opens the list modally on `taulaDades` with up to four key fields and
    // returns `ValorRetorn`.
    static QString mostra(Sessio& sessio, const QString& nomLlista, RowSet* taulaDades,
                          const QStringList& claus, const QString& filtre = {},
                          const QVariantList& valorsFiltre = {}, QWidget* parent = nullptr);

    // Builds and shows the list; false, after its message, when it cannot be
    // shown (the window is then closed and the choice handed back).
    bool obre();
    int exec() override;
    void done(int r) override;

    // The list's own rows (its grid's row set); null until opened.
    RowSet* llista() const;
    const Llista& definicio() const { return def_; }
    void ordenaSeguent(); // as `cmdOrdenar`

private:
    bool ordenaLlista();
    void mostraLlista(std::unique_ptr<RowSet> rs);
    void posicionaTaulaDades();
    void ajustaMides();
    void tanca();

    Sessio& sessio_;
    Llista def_;
    BoundRowSet* llista_ = nullptr;
    QTableView* grdLlista_;
    QPushButton* cmdOrdenar_;
    QPushButton* cmdSortir_;
    QList<QPair<QString, QVariant>> clau_; // the chosen row's key values
    bool tancada_ = true;
};
