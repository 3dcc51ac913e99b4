#include "frmSQL.h"

#include "app/ScriptSQL.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmSQL::frmSQL(Sessio& s, QWidget* parent)
    : QDialog(parent)
    , sessio_(s)
{
    setObjectName("frmSQL");
    setWindowTitle("Actualización");
    auto* layout = new QVBoxLayout(this);
    auto* espera = new QLabel("Espere mientras se realiza la actualización de datos", this);
    espera->setObjectName("lblEspera");
    progres_ = new QProgressBar(this);
    progres_->setObjectName("ProgressBar1");
    lblComptador_ = new QLabel(this);
    lblComptador_->setObjectName("lblComptador");
    lblFinal_ = new QLabel("Proceso finalizado", this);
    lblFinal_->setObjectName("lblFinal");
    lblFinal_->hide();
    cmbSortir_ = new QPushButton("Salir", this);
    cmbSortir_->setObjectName("cmbSortir");
    cmbSortir_->hide();
    connect(cmbSortir_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(espera);
    layout->addWidget(progres_);
    layout->addWidget(lblComptador_);
    layout->addWidget(lblFinal_);
    layout->addWidget(cmbSortir_);
    resize(420, 160);
}

void frmSQL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentraFormulari(this);
    if (!executat_) {
        executat_ = true;
        QTimer::singleShot(0, this, &frmSQL::executa);
    }
}

void frmSQL::executa()
{
    const ResultatScript r =
        ExecutaScriptSQL(sessio_.connexio(), NomSQL, [this](int fetes, int linies) {
            progres_->setMaximum(linies);
            progres_->setValue(fetes);
            lblComptador_->setText(QString("%1 de %2").arg(fetes).arg(linies));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    if (!r.esborrat)
        sessio_.dialegs.error("No se puede borrar el fichero " + NomSQL +
                              "\nLa actualización no se ha realizado.");
    if (!r.esborrat || r.linies == 0) {
        accept();
        return;
    }
    lblFinal_->show();
    cmbSortir_->show();
}
