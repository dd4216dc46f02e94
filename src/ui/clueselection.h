#pragma once
// The entry selected in the clue lists of the side panel ("Orizzontali",
// "Verticali"): it follows the cursor's slot while "AutoScroll Liste" is
// on, and a click on an entry takes the cursor to its slot. While the
// window fills or selects the lists itself it holds the guard, so that the
// lists' own signals are not taken for the user's choices.

#include "core/direction.h"

#include <QObject>

namespace tessaro {

class PuzzleEditor;

class ClueSelection : public QObject
{
    Q_OBJECT
public:
    explicit ClueSelection(PuzzleEditor *editor, QObject *parent = nullptr);

    // Positions in the across and down lists; -1 when none.
    int across() const { return across_; }
    int down() const { return down_; }
    void clear();

    // A click on entry index of a list: selected, and the cursor goes to
    // its slot. Nothing while the guard is held.
    void select(Direction list, int index);

    // The program is changing the lists: their selections are not the user's.
    bool guarded() const { return guard_ > 0; }
    class Guard
    {
    public:
        explicit Guard(ClueSelection &s) : s_(s) { ++s_.guard_; }
        ~Guard() { --s_.guard_; }
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

    private:
        ClueSelection &s_;
    };

Q_SIGNALS:
    void changed();

private:
    void followCursor();
    void set(Direction list, int index);
    PuzzleEditor *editor_;
    int across_ = -1;
    int down_ = -1;
    int guard_ = 0;
};

} // namespace tessaro
