/*
 * Declares a QObject test class whose private slots Qt Test runs in declaration order,
 * initTestCase first; a slot ending in _data supplies the rows its namesake runs on.
 */
#pragma once
#include <QObject>

class PasPortafoliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void contractsPerLayerWithPlacementAndFiles();
    void layerFilterPassesOnlyItsLayer();
    void writtenButUnsignedAsksEachOffer();
    void refusals_data();
    void refusals();
    void contractYear_data();
    void contractYear();
    void typedRisk_data();
    void typedRisk();
    void existingCodeRollsEverythingBack();
    void twoPassagesTakeDifferentRisks();
    void passesOnlyOnce();
    void windowFollowsThePassage();
    void unnamedOfferSortsFirst();
};
