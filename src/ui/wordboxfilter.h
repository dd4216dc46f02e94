#pragma once
// The key filter of the side panel's word boxes (the search box and the
// word-search entry box): letters become plain capitals as they are typed.

#include <QObject>

namespace tessaro {

class WordBoxFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void enterPressed(QObject *box);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

} // namespace tessaro
