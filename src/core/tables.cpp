#include "tables.h"

#include <QDateTime>
#include <QFile>
#include <random>

namespace tessaro {

const QStringList &KakuroTable()
{
    static const QStringList table = [] {
        QFile f(QStringLiteral(":/tabella.txt"));
        QStringList lines;
        if (f.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromLatin1(f.readAll()) + QStringLiteral("\r\n");
            lines = text.split(QStringLiteral("\r\n"));
            lines.removeLast();
        }
        return lines;
    }();
    return table;
}

QStringList kakuroCombinations(int sum)
{
    const QStringList &t = KakuroTable();
    const int i = sum - 3;
    if (i < 0 || i >= t.size())
        return {};
    QStringList parts = t.at(i).split(QLatin1Char('\t'));
    parts.removeFirst();
    return parts;
}

QString makeCipherKey(unsigned seed)
{
    QString key = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> r(0.0, 1.0);
    for (int i = 0; i <= 25; ++i) {
        const int j = int(r(gen) * 25 + 1);
        std::swap(key[i], key[j]);
    }
    return key;
}

const QString &CipherKey()
{
    static const QString key = makeCipherKey(unsigned(QDateTime::currentMSecsSinceEpoch()));
    return key;
}

int cipherNumber(const QString &cell)
{
    if (cell.size() != 1)
        return 0;
    const QChar c = cell[0].toLower();
    if (c < QLatin1Char('a') || c > QLatin1Char('z'))
        return 0;
    return int(CipherKey().indexOf(c)) + 1;
}

} // namespace tessaro
