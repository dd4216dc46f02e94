#include "wordboxfilter.h"
#include "grid/editor.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tessaro {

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
    const QChar out = PuzzleEditor::filterWordBoxChar(in);
    if (out == in)
        return false;
    box->insert(QString(out));
    return true;
}

} // namespace tessaro
