#pragma once

#include "documents/DocumentsBorder.h"
#include "documents/FinestraImpressions.h"

#include <QDate>

class Sessio;

// The documents of the bordereau the bordereau window shows and of its
// sisters. The kinds offered follow the bordereau: the accounts only once
// it is finalised; the one of its kind is chosen. Anyone who opens it makes
// documents, except those that write balances, which need the right to
// write, as viewing and printing do.
class frmImpressionsBorder : public FinestraImpressions {
    Q_OBJECT
    Q_PROPERTY(qint64 idBorder MEMBER idBorder)
    Q_PROPERTY(QString CodiCedent MEMBER CodiCedent)
    Q_PROPERTY(QString CodiDovrel MEMBER CodiDovrel)
    Q_PROPERTY(QString CodiBordero MEMBER CodiBordero)
    Q_PROPERTY(QDate DataBorder MEMBER DataBorder)
    Q_PROPERTY(QString TipusBorder MEMBER TipusBorder)
    Q_PROPERTY(QString Tipus MEMBER Tipus)
    Q_PROPERTY(QString CodiRam MEMBER CodiRam)
    Q_PROPERTY(bool Finalitzat MEMBER Finalitzat)
    Q_PROPERTY(QString TextCodiBordero MEMBER TextCodiBordero)
    Q_PROPERTY(QString TextDataBorder MEMBER TextDataBorder)
    Q_PROPERTY(QString TextTipusBorder MEMBER TextTipusBorder)
public:
    explicit frmImpressionsBorder(Sessio& sessio, QWidget* parent = nullptr,
                                  const TipusDocumentsBorder& tipus = TipusDocumentsBordereaux());

    qint64 idBorder = 0;
    QString CodiCedent, CodiDovrel, CodiBordero;
    QDate DataBorder;
    QString TipusBorder, Tipus, CodiRam;
    bool Finalitzat = false;
    QString TextCodiBordero, TextDataBorder, TextTipusBorder;

protected:
    void showEvent(QShowEvent* e) override;

private:
    BorderActual border() const;
    const TipusDocumentBorder& tipusTriat() const;
    void crea() override;
    void obreDocuments(bool imprimir) override;

    const TipusDocumentsBorder& tipus_;
};
