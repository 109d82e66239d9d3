#pragma once

#include <QComboBox>

// The port list: tells the window each time it is about to open, so the list can offer the
// serial devices present at that moment. An entry too long for the box shows shortened, with
// "…", and whole in the list and in the box's tooltip.
class PortComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit PortComboBox(QWidget *parent = nullptr);
    void showPopup() override;
    // The width the box needs to show text whole.
    int widthFor(const QString &text) const;
    // The current entry as the box shows it.
    QString shownText() const;

Q_SIGNALS:
    void aboutToShowPopup();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int textWidth() const;
    void updateToolTip();
};
