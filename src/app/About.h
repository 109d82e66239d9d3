#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The about box: the program's name, its version as the main window shows it, the panel
// firmware it serves and where to write for support. Created once, shown again on each call; its
// texts follow the interface language.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    // versionText is the main window's version label at the moment the box is created.
    explicit AboutBox(const QString &versionText, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void OKClick();
    void retranslate();

    // Its controls, named by role; each keeps its designer name as its Qt objectName.
    QLabel *m_titleLabel;
    QLabel *m_versionLabel;
    QLabel *m_firmwareLabel;
    QFrame *m_rule;
    QLabel *m_supportLabel;
    QLabel *m_addressLabel;
    QPushButton *OK;

    QString m_versionText;
};
