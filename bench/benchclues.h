#pragma once
// What the clue benchmarks share: the made-up words of their big
// databases and the 50 x 50 puzzle with about 1,000 clues they add.

#include "clues/cluedatabase.h"
#include "core/cells.h"
#include "grid/editor.h"

#include <QString>

namespace tessaro::bench {

// Distinct Italian-looking words: k in base 24 written with syllables, at
// least three of them, some with a final vowel of their own.
inline QString wordOf(quint32 k)
{
    static const char *syllables[] = {"CA", "SA", "TE", "TO", "RE", "MA", "LI", "NO", "PE", "RO", "VI", "DA",
                                      "BE", "SO", "GU", "FI", "LA", "MI", "NE", "PA", "RI", "SE", "TU", "ZA"};
    QString w;
    quint32 v = k + 24 * 24;
    while (v > 0) {
        w += QLatin1String(syllables[v % 24]);
        v /= 24;
    }
    if (k % 3 == 0)
        w += QLatin1Char('E');
    return w;
}

// Three clues for each of a third of a million words.
inline ClueRecord recordOf(int i)
{
    const quint32 k = quint32(i / 3);
    return ClueRecord{-1, wordOf(k), QStringLiteral("Definizione %1 della parola numero %2").arg(i % 3 + 1).arg(k)};
}

// A 50 x 50 of letters and black squares, numbered, with a clue for every
// entry.
inline void makeCluedPuzzle50x50(PuzzleEditor &editor)
{
    editor.setMainLoaded(true);
    editor.newDefaultPuzzle(50, 50);
    PuzzleDocument &doc = editor.doc();
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 50; ++c)
            doc.CellGrid.at(r, c) = (r + 2 * c) % 5 == 0 ? BlackCell : QString(QChar(u'A' + (r * 7 + c * 3) % 26));
    editor.renumber(false);
    for (int i = 0; i < doc.AcrossList.size(); ++i)
        doc.AcrossClues[i] = QStringLiteral("Orizzontale %1 della prova").arg(i + 1);
    for (int i = 0; i < doc.DownList.size(); ++i)
        doc.DownClues[i] = QStringLiteral("Verticale %1 della prova").arg(i + 1);
}

} // namespace tessaro::bench
