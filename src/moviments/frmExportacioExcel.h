#pragma once

#include "app/TriaLlista.h"
#include "moviments/ExportacioMoviments.h"

#include <QDialog>
#include <functional>
#include <map>
#include <optional>

class CampData;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Sessio;

// The movement lines exported to a workbook, by filters. `Tipus` 0 is the
// export in any status; 1 the lines whose amounts are not yet all carried
// into bordereaux, without the status frames. The window is made afresh for
// every opening and stays open after an export, ready for another.
class frmExportacioExcel : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tipus MEMBER Tipus)
public:
    explicit frmExportacioExcel(Sessio& sessio, QWidget* parent = nullptr);

    int Tipus = 0;

    // The filters as the window shows them.
    FiltresExportacio filtres() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A frame of "Todos"/"Uno" with its box, and its look-up and name label
    // where it has them.
    struct Opcional {
        QRadioButton* tots = nullptr;
        QRadioButton* un = nullptr;
        QLineEdit* caixa = nullptr;
        QLabel* nom = nullptr;
        std::optional<QString> valor() const;
    };

    // A look-up button `cmbNavega_<boto>` and the list it offers when clicked.
    struct Cerca {
        int boto;
        std::function<CercaLlista()> llista;
    };

    QGroupBox* opcional(const QString& titol, const QString& nomOpcions, bool femeni, int caixa,
                        int longitud, std::optional<Cerca> cerca = {}, int etiqueta = -1);
    QGroupBox* dates(const QString& titol, int primera, const char* filtrar);
    QGroupBox* estat(int primera);
    QGroupBox* opcions(const QString& titol, const QString& nom, const QStringList& textos,
                       QList<QRadioButton*>& botons);
    QWidget* botons();
    void tria(Opcional& marc, const CercaLlista& cerca);
    CercaLlista cercaCompanyia(bool contraria) const;
    int triada(const QList<QRadioButton*>& botons) const;
    void exporta();

    Sessio& sessio_;
    // By the name of their options; a map, whose elements stay where they are.
    std::map<QString, Opcional> marcs_;
    CampData* dates_[8];
    QCheckBox* filtra_[3];
    QComboBox* tipusContracte_;
    QComboBox* estats_[4];
    QGroupBox* marcsEstat_[2];
    QList<QRadioButton*> tipusCia_, tipusLiquidacio_;
    // The text a box held when it got the focus.
    QString textEntrada_;
};
