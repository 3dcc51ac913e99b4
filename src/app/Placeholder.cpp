/*
 * Builds a dialog that shows its own name, caption and given fields as text, with one button that
 * closes it; all the work is done in the constructor.
 */
#include "Placeholder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Placeholder::Placeholder(const QString& nom, const QString& titol, const CampsFinestra& camps,
                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(nom);
    setWindowTitle(titol);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    // The label's text is markup, so both strings are escaped. The two-argument arg() fills both
    // places in one pass, so a "%2" inside titol is not replaced in turn.
    auto* avis = new QLabel(QString("<b>%1</b> (%2)<br>Esta ventana todavía no está disponible.")
                                .arg(titol.toHtmlEscaped(), nom.toHtmlEscaped()),
                            this);
    avis->setObjectName("lblPendent");
    QStringList linies;
    for (const auto& [camp, valor] : camps) {
        setProperty(camp, valor);
        linies << QString("%1 = \"%2\"").arg(QString::fromLatin1(camp), valor.toString());
    }
    auto* lblCamps = new QLabel(linies.join('\n'), this);
    lblCamps->setObjectName("lblCamps");
    // With no fields the label would be blank, so it is hidden.
    lblCamps->setVisible(!linies.isEmpty());
    auto* sortir = new QPushButton("Salir", this);
    sortir->setObjectName("cmbSortir");
    connect(sortir, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(avis);
    layout->addWidget(lblCamps);
    layout->addWidget(sortir, 0, Qt::AlignRight);
}
