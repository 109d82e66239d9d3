#pragma once

#include <QComboBox>

// The port list: tells the window each time it is about to open, so the list can offer the
// serial devices present at that moment.
class PortComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

Q_SIGNALS:
    void aboutToShowPopup();
};
