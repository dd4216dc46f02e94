/*
 * Places a word list in a grid for a word search and later finds the words again to highlight
 * them. WordSearchEngine writes words at random start cells in random directions allowed by the
 * direction mode, letting words cross only on equal letters, and reports what it placed and
 * skipped. GridLines cuts a grid into every row, column and diagonal, and find looks for a word
 * forwards and backwards in each line, returning strokes coloured by StrokeColours; HighlightWords
 * runs this over a word list, and freeLetters gathers the letters no stroke covers.
 */
#include "wordsearch.h"
#include "core/cells.h"
#include "core/textutil.h"
#include "words/normalise.h"
#include "words/randomrange.h"
#include "words/wordsort.h"

#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace tessaro {

namespace {

// Indexed by direction code 1..8; entry 0 is the zero step returned for any other code.
const DirectionStep kSteps[9] = {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}};

// A cell as one character of a line: cells of one character are compared
// in capitals; anything else (empty, syllables) matches no letter.
QChar lineChar(const QString &cell)
{
    // QChar 1 stands for empty and multi-character cells, so indexOf never matches a word across
    // them.
    return cell.size() == 1 ? cell.at(0).toUpper() : QChar(char16_t(1));
}

QString reversed(const QString &s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

} // namespace

DirectionStep directionStep(int code)
{
    return code >= 1 && code <= 8 ? kSteps[code] : kSteps[0];
}

