#pragma once

#include "contracts/ResumColocacio.h"

#include <QChartView>

// The placement pie of the "Colocación" tab, drawn in `picColoc`: one slice
// per line for the ten largest, each beginning where the last one ended, with
// a legend line of its colour beside the circle. Where the lines do not fill
// the order the rest of the circle stays empty.
class GraficColocacio : public QChartView {
    Q_OBJECT
public:
    explicit GraficColocacio(QWidget* parent = nullptr);

    // Clears the pie and its legend.
    void neteja();
    // Draws one slice from `inici` over `mida` (percent of the full circle;
    // 100 is the whole circle) and its legend line `index` (0-based).
    void DibuixaPorcio(const QColor& color, float inici, float mida, int index,
                       const QString& text);
    // Clears the pie and draws the slices.
    void dibuixa(const QList<Porcio>& porcions);
};
