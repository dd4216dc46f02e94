#pragma once
// A dictionary and a theme read from the word fixtures (tests/fixtures/
// words), and the search context over them, for the tests of the searches
// and the word games.

#include "words/search.h"
#include "words/wordfile.h"
#include "words/wordstore.h"

#include <QString>

namespace tessaro::test {

struct WordFixture
{
    WordStore dict;
    WordStore themeWords;

    // Reads the fixtures: the dictionary as start-up reads it (sorted true:
    // in the sorting mode), the theme as the themes dialog does.
    bool load(const char *dictionary, const char *theme, bool sortDictionary)
    {
        const QString folder = QStringLiteral(TESSARO_FIXTURES "/words/");
        return readWordFiles(dict, {folder + QLatin1String(dictionary)}, sortDictionary, sortDictionary).ok &&
               readWordFiles(themeWords, {folder + QLatin1String(theme)}, true, true).ok;
    }

    SearchContext context(bool withTheme = false, bool onlyTheme = false, int maxItems = 32767) const
    {
        SearchContext c;
        c.dictionary = &dict;
        c.theme = &themeWords;
        c.themeLoaded = withTheme;
        c.onlyTheme = onlyTheme;
        c.maxItems = maxItems;
        return c;
    }
};

} // namespace tessaro::test
