/*
 * Declares a Qt Test class: the runner calls its private slots in declared order, initTestCase
 * first, and a slot whose name ends in _data fills the rows for the slot of the same name.
 */
#pragma once
#include <QObject>

class frmNegociacioUnaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsLayersOffersActionsAndFiles();
    void offersShowTheirColours();
    void layerFilterKeepsItsPlace();
    void stateCaptions_data();
    void stateCaptions();
    void buttonsByModeAndRights_data();
    void buttonsByModeAndRights();
    void offerRowOpensItsOwnOffer();
    void actionsGesture();
    void withdrawFromPortfolio();
    void unreadableNegotiationOpensNothing_data();
    void unreadableNegotiationOpensNothing();
    void layersCutShortAreTold();
    void textsAndOffersFit_data();
    void textsAndOffersFit();
    void offersShowWholeAndGrow_data();
    void offersShowWholeAndGrow();
};
