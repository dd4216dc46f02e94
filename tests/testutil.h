/*
 * Gives each test its own program folder and turns grids to and from rows of text. ProgramFolder
 * points the program's paths, options and messages at a temporary directory when it is built, and
 * undoes the environment variable when it is destroyed. gridText and gridFrom use the same
 * characters, so a test can build a grid from rows and compare the result as rows. A '_' read by
 * gridFrom becomes BlankMark, which gridText writes back as '.'.
 */
#pragma once
// Shared helpers of the tests: a private program folder per test, so that
// settings, dictionaries and puzzles never touch the developer's own.

#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/puzzledocument.h"
#include "core/wrini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tessaro::test {

class ProgramFolder
{
public:
    // The order matters: the environment variable and the paths come first, so the default options
    // and the message table loaded after them belong to the new folder; an empty language string
    // is passed to setCurrentLanguage before the load.
    ProgramFolder()
    {
        qputenv("TESSARO_HOME", dir_.path().toLocal8Bit());
        setAppPaths(AppPaths::forFolder(dir_.path()));
        options() = ProgramOptions();
        MessageTable::instance().setCurrentLanguage(QString());
        MessageTable::instance().load();
    }
    // Only the variable is unset here; the directory goes with the QTemporaryDir member, which by
    // default removes it on destruction.
    ~ProgramFolder() { qunsetenv("TESSARO_HOME"); }
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }
    QString ini() const { return appPaths().iniPath; }
    void writeIni(const QByteArray &text) const
    {
        QFile f(ini());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
    QByteArray readIni() const
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Creates any missing parent folders of the relative path first, so a file such as "sub/x.txt"
    // can be written into a new folder.
    void writeFile(const QString &relative, const QByteArray &bytes) const
    {
        const QString p = dir_.filePath(relative);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

private:
    QTemporaryDir dir_;
};

// The rows of a grid as text: '#' black, '.' empty, '~' deleted, letters.
inline QStringList gridText(const CellLayer &g)
{
    QStringList rows;
    for (int r = 1; r <= g.rows(); ++r) {
        QString line;
        for (int c = 1; c <= g.cols(); ++c) {
            const QString &v = g.at(r, c);
            if (v == BlackCell)
                line += QLatin1Char('#');
            else if (v.isEmpty() || v == BlankMark)
                line += QLatin1Char('.');
            else if (v == DeletedCell)
                line += QLatin1Char('~');
            else
                line += v;
        }
        rows << line;
    }
    return rows;
}

// Builds a grid from rows written as gridText does.
inline CellLayer gridFrom(const QStringList &rows)
{
    // The column count comes from the first row, and no rows gives a 0 x 0 grid; a cell's text is
    // either a marker constant or the single character written there.
    CellLayer g(int(rows.size()), rows.isEmpty() ? 0 : int(rows.first().size()));
    for (int r = 1; r <= g.rows(); ++r) {
        for (int c = 1; c <= g.cols(); ++c) {
            const QChar ch = rows[r - 1].at(c - 1);
            if (ch == QLatin1Char('#'))
                g.at(r, c) = BlackCell;
            else if (ch == QLatin1Char('.'))
                g.at(r, c) = EmptyCell;
            else if (ch == QLatin1Char('~'))
                g.at(r, c) = DeletedCell;
            else if (ch == QLatin1Char('_'))
                g.at(r, c) = BlankMark;
            else
                g.at(r, c) = QString(ch);
        }
    }
    return g;
}

} // namespace tessaro::test
