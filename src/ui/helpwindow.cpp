/*
 * A top-level window around a QTextBrowser. topicUrl turns a context number into a file name and
 * returns the first path that exists, looking in the installed help folder before the built-in
 * :/help resources. It returns an empty string when neither has the page. showTopic loads the
 * found path, or returns false.
 */
#include "helpwindow.h"
#include "core/paths.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tessaro {

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("Tessaro - Help"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({QStringLiteral(":/help"), appPaths().helpFolder});
    layout->addWidget(browser_);
    resize(640, 560);
}

QString HelpWindow::topicUrl(int context)
{
    const QString name = context == 0 ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(context);
    for (const QString &folder : {appPaths().helpFolder, QStringLiteral(":/help/")}) {
        if (QFile::exists(folder + name))
            return folder + name;
    }
    return QString();
}

bool HelpWindow::showTopic(int context)
{
    const QString path = topicUrl(context);
    if (path.isEmpty())
        return false;
    // Resource paths start with ':' and need the qrc scheme, so ":/help/5000.html" becomes
    // "qrc:/help/5000.html". Other paths become local file URLs.
    browser_->setSource(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path));
    return true;
}

} // namespace tessaro
