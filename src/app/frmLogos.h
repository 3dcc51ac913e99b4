#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class Sessio;

// "Principal": the background of the main window's client area, behind every
// child window: the office's logo in the middle, the maker's block in the
// bottom-right corner. It cannot be closed.
class frmLogos : public QWidget {
    Q_OBJECT
public:
    explicit frmLogos(Sessio& sessio, QWidget* parent = nullptr);

signals:
    // The background or one of the two logos was clicked.
    void demanaAbout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFrame* creaBlocFabricant(Sessio& sessio);

    QLabel* logoClient_;
    QFrame* frameKelto_;
};
