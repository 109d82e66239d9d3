#pragma once

#include <QLabel>

// A one-line label that shows as much of its text as its width allows, ending in "…", with the
// whole text in its tooltip. It asks the layout for the whole text's width and is content with
// a few characters.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return m_fullText; }
    // Whether the whole text is shown.
    bool showsAll() const { return text() == m_fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString m_fullText;
};