bool directionAllowed(int mode, int code)
{
    // Mode 0 allows codes 1 and 2, mode 1 codes 1 to 4, mode 2 codes 1, 2 and 5, mode 3 all eight;
    // any other mode allows none.
    switch (mode) {
    case 0:
        return code == 1 || code == 2;
    case 1:
        return code >= 1 && code <= 4;
    case 2:
        return code == 1 || code == 2 || code == 5;
    case 3:
        return code >= 1 && code <= 8;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// The engine

WordSearchEngine::WordSearchEngine(CellLayer &grid, const WordSearchSettings &settings, const WordSearchHooks &hooks)
    : grid_(grid)
    , settings_(settings)
    , hooks_(hooks)
    , random_(settings.seed)
{
    // A non-positive maxIter falls back to 10; a mode outside 0..3 becomes 0, so RandPos always
    // has some direction it may draw.
    maxIter_ = settings.maxIter > 0 ? settings.maxIter : 10;
    if (settings_.directionMode < 0 || settings_.directionMode > 3)
        settings_.directionMode = 0;
}

double WordSearchEngine::uniform()
{
    // [0, 1) from the one seeded source.
    return double(random_() >> 11) * (1.0 / 9007199254740992.0);
}

void WordSearchEngine::pause()
{
    if (hooks_.yield)
        hooks_.yield();
}

int WordSearchEngine::recountAvailable()
{
    available_ = int(std::count(grid_.cells().begin(), grid_.cells().end(), FillerCell));
    return available_;
}

WordSearchResult WordSearchEngine::FillTwist(const QStringList &items)
{
    WordSearchResult result;
    words_.clear();
    for (const QString &item : items)
        words_ << item.toUpper();
    if (!words_.isEmpty())
        SortByLength(words_, 0, words_.size() - 1, true);
    // All cells count as free at first so the loop is entered; the real count comes from
    // recountAvailable after each fitted word.
    available_ = grid_.rows() * grid_.cols();
    placedText_.clear();
    placed_.clear();
    for (;;) {
        if (available_ == 0) {
            result.noCellLeft = true;
            pause();
            break;
        }
        pause();
        if (hooks_.stopRequested()) {
            result.stopped = true;
            break;
        }
        // Every earlier letter is wiped.
        for (QString &cell : grid_.cells())
            if (cell != BlackCell)
                cell = FillerCell;
        // A pass cut short by a stop or a full grid may return false; the checks at the top of the
        // loop then end the fill.
        if (FitWordOnGrid())
            break;
    }
    if (hooks_.stopRequested())
        result.stopped = true;
    result.placedText = placedText_;
    result.placed = placed_;
    // Words are matched by their listed form, so a skipped word is one not recorded in the final
    // pass.
    QSet<QString> placedSet(placed_.cbegin(), placed_.cend());
    for (const QString &w : words_)
        if (!placedSet.contains(w))
            result.skipped << w;
    result.availableCells = recountAvailable();
    return result;
}

bool WordSearchEngine::FitWordOnGrid()
{
    const int n = int(words_.size());
    // A word longer than the grid's longer side fits no direction, so it gets no new position and
    // every attempt fails in fits.
    const int longest = std::max(grid_.rows(), grid_.cols());
    int row = 0, col = 0, direction = 0;
    bool passResult = false;
    placedText_.clear();
    placed_.clear();
    for (int k = 0; k < n; ++k) {
        if (hooks_.progress)
            hooks_.progress(k + 1, n);
        const QString &listed = words_.at(k);
        QString w = listed;
        // Spaces are dropped for the grid, while the listed form with spaces is what gets
        // recorded.
        if (w.contains(QLatin1Char(' ')))
            w = strippedLetters(w, false);
        for (int attempt = 0; attempt <= maxIter_; ++attempt) {
            if (w.size() <= longest)
                RandPos(row, col, direction, w);
            if (FitWord(w, row, col, direction)) {
                const int before = available_;
                recountAvailable();
                // A word lying wholly on letters already in the grid changes no cell; it counts as
                // fitted but is neither reported nor listed as placed.
                if (available_ != before) {
                    if (hooks_.placed)
                        hooks_.placed(grid_, w);
                    placedText_ += listed + QStringLiteral("\r\n");
                    placed_ << listed;
                }
                passResult = true;
                break;
            }
            pause();
            if (hooks_.stopRequested() || available_ == 0)
                return passResult;
            if (attempt == maxIter_)
                passResult = false; // the word is given up
        }
    }
    return true;
}

void WordSearchEngine::RandPos(int &row, int &col, int &direction, const QString &word)
{
    const int R = grid_.rows(), C = grid_.cols();
    const int a = int(word.size());
    if (a == 0 || R == 0 || C == 0) {
        direction = 0;
        return;
    }
    const QChar first = word.at(0).toUpper();
    pause();
    // Up to maxIter_ random cells per round; a start cell must be free or already hold the word's
    // first letter. A round without one recounts the free cells and tries again, ending only on a
    // stop or a full grid.
    for (;;) {
        bool qualifies = false;
        for (int draw = 0; draw < maxIter_; ++draw) {
            row = int(R * uniform() + 1);
            col = int(C * uniform() + 1);
            if (hooks_.stopRequested() || available_ == 0) {
                direction = 0;
                return;
            }
            const QString &cell = grid_.at(row, col);
            if (cell == FillerCell || (cell.size() == 1 && cell.at(0).toUpper() == first)) {
                qualifies = true;
                break;
            }
        }
        if (qualifies)
            break;
        // No start cell in this round: recount the free cells and go on.
        recountAvailable();
        pause();
        if (available_ == 0 || hooks_.stopRequested()) {
            direction = 0;
            return;
        }
    }
    // Codes are drawn from 1 to 2 * mode + 2: 2 for mode 0 up to 8 for mode 3. Mode 2 draws from
    // 1..6 and rejects 3, 4 and 6.
    const int codes = 2 * settings_.directionMode + 2;
    for (int drawn = 1;; ++drawn) {
        const int code = int(codes * uniform()) + 1;
        if (directionAllowed(settings_.directionMode, code)) {
            // A direction is taken when the word fits there: inside the
            // grid, on free cells or on its own letters. Taking any
            // direction that merely stays inside the grid leaves words of
            // a well-filled grid unplaced for nothing.
            if (fits(word, row, col, code)) {
                direction = code;
                return;
            }
        }
        // After more than maxIter_ draws, direction 0 is returned, which FitWord refuses.
        if (hooks_.stopRequested() || available_ == 0 || drawn > maxIter_) {
            direction = 0;
            return;
        }
    }
}

bool WordSearchEngine::fits(const QString &word, int row, int col, int direction) const
{
    if (direction < 1 || direction > 8)
        return false;
    const DirectionStep s = directionStep(direction);
    for (int i = 0; i < word.size(); ++i) {
        const int r = row + i * s.row, c = col + i * s.col;
        if (!grid_.inside(r, c))
            return false;
        const QString &cell = grid_.at(r, c);
        if (cell != FillerCell && !(cell.size() == 1 && cell.at(0).toUpper() == word.at(i).toUpper()))
            return false;
    }
    return true;
}

bool WordSearchEngine::FitWord(const QString &word, int row, int col, int direction)
{
    // Checked first, written after: a failed attempt leaves no trace.
    if (available_ == 0 || !fits(word, row, col, direction))
        return false;
    const DirectionStep s = directionStep(direction);
    for (int i = 0; i < word.size(); ++i)
        grid_.at(row + i * s.row, col + i * s.col) = QString(word.at(i).toUpper());
    return true;
}

QStringList prepareWordList(const QStringList &lines, int maxDimension, QStringList *skipped)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &line : lines) {
        const QString given = line.trimmed();
        if (given.isEmpty())
            continue;
        // Each entry is normalised, passed through strippedLetters, cut to single spaces and put
        // in capitals; the letter count ignores spaces. Fewer than 3 letters, more than
        // maxDimension, or a form already seen sends the trimmed original to skipped.
        const QString w = strippedLetters(normalisedWord(given), true).simplified().toUpper();
        const int letters = int(QString(w).remove(QLatin1Char(' ')).size());
        if (letters < 3 || letters > maxDimension || seen.contains(w)) {
            if (skipped)
                *skipped << given;
            continue;
        }
        seen.insert(w);
        out << w;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Highlighter

QVector<QPoint> Stroke::cells() const
{
    QVector<QPoint> out;
    // dx and dy are the signs of the move and n the longer of the two distances: from (2, 3) to
    // (5, 6), n = 3 and four cells come out.
    const int dx = (to.x() > from.x()) - (to.x() < from.x());
    const int dy = (to.y() > from.y()) - (to.y() < from.y());
    const int n = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    out.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
        out << QPoint(from.x() + i * dx, from.y() + i * dy);
    return out;
}

StrokeColours::StrokeColours(const QColor &highlighter, bool random)
    : highlighter_(highlighter)
    , random_(random)
    , current_(highlighter)
{
}

void StrokeColours::next()
{
    if (!random_) {
        current_ = highlighter_;
        return;
    }
    // Hue 1..240, luminance 215 and saturation 240 on the 0..240 scale.
    const int hue = RandomInRange::shared().next(1, 240);
    // Hue 240 wraps to 0 through the modulo; saturation is full and lightness 215/240 on the 0..1
    // scale.
    current_ = QColor::fromHslF(float(hue % 240) / 240.0f, 1.0f, 215.0f / 240.0f);
}

GridLines::GridLines(const CellLayer &g)
{
    const int R = g.rows(), C = g.cols();
    auto add = [&](int r, int c, DirectionStep s, int pass) {
        Line line{QString(), QPoint(c, r), s, pass};
        // Each line runs from its start cell to the grid's edge, one lineChar per cell.
        for (int rr = r, cc = c; g.inside(rr, cc); rr += s.row, cc += s.col)
            line.text += lineChar(g.at(rr, cc));
        lines_ << line;
    };
    // Pass 0 is every row, pass 1 every column, pass 2 the down-right diagonals from column 1 and
    // then from the top row, pass 3 the down-left diagonals from the top row and then from the
    // last column. Each cell lies on exactly one line of each pass.
    for (int r = 1; r <= R; ++r)
        add(r, 1, {0, 1}, 0);
    for (int c = 1; c <= C; ++c)
        add(1, c, {1, 0}, 1);
    for (int r = R; r >= 1; --r)
        add(r, 1, {1, 1}, 2);
    for (int c = 2; c <= C; ++c)
        add(1, c, {1, 1}, 2);
    for (int c = 1; c <= C; ++c)
        add(1, c, {1, -1}, 3);
    for (int r = 2; r <= R; ++r)
        add(r, C, {1, -1}, 3);
}

QVector<Stroke> GridLines::find(const QString &word, StrokeColours &colours) const
{
    QVector<Stroke> out;
    if (word.isEmpty())
        return out;
    const QString w = word.toUpper();
    const QString back = reversed(w);
    const qsizetype n = w.size();
    int pass = 0;
    for (const Line &line : lines_) {
        // Strokes of passes 0 to 2 share one colour; next runs when pass 2 ends and again after
        // pass 3, so with random colours the pass 3 strokes get a fresh colour and the next word
        // starts on another.
        if (line.pass != pass) {
            // The colour changes after each diagonal pass.
            if (pass >= 2)
                colours.next();
            pass = line.pass;
        }
        if (line.text.size() < n)
            continue;
        for (const QString *pattern : {&w, &back}) {
            // Only the first match per line and pattern is taken, so a word twice on one line
            // yields one stroke per direction; a palindrome matches both patterns at the same
            // place.
            const qsizetype i = line.text.indexOf(*pattern);
            if (i < 0)
                continue;
            const QPoint a(line.start.x() + int(i) * line.step.col, line.start.y() + int(i) * line.step.row);
            const QPoint b(a.x() + int(n - 1) * line.step.col, a.y() + int(n - 1) * line.step.row);
            out << Stroke{a, b, colours.current()};
        }
    }
    if (pass >= 2)
        colours.next();
    return out;
}

QVector<Stroke> FindWordInGrid(const CellLayer &grid, const QString &word, StrokeColours &colours)
{
    return GridLines(grid).find(word, colours);
}

QString highlighterWord(const QString &word)
{
    const QString t = word.trimmed();
    return isNumeric(t) ? t : strippedLetters(t, false);
}

QString HighlightReport::title() const
{
    return QStringLiteral("[%1]  Doppie").arg(m);
}

QString HighlightReport::text() const
{
    QString t;
    for (const QString &line : missing)
        t += line + QStringLiteral("\r\n");
    t += QStringLiteral("\r\n");
    for (const QString &line : ambiguous)
        t += line + QStringLiteral("\r\n");
    return t;
}

HighlightReport HighlightWords(const CellLayer &grid, const QString &wordSearchText, StrokeColours &colours)
{
    HighlightReport report;
    const GridLines lines(grid);
    QString text = wordSearchText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        const QString w = highlighterWord(entry);
        const QVector<Stroke> found = lines.find(w, colours);
        const int c = int(found.size());
        // A palindrome is always found twice.
        if (c > 1 && !sameText(w, reversed(w)))
            report.ambiguous << QString::number(c) + QStringLiteral("  ") + entry;
        if (c == 0) {
            report.missing << QStringLiteral(" - ") + entry;
            // m drops by one for every entry not found, and title shows it.
            --report.m;
        }
        report.strokes += found;
    }
    return report;
}

FreeLetters freeLetters(const CellLayer &grid, const QVector<Stroke> &strokes)
{
    // A cell under any stroke is marked; stroke cells outside the grid are ignored.
    Grid<char> covered(grid.rows(), grid.cols(), 0);
    for (const Stroke &s : strokes)
        for (const QPoint &c : s.cells())
            if (covered.inside(c.y(), c.x()))
                covered.at(c.y(), c.x()) = 1;
    FreeLetters out;
    for (int r = 1; r <= grid.rows(); ++r) {
        for (int c = 1; c <= grid.cols(); ++c) {
            const QString &cell = grid.at(r, c);
            // Uncovered letter cells are gathered in reading order, their letters joined in the
            // same order.
            if (covered.at(r, c) || !isLetterCell(cell))
                continue;
            out.cells << QPoint(c, r);
            out.letters += cell;
        }
    }
    return out;
}

} // namespace tessaro
