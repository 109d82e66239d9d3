#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The program's help: its own Russian pages, compiled in, shown in a browser window that stays
// open beside the main window.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The page of a help topic: 1 the contents, 10 the archive settings; any other the contents.
    static QUrl topicUrl(int topic);

    explicit HelpWindow(QWidget *parent = nullptr);
    void showTopic(int topic);
    QUrl currentPage() const;
    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};
