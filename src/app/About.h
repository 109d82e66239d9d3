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

    void OKClick();

    QLabel *Label1;
    QLabel *VersionLabel;
    QLabel *Label3;
    QFrame *Bevel3;
    QLabel *Label2;
    QLabel *Label5;
    QPushButton *OK;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QString m_versionText;
};
