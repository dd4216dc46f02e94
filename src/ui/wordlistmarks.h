#pragma once
// The word list of a slot marked by what each word leaves its crossings:
// the model of the side panel's word list, which greys the words that
// leave a crossing with no word and puts them last, and can put the others
// in order of the room they leave (best first). Any other list put into it
// (a search typed in the box, a word game) drops the marks.

#include <QHash>
#include <QStringListModel>

namespace tessaro {

struct WordMark
{
    bool viable = true;
    double room = 0;
};

class MarkedWordModel : public QStringListModel
{
    Q_OBJECT
public:
    explicit MarkedWordModel(QObject *parent = nullptr);

    // The word an item of the list stands for, in lower case (a theme
    // word's marker taken off); empty for a line that is not a word (the
    // separator of the theme, "no word found").
    static QString wordOfItem(const QString &item);

    // Marks the listed words (keys as wordOfItem gives them; words without
    // a mark are left alone): the dead ones go last, greyed, and with
    // byRoom the others in order of their room. Runs of words keep their
    // place between the lines that are not words.
    void setMarks(const QHash<QString, WordMark> &marks, bool byRoom);
    void setSortByRoom(bool byRoom);
    bool sortByRoom() const { return byRoom_; }
    bool hasMarks() const { return !marks_.isEmpty(); }
    int possibleCount() const { return possible_; }
    // Counts a new list: a mark computed for an older list is not applied.
    quint64 generation() const { return generation_; }
    bool isDead(const QString &item) const;

    QVariant data(const QModelIndex &index, int role) const override;

Q_SIGNALS:
    void marksChanged();

private:
    void arrange();

    QHash<QString, WordMark> marks_;
    QStringList original_; // the list in the search's order
    quint64 originalGeneration_ = ~quint64(0);
    bool byRoom_ = false;
    bool arranging_ = false;
    int possible_ = 0;
    quint64 generation_ = 0;
};

} // namespace tessaro
