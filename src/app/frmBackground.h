#pragma once
// The picture that covers the main window's client area behind every child window. Clicking it
// brings up the quick-help window. Small windows that place themselves at the top right measure
// against its width.
#include <QWidget>

class QLabel;

class frmBackground : public QWidget {
    Q_OBJECT
public:
    explicit frmBackground(QWidget* parent = nullptr);

    QLabel* picBackground() const { return m_picture; }

    // The picture the program ships for the window: the product's name centred on a light grey
    // ground patterned with faint copies of it (1366 x 768).
    static QPixmap shippedPicture();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Form_Activate();

    QLabel* m_picture = nullptr;
};
