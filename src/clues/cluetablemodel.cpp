/*
 * Shows the clue database as a paged table. n_ counts all records, pins_ holds the records written
 * since the last reload at the rows where they were typed, and every other row is a base row: read
 * from the database in order_ with the pinned ids left out, and cached in pages of kPageSize. A
 * shown row turns into a base index by subtracting the pins above it, and rowOfBase turns it back.
 * Edits go through setData to saveRow or deleteRow, which write to the database first and only
 * then change pins_, n_ and the cache; reload drops the pins, the pending text and the pages, and
 * counts again.
 */
#include "cluetablemodel.h"
#include "cluelists.h"


#include <algorithm>

namespace tessaro {

namespace {

// At most 256 pages of 128 records, 32768 records, stay cached; past that the least recently used
// page goes.
constexpr int kMaxPages = 256;

} // namespace

ClueTableModel::ClueTableModel(ClueDatabase *db, QObject *parent)
    : QAbstractTableModel(parent)
    , db_(db)
{
    headers_[0] = QStringLiteral("Words");
    headers_[1] = QStringLiteral("Clues");
}

QString ClueTableModel::tidyWord(const QString &text)
{
    // Inner spaces stay: " ice cream\r\n" becomes "ICE CREAM".
    QString t = text;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t.trimmed().toUpper();
}

QString ClueTableModel::tidyClue(const QString &text)
{
    QString t = text;
    // "\r\n" is replaced first, so a Windows line break becomes one space and not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return NormalizeDefin(t.trimmed());
}

void ClueTableModel::setHeaderTexts(const QString &words, const QString &clues)
{
    headers_[0] = words;
    headers_[1] = clues;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 1);
}

void ClueTableModel::reload()
{
    beginResetModel();
    pins_.clear();
    pending_ = ClueRecord();
    forgetPages();
    // A negative count from the database shows as an empty table.
    n_ = db_ && db_->isOpen() ? std::max<qint64>(0, db_->RecordCount()) : 0;
    endResetModel();
    Q_EMIT countChanged(n_);
}

void ClueTableModel::setOrder(const ClueOrder &order)
{
    order_ = order;
    reload();
}

void ClueTableModel::sort(int column, Qt::SortOrder order)
{
    // Column 1 orders by clue; every other column orders by word.
    setOrder(ClueOrder{column == 1 ? 1 : 0, order == Qt::DescendingOrder});
}

void ClueTableModel::forgetPages()
{
    pages_.clear();
}

void ClueTableModel::reportError()
{
    if (db_)
        Q_EMIT databaseError(db_->lastError().text());
}

int ClueTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The extra row is the empty one for a new record; the count is capped at the largest int.
    return int(std::min<qint64>(n_ + 1, std::numeric_limits<int>::max()));
}

int ClueTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ClueTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
        return headers_[section];
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ClueTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

qint64 ClueTableModel::baseIndexOf(int row) const
{
    // Counts the pins on rows above row; with pins at 2 and 5, row 7 is base 5. recordAt handles
    // pinned rows before calling this.
    const auto before = std::distance(pins_.cbegin(), pins_.lowerBound(row));
    return row - qint64(before);
}

int ClueTableModel::rowOfBase(qint64 base) const
{
    // Each pin at or above the running row pushes it down by one: with pins at 2 and 5, base 5
    // becomes 6 at pin 2 and 7 at pin 5, so row 7, the inverse of baseIndexOf.
    qint64 row = base;
    for (auto it = pins_.cbegin(); it != pins_.cend(); ++it) {
        if (it.key() <= row)
            ++row;
        else
            break;
    }
    return int(row);
}

QVector<qint64> ClueTableModel::pinnedIds() const
{
    QVector<qint64> ids;
    ids.reserve(pins_.size());
    for (const ClueRecord &r : pins_)
        ids << r.id;
    return ids;
}

