// libFuzzer target: a theme file (a word list of any origin, read into the
// theme store as the themes dialog does). What is taken must be a store
// whose length index runs through ascending lengths inside the store (a
// removed duplicate is an empty entry in its place; a file without words
// gives one empty entry).

#include "fuzzcheck.h"

#include "words/dictionary.h"
#include "words/wordstore.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tessaro;

namespace {
QTemporaryDir *folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzcheck::initialise(argc, argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("tema.txt"));
    {
        QFile f(path);
        fuzzcheck::require(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    if (!LoadTheme(path)) {
        fuzzcheck::require(dictionaryState().ThemePath.isEmpty());
        return 0;
    }
    const WordStore &store = themeStore();
    // A file without words gives the store of one empty entry.
    if (store.size() == 1 && store.word(0).isEmpty()) {
        fuzzcheck::require(store.LengthIndex.size() == 1 && store.LengthIndex.front() == (LengthRange{0, 0, 0}));
        DiscardTheme();
        return 0;
    }
    qsizetype covered = 0;
    int lastLength = 0;
    for (const LengthRange &r : store.LengthIndex) {
        fuzzcheck::require(r.Length > lastLength);
        lastLength = r.Length;
        if (r.isEmpty())
            continue;
        fuzzcheck::require(r.First >= 0 && r.Last < store.size());
        covered += r.count();
        // A removed duplicate stays as an empty entry in its place.
        for (qint32 k = r.First; k <= r.Last; ++k)
            fuzzcheck::require(store.word(k).isEmpty() || store.word(k).size() <= WordStore::kMaxEntryLength);
    }
    fuzzcheck::require(covered <= store.size());
    DiscardTheme();
    return 0;
}
