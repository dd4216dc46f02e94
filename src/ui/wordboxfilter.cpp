/*
 * Folds letters typed into a word box into plain capitals. A one-character key press without Ctrl
 * or Alt is mapped, and when the mapping changes it, the mapped letter is inserted into the line
 * edit and the original key is consumed. Enter and Return are consumed too and reported through
 * enterPressed with the box, while other events pass on unchanged.
 */
#include "wordboxfilter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tessaro {

namespace {
// Letters of the word boxes: capitals, accents and cedillas dropped.
QChar filterWordBoxChar(QChar ch)
{
    // The codes are Latin-1 values: a–z shift down by 32 to capitals, and accented letters lose
    // their accent. For example 233 lies in 232–235 and becomes E, while codes in none of the
    // ranges pass unchanged.
    const int code = ch.unicode();
    if (code >= 'a' && code <= 'z')
        return QChar(char16_t(code - 32));
    if ((code >= 192 && code <= 197) || (code >= 224 && code <= 229))
        return QLatin1Char('A');
    if (code == 199 || code == 231)
        return QLatin1Char('C');
    if ((code >= 200 && code <= 203) || (code >= 232 && code <= 235))
        return QLatin1Char('E');
    if ((code >= 204 && code <= 207) || (code >= 236 && code <= 239))
        return QLatin1Char('I');
    if (code == 209 || code == 241)
        return QLatin1Char('N');
    if ((code >= 210 && code <= 214) || (code >= 242 && code <= 246))
        return QLatin1Char('O');
    if (code >= 249 && code <= 252)
        return QLatin1Char('U');
    return ch;
}
} // namespace

bool WordBoxFilter::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    auto *box = qobject_cast<QLineEdit *>(o);
    if (!box)
        return false;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        Q_EMIT enterPressed(o);
        return true;
    }
    const QString text = k->text();
    if (text.size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar in = text.at(0);
    const QChar out = filterWordBoxChar(in);
    // A character the mapping leaves as it is goes to the line edit's own handling.
    if (out == in)
        return false;
    box->insert(QString(out));
    return true;
}

} // namespace tessaro
