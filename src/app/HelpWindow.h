#pragma once

#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;

// The program's help: its own pages, compiled in, shown in a browser window that stays open
// beside the main window. The pages are those of the interface language (Russian in help/, English
// in help/en/); a switch of the language shows the same page in the other one.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int StatsTopic = 20;
    // The page of a help topic in the interface language: 1 the contents, 10 the archive
    // settings, StatsTopic the statistics; any other the contents.
    static QUrl topicUrl(int topic);
    // The same page in the interface language (a page of either language given).
    static QUrl pageInLanguage(const QUrl &page);

    // home: the window the help belongs to between questions (the main window).
    explicit HelpWindow(QWidget *home = nullptr);
    // Shows a topic's page beside the window that asked for it (asker; home when none), raised
    // and active. Asked from a modal dialog, the help is that dialog's window while the dialog
    // is open, so the dialog does not block it; once the dialog goes it is home's again, where
    // it was.
    void showTopic(int topic, QWidget *asker = nullptr);
    QUrl currentPage() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static constexpr QSize PreferredSize{760, 600};
    static constexpr int NarrowestReadable = 420; // beside the asker, rather than over it

    void retranslate();
    void showTitle();
    void belongTo(QWidget *owner);
    // Beside the asker; a dialog is moved aside where the screen leaves no room either side.
    void placeBeside(QWidget *asker);

    QTextBrowser *m_browser;
    QAction *m_back;
    QAction *m_forward;
    QAction *m_contents;
    QPointer<QWidget> m_home;
};
