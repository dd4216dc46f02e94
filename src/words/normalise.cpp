/*
 * Folds words into a plain lowercase letter form and strips non-letters. NormaliseWord lowercases,
 * then maps each character's code-page byte: an apostrophe becomes a space and bytes from 224 fold
 * into plain vowels, counting every change. isAlphabetLetter decides what StripNonLetters keeps.
 */
#include "normalise.h"
#include "core/textutil.h"

namespace tessaro {

const QString &letterAlphabet()
{
    static const QString a = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzàáâãäåçèéêëìíîïðñòóôõöùúûüýÿ");
    return a;
}

bool isAlphabetLetter(QChar c)
{
    // After lowering, a-z passes at once; above that, only code points 0xE0..0xFF are looked up in
    // the letter set.
    const QChar l = c.toLower();
    const char16_t u = l.unicode();
    if (u >= 'a' && u <= 'z')
        return true;
    if (u < 0xE0 || u > 0xFF)
        return false;
    return letterAlphabet().contains(l);
}

int normaliseLowerChars(QChar *data, qsizetype length)
{
    int count = 0;
    for (qsizetype i = 0; i < length; ++i) {
        QChar &ch = data[i];
        const unsigned char b = ansiByte(ch);
        if (ch.unicode() > 0xFF && b == '?')
            continue; // not a character of the code page
        // Byte 39, the apostrophe, becomes a space, so "l'oro" splits into two words.
        if (b == 39) {
            ch = QLatin1Char(' ');
            ++count;
        } else if (b >= 224) {
            // Every byte from 224 up is counted, including those left unchanged.
            ++count;
            if (b <= 230)
                ch = QLatin1Char('a');
            else if (b >= 232 && b <= 235)
                ch = QLatin1Char('e');
            else if (b >= 236 && b <= 239)
                ch = QLatin1Char('i');
            else if (b >= 242 && b <= 248)
                ch = QLatin1Char('o');
            else if (b >= 249 && b <= 252)
                ch = QLatin1Char('u');
            // 231, 240, 241, 253..255 stay as they are
        }
    }
    return count;
}

void NormaliseWord(QString &word, int &count)
{
    // Lowercasing first means only the lower-case byte range needs mapping.
    QString w = word.toLower();
    count += normaliseLowerChars(w.data(), w.size());
    word = w;
}

QString normalisedWord(const QString &word)
{
    QString w = word;
    int n = 0;
    NormaliseWord(w, n);
    return w;
}

QString StripNonLetters(QString &word, bool keepSpaces)
{
    QString out;
    out.reserve(word.size());
    for (QChar ch : word) {
        // Spaces are kept only when keepSpaces is set; the result is also written back into word.
        if (isAlphabetLetter(ch) || (keepSpaces && ch == QLatin1Char(' ')))
            out += ch;
    }
    word = out;
    return out;
}

QString strippedLetters(const QString &word, bool keepSpaces)
{
    QString w = word;
    return StripNonLetters(w, keepSpaces);
}

} // namespace tessaro
