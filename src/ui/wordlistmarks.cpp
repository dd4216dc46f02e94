/*
 * Holds the side panel's word list together with a mark for each word. setMarks stores the marks,
 * counts the words not dead and reorders the list, and data greys the dead words. A list put in
 * from outside resets the model, which advances generation_ and drops the marks, while arrange's
 * own setStringList is fenced by arranging_ and keeps them. original_ keeps the first order seen
 * in each generation, so arranging again, for example after toggling the room order, still breaks
 * ties by the search's order.
 */
#include "wordlistmarks.h"
#include "words/searchpattern.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace tessaro {

MarkedWordModel::MarkedWordModel(QObject *parent)
    : QStringListModel(parent)
{
    // A new list (any search) has no marks until they are computed for it.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        // Reordering the list also resets the model, and that reset must keep the marks.
        if (arranging_)
            return;
        // The generation moves on for every new list, whether or not it had marks.
        ++generation_;
        if (marks_.isEmpty())
            return;
        marks_.clear();
        possible_ = 0;
        Q_EMIT marksChanged();
    });
}

QString MarkedWordModel::wordOfItem(const QString &item)
{
    QString w = item.trimmed();
    // The item is trimmed and the theme marker removed. Anything left that is not a letter, such
    // as a space or a digit, makes the line a non-word.
    w.remove(QChar(kThemeMarker));
    if (w.isEmpty())
        return {};
    for (const QChar c : w)
        if (!c.isLetter())
            return {};
    return w.toLower();
}

void MarkedWordModel::setMarks(const QHash<QString, WordMark> &marks, bool byRoom)
{
    marks_ = marks;
    byRoom_ = byRoom;
    possible_ = 0;
    // Unmarked words count as possible too; only words marked not viable are left out.
    for (const QString &item : stringList()) {
        const QString w = wordOfItem(item);
        if (!w.isEmpty() && !isDead(item))
            ++possible_;
    }
    arrange();
    Q_EMIT marksChanged();
}

void MarkedWordModel::setSortByRoom(bool byRoom)
{
    if (byRoom == byRoom_)
        return;
    byRoom_ = byRoom;
    if (hasMarks())
        arrange();
}

bool MarkedWordModel::isDead(const QString &item) const
{
    if (marks_.isEmpty())
        return false;
    const auto it = marks_.constFind(wordOfItem(item));
    return it != marks_.constEnd() && !it->viable;
}

void MarkedWordModel::arrange()
{
    const QStringList items = stringList();
    // The search's own order breaks ties: the list as it came in.
    if (originalGeneration_ != generation_) {
        original_ = items;
        originalGeneration_ = generation_;
    }
    QHash<QString, int> order;
    for (int i = 0; i < original_.size(); ++i)
        order.insert(original_[i], i);
    struct Entry
    {
        bool dead;
        double rank;
        int order;
        const QString *item;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(items.size()));
    QStringList arranged;
    arranged.reserve(items.size());
    auto flush = [&] {
        std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
            return std::tie(a.dead, a.rank, a.order) < std::tie(b.dead, b.rank, b.order);
        });
        for (const Entry &e : entries)
            arranged << *e.item;
        entries.clear();
    };
    // Runs of words are arranged between the lines that are not words.
    for (const QString &item : items) {
        const QString w = wordOfItem(item);
        if (w.isEmpty()) {
            // A non-word line ends a run: the words before it are sorted and the line keeps its
            // place.
            flush();
            arranged << item;
            continue;
        }
        const auto m = marks_.constFind(w);
        const bool dead = m != marks_.constEnd() && !m->viable;
        const double room = m != marks_.constEnd() ? m->room : -1.0;
        // Live words sort by -room, so 5.0 (-5) comes before 2.0 (-2). A live unmarked word gets
        // rank 1, after the marked live ones. Without byRoom every rank is 0 and the search's
        // order decides. Dead words go last. An item missing from original_ sorts after all the
        // others.
        entries.push_back({dead, byRoom_ && !dead ? -room : 0.0, order.value(item, int(items.size())), &item});
    }
    flush();
    arranging_ = true;
    setStringList(arranged);
    arranging_ = false;
}

QVariant MarkedWordModel::data(const QModelIndex &index, int role) const
{
    // Dead words get the palette's disabled text colour.
    if (role == Qt::ForegroundRole && !marks_.isEmpty() && index.isValid() &&
        isDead(QStringListModel::data(index, Qt::DisplayRole).toString()))
        return QBrush(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
    return QStringListModel::data(index, role);
}

} // namespace tessaro
