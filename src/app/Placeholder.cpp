#include "Placeholder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Placeholder::Placeholder(const QString& nom, const QString& titol, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(nom);
    setWindowTitle(titol);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* avis = new QLabel(QString("<b>%1</b> (%2)<br>Esta ventana todavía no está disponible.")
                                .arg(titol.toHtmlEscaped(), nom.toHtmlEscaped()),
                            this);
    avis->setObjectName("lblPendent");
    camps_ = new QLabel(this);
    camps_->setObjectName("lblCamps");
    auto* sortir = new QPushButton("Salir", this);
    sortir->setObjectName("cmbSortir");
    connect(sortir, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(avis);
    layout->addWidget(camps_);
    layout->addWidget(sortir, 0, Qt::AlignRight);
}

// The fields are set after the window is made, so they are read when it shows.
void Placeholder::showEvent(QShowEvent* event)
{
    QStringList camps;
    for (const QByteArray& nom : dynamicPropertyNames())
        camps << QString("%1 = \"%2\"").arg(QString::fromLatin1(nom), property(nom).toString());
    camps_->setText(camps.join('\n'));
    camps_->setVisible(!camps.isEmpty());
    QDialog::showEvent(event);
}