bool ClueTableModel::fetchPage(qint64 page) const
{
    if (!db_ || !db_->isOpen())
        return false;
    // The query leaves pinned ids out, so the base rows number n_ minus the pins.
    const qint64 baseCount = n_ - pins_.size();
    const qint64 first = page * kPageSize;
    if (first >= baseCount)
        return false;
    const qint64 count = std::min<qint64>(kPageSize, baseCount - first);

    // The cheapest way in: after the page before, before the page after,
    // else an offset from the nearer end.
    enum { After, Before, FromStart, FromEnd } how = FromStart;
    const ClueRecord *key = nullptr;
    // A full page before gives its last record as the key to read after; a page after gives its
    // first record as the key to read backwards from. Otherwise the nearer end is chosen: with
    // 1000 base rows, page 7 starts at 896 and holds 104, no rows lie after it, so it is read from
    // the end at offset 0.
    if (auto it = pages_.constFind(page - 1); it != pages_.cend() && it->rows.size() == kPageSize) {
        how = After;
        key = &it->rows.last();
    } else if (auto next = pages_.constFind(page + 1); next != pages_.cend() && !next->rows.isEmpty()) {
        how = Before;
        key = &next->rows.first();
    } else if (baseCount - (first + count) < first) {
        how = FromEnd;
    }
    const bool reversed = how == Before || how == FromEnd;
    const qint64 offset = how == FromStart ? first : how == FromEnd ? baseCount - (first + count) : 0;
    Page p;
    if (!db_->readRecords(order_, reversed, key, how == After, count, offset, pinnedIds(), p.rows))
        return false;
    // Reversed reads come back last first and are turned round, so a page always holds its rows in
    // shown order.
    if (reversed)
        std::reverse(p.rows.begin(), p.rows.end());
    // The page with the smallest use stamp is found by a linear search and removed before the
    // insert, so the cache never holds more than kMaxPages.
    if (pages_.size() >= kMaxPages) {
        auto oldest = std::min_element(pages_.begin(), pages_.end(),
                                       [](const Page &x, const Page &y) { return x.used < y.used; });
        pages_.erase(oldest);
    }
    // The counter rises on each fetch and each access, so the smallest stamp marks the least
    // recently used page.
    p.used = ++useCounter_;
    pages_.insert(page, std::move(p));
    return true;
}

const ClueRecord *ClueTableModel::baseRecord(qint64 base) const
{
    const qint64 page = base / kPageSize;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        if (!fetchPage(page))
            return nullptr;
        it = pages_.find(page);
    }
    it->used = ++useCounter_;
    const qint64 at = base - page * kPageSize;
    if (at < 0 || at >= it->rows.size())
        return nullptr;
    // The pointer points into pages_ and holds only until pages_ next changes, so callers copy the
    // record at once.
    return &it->rows[int(at)];
}

ClueRecord ClueTableModel::recordAt(int row) const
{
    // Order of cases: rows past the records give the typed text, pinned rows give their pin, the
    // rest come from the pages; a base row that cannot be read gives a default record.
    if (row < 0)
        return ClueRecord();
    if (row >= n_)
        return pending_;
    if (auto it = pins_.constFind(row); it != pins_.cend())
        return *it;
    const ClueRecord *r = baseRecord(baseIndexOf(row));
    return r ? *r : ClueRecord();
}

QVariant ClueTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const ClueRecord r = recordAt(index.row());
    return index.column() == 0 ? r.word : r.clue;
}

void ClueTableModel::shiftPinsAfter(int row, int delta)
{
    // Keys cannot change in place, so the map is rebuilt; only pins below row move: deleting row 3
    // with pins at 2 and 5 leaves pins at 2 and 4.
    QMap<int, ClueRecord> moved;
    for (auto it = pins_.cbegin(); it != pins_.cend(); ++it)
        moved.insert(it.key() > row ? it.key() + delta : it.key(), it.value());
    pins_ = moved;
}

bool ClueTableModel::deleteRow(int row)
{
    if (row < 0 || row >= n_)
        return false;
    const ClueRecord rec = recordAt(row);
    // The record is deleted in the database before the view is told; when the row cannot be read
    // or the delete fails, the model stays as it was.
    if (rec.id < 0 || !db_->deleteRecord(rec.id)) {
        reportError();
        return false;
    }
    beginRemoveRows(QModelIndex(), row, row);
    pins_.remove(row);
    shiftPinsAfter(row, -1);
    --n_;
    // Base indices below the deleted row move up by one, so the cached pages are dropped.
    forgetPages();
    endRemoveRows();
    changed_ = true;
    Q_EMIT countChanged(n_);
    return true;
}

