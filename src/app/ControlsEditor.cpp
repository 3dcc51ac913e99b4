#include "ControlsEditor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

QToolButton* BotoEditor(QWidget* pare, const char* nom, const char* tip,
                        QStyle::StandardPixmap icona)
{
    auto* b = ControlAnomenat<QToolButton>(pare, QString::fromLatin1(nom));
    b->setToolTip(QString::fromUtf8(tip));
    b->setIcon(pare->style()->standardIcon(icona));
    b->setIconSize(QSize(28, 28));
    return b;
}

QToolButton* BotoPetit(QWidget* pare, const QString& nom, const QString& text)
{
    auto* b = ControlAnomenat<QToolButton>(pare, nom);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void DisposaEditor(QWidget* finestra, QLayout* controls, QToolButton* gravar, QToolButton* sortir)
{
    auto* botons = new QHBoxLayout;
    botons->addStretch();
    botons->addWidget(gravar);
    botons->addWidget(sortir);
    auto* tot = new QVBoxLayout(finestra);
    tot->addLayout(controls);
    tot->addLayout(botons);
}

QGroupBox* Marc(QWidget* pare, const QString& titol, QLayout* contingut)
{
    auto* g = new QGroupBox(titol, pare);
    g->setLayout(contingut);
    return g;
}

QPushButton* Boto(QWidget* pare, const QString& nom, const QString& text, const QString& tip)
{
    auto* b = Anomena(new QPushButton(text, pare), nom);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}
