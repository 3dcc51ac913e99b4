/*
 * Draws the client's name in the middle and the maker's block in the bottom-right corner, and
 * places both again at each resize. Clicks on the background or on either logo end in the one
 * signal `demanaAbout`; this widget opens no window itself.
 */
#include "frmLogos.h"

#include "app/frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The maker's block keeps these distances to the right and bottom edges.
constexpr int MargeDret = 16;
constexpr int MargeInferior = 33;

} // namespace

frmLogos::frmLogos(Sessio& sessio, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frmLogos");
    setWindowTitle("Principal");
    setAutoFillBackground(true);
    logoClient_ = EtiquetaCentrada(this, "LogoClient", "Dovrel");
    logoClient_->setStyleSheet("font: bold 48pt serif; color: #1f3f7f;");
    // No layout manages this label, so it takes its size here; `resizeEvent` needs that size to
    // centre it.
    logoClient_->adjustSize();
    EnClicar(logoClient_, [this] { emit demanaAbout(); });
    frameKelto_ = creaBlocFabricant(sessio);
}

QFrame* frmLogos::creaBlocFabricant(Sessio& sessio)
{
    auto* frame = new QFrame(this);
    frame->setObjectName("frameKelto");
    // Only the two logos and the links of the maker's block answer a click.
    frame->setAttribute(Qt::WA_NoMousePropagation);
    auto* layout = new QVBoxLayout(frame);
    auto* logo = EtiquetaCentrada(frame, "LogoKelto", "KELTO");
    logo->setStyleSheet("font: bold 24pt; color: #1f3f7f;");
    EnClicar(logo, [this] { emit demanaAbout(); });
    auto* web = EtiquetaCentrada(frame, "lblLink_1", Fabricant::Web);
    auto* correu = EtiquetaCentrada(frame, "lblCorreu_1", Fabricant::Correu);
    FesEnllac(web, sessio);
    FesEnllac(correu, sessio, "mailto:");
    layout->addWidget(logo);
    layout->addWidget(EtiquetaCentrada(frame, "Label5", Fabricant::Adreca));
    layout->addWidget(EtiquetaCentrada(frame, "Label6", Fabricant::Telefon));
    layout->addWidget(web);
    layout->addWidget(correu);
    frame->setMinimumSize(240, 139);
    // Fits the block to its contents but never below the minimum of 240 by 139; `resizeEvent` only
    // moves it.
    frame->adjustSize();
    return frame;
}

void frmLogos::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In an area of 1000 by 700, a logo of 300 by 80 goes to (350, 310) and a block of 240 by 139
    // to (744, 528), which is 1000 - 240 - 16 and 700 - 139 - 33.
    logoClient_->move((width() - logoClient_->width()) / 2, (height() - logoClient_->height()) / 2);
    frameKelto_->move(width() - frameKelto_->width() - MargeDret,
                      height() - frameKelto_->height() - MargeInferior);
}

void frmLogos::mousePressEvent(QMouseEvent* event)
{
    // Clicks on the empty parts of the maker's block do not arrive here, because its frame stops
    // their propagation.
    if (event->button() == Qt::LeftButton) emit demanaAbout();
}