bool ClueTableModel::saveRow(int row, const QString &word, const QString &clue)
{
    if (!db_ || !db_->isOpen() || row < 0 || row > n_)
        return false;
    const QString w = word.trimmed();
    const QString c = clue.trimmed();
    if (row == n_) {
        // The typed pair is kept even when it is not stored, so an edit of the other box later
        // finds the first one.
        pending_ = ClueRecord{-1, w, c};
        if (w.isEmpty() || c.isEmpty()) {
            Q_EMIT dataChanged(index(row, 0), index(row, 1));
            return false;
        }
        if (db_->isPresent(w, c)) {
            Q_EMIT duplicateTyped(w, c);
            return false;
        }
        const qint64 id = db_->addRecord(w, c);
        if (id < 0) {
            reportError();
            return false;
        }
        // The typed row keeps its place as a pinned record and the empty row moves down one, so
        // the view is told of a new row at n_ + 1.
        beginInsertRows(QModelIndex(), int(n_ + 1), int(n_ + 1));
        pins_.insert(row, ClueRecord{id, w, c});
        pending_ = ClueRecord();
        ++n_;
        endInsertRows();
        changed_ = true;
        Q_EMIT dataChanged(index(row, 0), index(row, 1));
        Q_EMIT countChanged(n_);
        return true;
    }
    const ClueRecord rec = recordAt(row);
    if (rec.id < 0)
        return false;
    if (w.isEmpty() || c.isEmpty())
        return deleteRow(row);
    // An unchanged pair writes nothing and returns false.
    if (w == rec.word && c == rec.clue)
        return false;
    if (db_->isPresent(w, c, rec.id)) {
        Q_EMIT duplicateTyped(w, c);
        return false;
    }
    if (!db_->changeRecord(rec.id, w, c)) {
        reportError();
        return false;
    }
    const bool wasPinned = pins_.contains(row);
    // The changed record is pinned to its row, so it does not jump even if its new word sorts
    // elsewhere; if it was a base row, the query now leaves its id out and the cached base indices
    // after it no longer hold, hence forgetPages.
    pins_.insert(row, ClueRecord{rec.id, w, c});
    if (!wasPinned)
        forgetPages();
    changed_ = true;
    Q_EMIT dataChanged(index(row, 0), index(row, 1));
    return true;
}

bool ClueTableModel::setData(const QModelIndex &idx, const QVariant &value, int role)
{
    if (!idx.isValid() || role != Qt::EditRole)
        return false;
    const int row = idx.row();
    // Only the edited box is tidied; the other one is taken as the row holds it.
    ClueRecord r = recordAt(row);
    if (idx.column() == 0)
        r.word = tidyWord(value.toString());
    else
        r.clue = tidyClue(value.toString());
    if (row >= n_) {
        saveRow(row, r.word, r.clue);
        return true; // a word alone waits on the new row for its clue
    }
    return saveRow(row, r.word, r.clue);
}

int ClueTableModel::findFirst(int column, const QString &text)
{
    if (!db_ || !db_->isOpen() || text.isEmpty())
        return -1;
    int best = -1;
    // Pins are walked in row order, so the first match is the highest matching pin.
    for (auto it = pins_.cbegin(); it != pins_.cend(); ++it) {
        const QString &field = column == 1 ? it->clue : it->word;
        if (field.startsWith(text, Qt::CaseInsensitive)) {
            best = it.key();
            break;
        }
    }
    ClueRecord found;
    if (!db_->findFirstRecord(order_, column, text, pinnedIds(), found))
        return best;
    // Its place: the records before it in the shown order.
    const qint64 before = db_->countBefore(order_, found, pinnedIds());
    if (before < 0)
        return best;
    const int row = rowOfBase(before);
    return best < 0 ? row : std::min(best, row);
}

bool ClueTableModel::forEachShown(const std::function<bool(const ClueRecord &)> &fn)
{
    if (!db_ || !db_->isOpen())
        return false;
    int row = 0;
    bool stopped = false;
    // Gives the pins that occupy the current row, in turn, before the next base record, so the
    // pins and the records come out merged in row order.
    auto emitPins = [&] {
        while (!stopped && pins_.contains(row)) {
            if (!fn(pins_.value(row)))
                stopped = true;
            ++row;
        }
    };
    const bool ok = db_->forEachRecord(order_, pinnedIds(), [&](const ClueRecord &r) {
        emitPins();
        if (stopped)
            return false;
        if (!fn(r)) {
            stopped = true;
            return false;
        }
        ++row;
        return true;
    });
    // True also when fn stopped the walk; false when the database is closed or forEachRecord gives
    // false.
    if (!ok)
        return false;
    // Pins on rows past the last base record come last; the row check skips pins already given.
    for (auto it = pins_.cbegin(); it != pins_.cend() && !stopped; ++it)
        if (it.key() >= row && !fn(*it))
            stopped = true;
    return true;
}

} // namespace tessaro
