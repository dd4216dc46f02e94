/*
 * Lists the grid words a dictionary lacks, keeping the first spelling of each and ignoring case
 * for repeats; with no dictionary, or an empty one, every distinct word is returned.
 */
#include "newterms.h"
#include "words/normalise.h"
#include "words/wordstore.h"

namespace tessaro {

namespace {
bool listed(const QStringList &list, const QString &word)
{
    for (const QString &w : list)
        if (w.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QStringList ScanForNewWord(const QStringList &gridWords, const WordStore *dictionary, const WorkHooks &hooks)
{
    QStringList found;
    if (!dictionary || dictionary->isEmpty()) {
        for (const QString &w : gridWords)
            if (!listed(found, w))
                found << w;
        return found;
    }
    qint64 i = 0;
    for (const QString &gridWord : gridWords) {
        // Progress is reported before each word, so a stop returns exactly the words checked so
        // far.
        hooks.report(++i, gridWords.size());
        hooks.pause();
        if (hooks.stopRequested())
            break;
        // Lower-cased for the lookup; only the keys in the range FindLengthRange returns are
        // compared, first by length, then ignoring case.
        const QString word = gridWord.toLower();
        LengthFilter f = LengthFilter::any();
        const LengthRange r = FindLengthRange(*dictionary, word, f);
        bool inDictionary = false;
        QString scratch;
        for (qint32 k = r.First; k <= r.Last && !inDictionary; ++k) {
            const QStringView key = dictionary->keyView(k, scratch);
            if (key.size() == word.size() && key.compare(word, Qt::CaseInsensitive) == 0)
                inDictionary = true;
        }
        if (!inDictionary && !listed(found, gridWord))
            found << gridWord;
    }
    return found;
}

} // namespace tessaro
