/*
 * Keeps the process-wide dictionary store, theme store and DictionaryState, and the operations
 * that load, edit and save them. Loading goes through LoadWordFile or ReplaceDictionary, which
 * call readWordFiles while a scope guard keeps DictionaryLoading on, so dictionaryStatusText can
 * show "Loading..." in the meantime. Saves go through SaveDictionary, which can redirect the path
 * to Custom.dat. ReplaceDictionary reads into a separate store, swaps it in only on success, and
 * then saves it as Custom.dat.
 */
#include "dictionary.h"
#include "wordsort.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/textutil.h"

#include <QFileInfo>

namespace tessaro {

namespace {
// Scope guard that sets the referenced flag for its lifetime and clears it in the destructor, so
// the flag also drops when the read leaves early or throws.
struct LoadingFlag
{
    explicit LoadingFlag(bool &f) : flag(f) { flag = true; }
    ~LoadingFlag() { flag = false; }
    bool &flag;
};
} // namespace

void DictionaryState::setDisplayName(const QString &name)
{
    displayName = name;
    // An empty name also empties shortName; otherwise shortName is the file-name part of the path.
    shortName = name.isEmpty() ? QString() : PathPart(name, PathSelector::FileName);
}

WordStore &dictionaryStore()
{
    // A function-local static, built on first use, so every caller shares one store for the life
    // of the process.
    static WordStore s;
    return s;
}

WordStore &themeStore()
{
    static WordStore s;
    return s;
}

DictionaryState &dictionaryState()
{
    static DictionaryState s;
    return s;
}

bool LoadWordFile(WordStore &store, const QString &path, bool normalise, bool silent, bool sortInput,
                  const WorkHooks &hooks, WordFileReport *reportOut)
{
    DictionaryState &st = dictionaryState();
    WordFileReport report;
    {
        LoadingFlag loading(st.DictionaryLoading);
        // An empty path reloads the dictionary's own file.
        const QString file = path.isEmpty() ? st.path : path;
        // Sorting mode forces normalisation as well: LoadTheme's (true, true, true) reads sorted
        // and normalised, while start-up's (false, false, false) takes the fast mode.
        const bool sorting = silent || sortInput;
        report = readWordFiles(store, {file}, sorting, normalise || sorting, hooks);
    }
    // A silent load leaves WordCount and DictionaryChanged alone and only sets NewLoadDict on
    // success, so a failed theme read never turns searching off.
    if (!silent) {
        st.WordCount = store.nonEmptyCount();
        st.DictionaryChanged = false;
        st.NewLoadDict = report.ok;
    } else if (report.ok) {
        st.NewLoadDict = true;
    }
    if (reportOut)
        *reportOut = report;
    return report.ok;
}

bool LoadStartupDictionary(const WorkHooks &hooks)
{
    DictionaryState &st = dictionaryState();
    const ProgramOptions &o = options();
    const QString fallback = appPaths().DictionaryFolder + QStringLiteral("dizionario.txt");
    // The configured file is used only when it names an existing regular file; its display name
    // falls back to the path itself.
    if (!o.Dictionary.isEmpty() && QFileInfo(o.Dictionary).isFile()) {
        st.path = o.Dictionary;
        st.setDisplayName(o.DisplayName.isEmpty() ? o.Dictionary : o.DisplayName);
    } else if (QFileInfo(fallback).isFile()) {
        st.path = fallback;
        st.setDisplayName(fallback);
    } else {
        st.path.clear();
        st.setDisplayName(QString());
        // With no file at all, the dictionary is emptied and the theme's length index is cleared.
        dictionaryStore().makeEmptyDictionary();
        themeStore().LengthIndex.clear();
        st.WordCount = 0;
        st.NewLoadDict = false;
        return false;
    }
    return LoadWordFile(dictionaryStore(), st.path, false, false, false, hooks);
}

void AddWord(const QString &word)
{
    WordStore &store = dictionaryStore();
    // A non-empty word is always appended; an empty word is appended only into an empty store.
    if (store.isEmpty() || !word.isEmpty())
        store.append(word);
}

bool DeleteWord(const QString &word)
{
    WordStore &store = dictionaryStore();
    for (qsizetype i = 0; i < store.size(); ++i) {
        // Blank entries, which are earlier deletions, are skipped. The match is blanked rather
        // than removed, so the indices of later entries stay valid.
        if (!store.word(i).isEmpty() && wordsEqual(store.word(i), word)) {
            store.setWord(i, QStringView());
            return true;
        }
    }
    return false;
}

DictionarySaveResult SaveDictionary(bool toCustom, bool resort, const WorkHooks &hooks)
{
    DictionaryState &st = dictionaryState();
    DictionarySaveResult result;
    // The path switches to Custom.dat before writing and stays so even when the write fails.
    if (toCustom)
        st.path = appPaths().DictionaryFolder + QStringLiteral("Custom.dat");
    if (st.path.isEmpty()) {
        result.error = QStringLiteral("No dictionary file");
        return result;
    }
    if (resort)
        SortWords(dictionaryStore(), false, hooks);
    result.ok = writeWordFile(dictionaryStore(), st.path, &result.error, hooks);
    // Passing the same name recomputes shortName; the display name itself does not change.
    st.setDisplayName(st.displayName);
    return result;
}

bool AskSaveDictionary()
{
    return dictionaryState().DictionaryChanged;
}

DictionarySaveResult SaveChangedDictionary(const WorkHooks &hooks)
{
    const DictionarySaveResult r = SaveDictionary(false, true, hooks);
    if (r.ok)
        dictionaryState().DictionaryChanged = false;
    return r;
}

ReplaceResult ReplaceDictionary(const QString &file, const WorkHooks &hooks)
{
    DictionaryState &st = dictionaryState();
    ReplaceResult result;
    // Read into a store of its own: a file that cannot be read leaves the
    // dictionary in use as it is.
    WordStore fresh;
    const QString previousName = st.displayName;
    // Set before reading so the status text names the file while it loads; it is restored below on
    // failure.
    st.setDisplayName(file); // the status bar shows the file being read
    {
        LoadingFlag loading(st.DictionaryLoading);
        result.report = readWordFiles(fresh, {file}, true, true, hooks);
    }
    if (!result.report.ok) {
        st.setDisplayName(previousName);
        result.saved.error = result.report.error;
        return result;
    }
    // The old dictionary is replaced only here, after a successful read.
    dictionaryStore() = std::move(fresh);
    st.path = file;
    st.WordCount = dictionaryStore().nonEmptyCount();
    st.DictionaryChanged = false;
    st.NewLoadDict = true;
    result.loaded = true;
    // SaveDictionary(true) moves st.path from file to Custom.dat. loaded stays true even if this
    // save fails.
    result.saved = SaveDictionary(true, false, hooks);
    return result;
}

bool LoadTheme(const QString &path, const WorkHooks &hooks)
{
    DictionaryState &st = dictionaryState();
    // Themes load silently, so the dictionary's WordCount is untouched; a failed read leaves no
    // theme at all.
    if (!LoadWordFile(themeStore(), path, true, true, true, hooks)) {
        DiscardTheme();
        return false;
    }
    st.ThemePath = path;
    return true;
}

void DiscardTheme()
{
    DictionaryState &st = dictionaryState();
    themeStore().clear();
    st.ThemePath.clear();
    st.OnlyTheme = false;
}

QString dictionaryStatusText()
{
    const DictionaryState &st = dictionaryState();
    if (st.DictionaryLoading)
        return QStringLiteral("Loading...[ ") + st.shortName + QStringLiteral(" ]");
    return QString::number(st.WordCount) + QStringLiteral("  ") + Msg(1034) + QStringLiteral(": [ ") + st.shortName
           + QStringLiteral(" ]");
}

} // namespace tessaro
