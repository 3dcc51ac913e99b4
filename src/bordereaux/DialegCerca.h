#pragma once

#include "app/TriaLlista.h"
#include "bordereaux/DialegFiltre.h"

#include <QList>
#include <functional>

class CampData;
class QGroupBox;
class QLabel;
class QPushButton;

// The base of the bordereau and settlement search dialogs: a period, a
// contract, one company and its kind, each with its checks. Every frame
// offers all values or one: typing in its box a text other than the one it
// held on entering chooses the one, and choosing all leaves the box as it is,
// ignored. Enter moves on to the next field.
class DialegCerca : public DialegFiltre {
    Q_OBJECT
public:
    explicit DialegCerca(Sessio& sessio, QWidget* parent = nullptr);

protected:
    // The design's numbers of a pair's controls: optFields_<tots>,
    // optFields_<un> and txtFields_<caixa>, of at most `longitud` characters.
    struct NomsTria {
        int tots, un, caixa, longitud;
        bool femeni = false; // "Todas"/"Una"
    };

    // The frame of a pair, followed by what else the frame holds.
    QGroupBox* marcTria(const QString& titol, Tria& t, const NomsTria& noms,
                        const QList<QWidget*>& seguents = {});
    // A look-up button "cmbNavega_<i>".
    QPushButton* botoCerca(int i, std::function<void()> accio);
    // The frames the two dialogs share, under the design's names.
    QGroupBox* marcDates();
    QGroupBox* marcContracte();
    QGroupBox* marcCompanyia();
    // The four kinds, "Cedente" first; with `ambTotes` "Todas" before them.
    QGroupBox* marcTipus(bool ambTotes);
    // The kind chosen: "C", "D", "R", "B", or "" for "Todas".
    QString tipusTriat() const;
    // Chooses a kind by its letter; any other leaves the options as they are.
    void posaTipus(const QString& tipusCia);

    // What the frames show of the selection state; `ResultatFiltre` 0.
    void carregaComuns();
    // Watches the keys and the focus of every control; the last step of
    // the dialog's construction.
    void acaba();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The checks, each false after its message.
    bool comprovaDates();
    bool comprovaContracte();
    bool comprovaCompanyia();
    // The dates, contract, company and kind into the selection state.
    void escriuComuns();

    // The rows the company look-up offers: the companies of the kind chosen.
    virtual CercaLlista cercaCompanyia() const;
    // The frame "Compañía", retitled by a dialog that looks for another party.
    QGroupBox* fraCompanyia() const { return fraCompanyia_; }

    CampData* mtxtFields_[2] = {};
    Tria contracte_, companyia_;
    QLabel* lblCompanyia_ = nullptr;

    // The look-ups: a contract, and a company of cercaCompanyia() with its
    // short name in lblCompanyia_; each chooses "Uno" or "Una".
    void triaContracte();
    void triaCompanyia();

private:
    QRadioButton* optTipus_[5] = {}; // the four kinds, then "Todas"
    QGroupBox* fraCompanyia_ = nullptr;
    QList<Tria*> tries_;
};
