#pragma once
// ClueTableModel: the records of the clue database as a two-column table
// (word, clue) for the database editor, in the chosen order, with one empty
// row after the last record for a new one. Rows are read a page at a time
// with keyed queries, so a database of a million records shows its first,
// last or any page at once. Records added or changed while the records are
// shown stay on the row where they were typed until the next reload (a sort,
// a menu operation, an import), so the table does not jump under the typing.
// Every change is written to the database at once, inside whatever
// transaction the editor holds.

#include "cluedatabase.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QMap>

#include <functional>

namespace tessaro {

class ClueTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 128;

    explicit ClueTableModel(ClueDatabase *db, QObject *parent = nullptr);

    // Counts the records and shows them again from the first, in the
    // current order; forgets the rows kept in place.
    void reload();
    qint64 recordCount() const { return n_; }
    const ClueOrder &order() const { return order_; }
    void setOrder(const ClueOrder &order);
    // Forgets the rows read so far; they are read again when shown.
    void forgetPages();
    // Set by every write; cleared by the editor when it settles.
    bool databaseChanged() const { return changed_; }
    void clearDatabaseChanged() { changed_ = false; }

    // The record shown on a row; a row past the last record gives id -1 and
    // the text typed into the new row so far.
    ClueRecord recordAt(int row) const;

    // Stores the row's word and clue as the editor's Enter does: both set on
    // a record changes it, both set on the new row adds a record, either one
    // empty on a record deletes it. A pair that is already present is not
    // stored (duplicateTyped). The texts are tidied first (see tidyWord and
    // tidyClue). False when nothing was written.
    bool saveRow(int row, const QString &word, const QString &clue);
    bool deleteRow(int row);

    // The first row, in the current order, whose word (column 0) or clue
    // (column 1) begins with text, case ignored; -1 when none.
    int findFirst(int column, const QString &text);

    // Every record in the order shown; fn returns false to stop.
    bool forEachShown(const std::function<bool(const ClueRecord &)> &fn);

    // Tidying of what is typed: a word loses its line breaks and is trimmed
    // and upper-cased; a clue has its line breaks turned into spaces, is
    // trimmed and tidied as every clue is.
    static QString tidyWord(const QString &text);
    static QString tidyClue(const QString &text);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Editing one box: the row is saved with the other box as it stands,
    // except on the new row, where a word alone waits for its clue.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order) override;
    void setHeaderTexts(const QString &words, const QString &clues);

Q_SIGNALS:
    void duplicateTyped(const QString &word, const QString &clue);
    void databaseError(const QString &text);
    void countChanged(qint64 n);

private:
    struct Page
    {
        QVector<ClueRecord> rows;
        quint64 used = 0;
    };
    // Base rows are the records not kept in place, in the query order.
    qint64 baseIndexOf(int row) const;
    int rowOfBase(qint64 base) const;
    const ClueRecord *baseRecord(qint64 base) const;
    bool fetchPage(qint64 page) const;
    QVector<qint64> pinnedIds() const;
    void reportError();
    void shiftPinsAfter(int row, int delta);

    ClueDatabase *db_;
    ClueOrder order_;
    qint64 n_ = 0;
    bool changed_ = false;
    QMap<int, ClueRecord> pins_; // rows kept in place, by row
    ClueRecord pending_;         // what was typed into the new row
    QString headers_[2];
    mutable QHash<qint64, Page> pages_;
    mutable quint64 useCounter_ = 0;
};

} // namespace tessaro
