#pragma once

#include <QList>
#include <QString>

class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The controls of the placement line editor under their design names,
// laid out top to bottom: the reinsurer's frame, the providing
// intermediary's, the share with its placed amounts and the subjectivities,
// the two commission frames, and one frame per contract type of which only
// the contract's shows.
struct FormulariColocacio {
    // The frame of a contract type and the boxes of its columns: the
    // management commission and the engineering fees (FQS, FAY), or the
    // minimum and maximum commissions with, for the treaty types, their
    // profits; -1 where the frame has none.
    struct Marc {
        int caixes[4];
        bool facultatiu;
    };
    // A contract type: the window's caption, its frame and the frame's caption.
    struct Disposicio {
        const char* tipus;
        const char* titol;
        int marc;
        const char* titolMarc;
    };
    static const Marc Marcs[6];
    static const Disposicio Disposicions[7];
    // The caption of a code of no known type.
    static const char* const TitolPerDefecte;
    // The type of the code, or nullptr.
    static const Disposicio* disposicioDe(const QString& tipus);

    explicit FormulariColocacio(QDialog* finestra);

    QList<QLineEdit*> txtFields;     // 0 … 29; no box at 8, the memo
    QPlainTextEdit* txtObservacions; // txtFields_8
    QList<QLabel*> lblFields;        // 0 … 6
    QCheckBox* chkFields0;
    QList<QGroupBox*> marcs;
    QList<QToolButton*> cmbNavega; // 0 … 3
    QList<QToolButton*> cmbTaula;  // 0, 1
    QToolButton* cmbSubAgents;
    QToolButton* cmbGravar;
    QToolButton* cmbSortir;
};
