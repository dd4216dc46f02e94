/*
 * Starts the program in a fixed order: screen scale, paths and folders, options, messages and Qt
 * translation, fixed tables, then the main window and its dictionary. In both branches the command
 * line is loaded before the dictionary is handled, and the window is returned even when no
 * dictionary can be used.
 */
#include "startup.h"
#include "frmmain.h"
#include "searchcontroller.h"
#include "qttranslation.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/tables.h"
#include "clues/cluedatabase.h"
#include "core/textutil.h"
#include "core/wrini.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>

namespace tessaro {

QString missingDictionaryText()
{
    // A line break is put first, and every "%" in message 1053 becomes a line break.
    return QStringLiteral("\n") + ReplaceText(Msg(1053), QStringLiteral("%"), QStringLiteral("\n"));
}

FrmMain *Main(const StartupOptions &opts)
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        setScaleFactor(s->logicalDotsPerInchX() / 96.0);
    setAppPaths(AppPaths::resolve(opts.programFolder));
    const AppPaths &paths = appPaths();
    paths.createFolders();
    ProgramOptions &opt = options();
    opt.read(WRini::instance(), paths);
    MessageTable::instance().load();
    InstallQtTranslator(MessageTable::instance().currentLanguage());
    KakuroTable(); // the sum-combination table, read once
    CipherKey();   // the cipher key of this run
    const bool clueDatabase = ClueDatabaseAvailable();

    auto *main = new FrmMain;
    main->setProperty("clueDatabase", clueDatabase);
    main->setAttribute(Qt::WA_DeleteOnClose);

    // The dictionary: the configured file, else the default one.
    QString dictionary = opt.Dictionary;
    // When the configured file is missing, the default file replaces it in the options, display
    // name included.
    if (!FileExists(dictionary)) {
        const QString fallback = paths.DictionaryFolder + QStringLiteral("dizionario.txt");
        if (FileExists(fallback)) {
            dictionary = fallback;
            opt.Dictionary = fallback;
            opt.DisplayName = fallback;
        } else {
            dictionary.clear();
        }
    }
    // Without any dictionary, the message goes to a box or to the log, searching is marked
    // unavailable and the find command is disabled.
    if (dictionary.isEmpty()) {
        opt.Dictionary.clear();
        opt.DisplayName.clear();
        main->loadSequence(opts.commandLine);
        if (opts.showMessages)
            QMessageBox::critical(main, FrmMain::programTitle(), missingDictionaryText());
        else
            qInfo("%s", qPrintable(missingDictionaryText()));
        main->search()->setNoDictionary();
        if (QAction *find = main->action(Cmd::ToolFind))
            find->setEnabled(false);
        return main;
    }
    main->loadSequence(opts.commandLine);
    // A failed load shows the same message but still returns the window.
    if (!main->search()->loadDictionary() && opts.showMessages)
        QMessageBox::critical(main, FrmMain::programTitle(), missingDictionaryText());
    return main;
}

} // namespace tessaro
