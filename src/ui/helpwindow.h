#pragma once
// The help window: HTML help pages shipped with the program, opened by
// context number.

#include <QWidget>

class QTextBrowser;

namespace tessaro {

class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
    // Shows the page of a context number (0 = contents); false when missing.
    bool showTopic(int context);
    static QString topicUrl(int context);

private:
    QTextBrowser *browser_;
};

} // namespace tessaro
