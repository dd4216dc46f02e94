/*
 * Builds the search-box pattern for the slot at the cursor from its text, the puzzle type and the
 * modifier keys. Syllabic slots get a length range written as digits around the pattern, and
 * multi-letter cells widen each empty cell. In edit mode, Ctrl or Ctrl+Shift turn the pattern into
 * a prefix search or a reversed one.
 */
#include "slotpattern.h"

#include <algorithm>

namespace tessaro {

SlotPattern slotSearchPattern(const SlotPatternInput &in)
{
    SlotPattern out;
    if ((in.alt || in.shift) && !in.ctrl)
        return out;
    const QChar blank(8);
    QString p = in.slotText;
    p.remove(QLatin1Char(' '));
    const bool syllabic = in.puzzleType == Variant::Sillabico;

    if (syllabic) {
        // Cells hold syllables: a slot of a cells spells a word of about a
        // to 3a letters.
        const int a = int(p.size());
        p.replace(QLatin1Char('?'), QLatin1Char('*'));
        while (p.contains(QLatin1String("**")))
            p.replace(QLatin1String("**"), QLatin1String("*"));
        if (a <= 1)
            return out;
        int minLength, maxLength;
        if (p == QLatin1String("*")) {
            // All cells empty: a = 3 gives 3*29/10+1 = 9 at most and 3*15/10+1 = 5 at least.
            // Otherwise each "*" may add 2.9 letters, so "ab*" with a = 3 gives (20+29)/10+1 = 5
            // at most and 3 at least. prepareSearch reads these digits as its bounds.
            maxLength = a * 29 / 10 + 1;
            minLength = a * 15 / 10 + 1;
        } else {
            const int d = int(p.count(QLatin1Char('*')));
            maxLength = ((a - d) * 10 + d * 29) / 10 + 1;
            minLength = a;
        }
        p = QString::number(minLength) + p + QString::number(maxLength);
    }

    if (traitsOf(in.puzzleType).lettersPerCell > 1) {
        const QString cell = in.puzzleType == Variant::Biletterale ? QStringLiteral("??") : QStringLiteral("???");
        if (p.contains(blank))
            p.replace(blank, QLatin1Char('?'));
        else
            p.replace(QLatin1Char('?'), cell);
    } else {
        p.replace(blank, QLatin1Char('?'));
    }

    if (!in.playMode) {
        if (!syllabic && in.ctrl && !in.alt && !in.shift) {
            // Words that begin with the letters already placed and fit.
            const qsizetype slotLength = p.size();
            while (p.endsWith(QLatin1Char('?')))
                p.chop(1);
            p += QLatin1Char('*') + QString::number(slotLength);
        } else if (in.ctrl && in.shift) {
            std::reverse(p.begin(), p.end()); // words written backwards
        }
    }

    if ((p.size() > 1 || syllabic) && !in.cursorCellBlocked) {
        out.kind = SlotPattern::Search;
        out.pattern = p;
    } else {
        out.kind = SlotPattern::InvalidSelection;
    }
    return out;
}

} // namespace tessaro
