/*
 * Tests on cell text: whether a cell starts with a Latin letter or reads as a number, and the
 * digit sum of a word.
 */
#include "cells.h"

namespace tessaro {

bool isLetterOrNumberCell(const QString &c)
{
    if (c.isEmpty())
        return false;
    const QChar f = c[0].toUpper();
    if (f >= QLatin1Char('A') && f <= QLatin1Char('Z'))
        return true;
    bool ok = false;
    // Any text that converts to a number once trimmed counts, e.g. " 12" or "3.5".
    c.trimmed().toDouble(&ok);
    return ok && !c.trimmed().isEmpty();
}

int digitSum(const QString &word)
{
    int s = 0;
    for (QChar ch : word)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            s += ch.unicode() - '0';
    return s;
}

} // namespace tessaro
