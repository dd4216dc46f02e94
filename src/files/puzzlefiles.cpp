#include "puzzlefiles.h"
#include "puzzleformat.h"
#include "recentfiles.h"
#include "core/appearance.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/puzzledocument.h"
#include "core/textutil.h"
#include "core/wrini.h"
#include "clues/cluelists.h"
#include "puzzles/conversion.h"
#include "puzzles/docnumbering.h"
#include "puzzles/variants.h"
#include "puzzles/playmode.h"

#include <QFileInfo>
#include <algorithm>

namespace tessaro {

namespace {

QString messageTexts(const QList<int> &messages)
{
    QStringList texts;
    for (int m : messages)
        texts << Msg(m);
    return texts.join(QLatin1Char('\n'));
}

// The word list of a word search as the clue array that stores it.
QStringList sortedWordList(QString text)
{
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    QStringList words = text.split(QStringLiteral("\r\n"));
    std::stable_sort(words.begin(), words.end(), [](const QString &a, const QString &b) { return textLess(a, b); });
    return words;
}

// The clue arrays as the program's own file keeps them for each type.
void prepareClueArrays(PuzzleDocument &doc, bool kakuroSumMode)
{
    switch (doc.PuzzleType) {
    case Variant::Cifrato:
    case Variant::Intarsio:
    case Variant::Linotipia:
    case Variant::Sudoku:
        PuzzleDocument::resetClues(doc.AcrossClues);
        PuzzleDocument::resetClues(doc.DownClues);
        break;
    case Variant::Kakuro:
        if (!kakuroSumMode) {
            PuzzleDocument::resetClues(doc.AcrossClues);
            PuzzleDocument::resetClues(doc.DownClues);
        }
        break;
    case Variant::QuadratoMagico:
        PuzzleDocument::resetClues(doc.DownClues);
        break;
    case Variant::CruciPuzzle:
        // With no word-search text the array keeps the words it holds; the
        // empty entries of a converted puzzle's clue lists are no words.
        if (!doc.WordSearchText.isEmpty()) {
            doc.AcrossClues = sortedWordList(doc.WordSearchText);
        } else {
            doc.AcrossClues.removeIf([](const QString &w) { return w.trimmed().isEmpty(); });
            if (doc.AcrossClues.isEmpty())
                PuzzleDocument::resetClues(doc.AcrossClues);
        }
        if (doc.PlayMode)
            doc.DownClues = doc.FoundWords.isEmpty() ? QStringList{QString()} : doc.FoundWords;
        else
            PuzzleDocument::resetClues(doc.DownClues);
        break;
    default:
        break;
    }
}

SaveResult refusal(int message, const QString &text = QString())
{
    SaveResult r;
    r.message = message;
    r.text = text.isEmpty() ? Msg(message) : text;
    return r;
}

} // namespace

OpenedPuzzle openPuzzleDocument(const QString &path)
{
    OpenedPuzzle out;
    OpenResult &result = out.result;
    const PuzzleFormat *format = formatForOpening(path);
    PuzzleDocument staged;
    ReadOutcome read = format ? format->read(path, staged) : ReadOutcome::failure();
    if (!read.ok) {
        result.messages = read.messages.isEmpty() ? QList<int>{1022} : read.messages;
        result.text = messageTexts(result.messages);
        return out;
    }

    // The file read completely: it becomes the document.
    const bool ownFormat = format->keepsEverything();
    const bool keepsInformation = format->keepsInformation();
    // The variant is applied to the designed grid: a play-mode file's
    // solution takes the puzzle's place until play mode is switched on.
    const bool play = staged.PlayMode == 1;
    const Variant type = staged.PuzzleType;
    if (play) {
        std::swap(staged.CellGrid, staged.SolutionGrid);
        staged.PlayMode = 0;
    }
    if (!ownFormat) {
        if (!keepsInformation)
            staged.PuzzleInfo.fill(QString());
        staged.GraphicSettings.fill(QString());
    }
    PuzzleDocument &doc = out.doc;
    doc = std::move(staged);
    // The appearance, the symmetry included, of the file.
    out.look = LoadAppearance(doc, WRini::instance());
    doc.GraphicsChanged = false;
    doc.ClueProtection = false;
    doc.FoundWords = QStringList{QString()};

    // The variant read, with the clue texts kept for the lists.
    if (convertDocument(doc, out.look, variantPositionOfType(type), true).refused) {
        doc.PuzzleType = type; // a magic square that is not square stays as read
        numberDocument(doc, out.look, false, true);
    }
    // The clue texts go into the lists. A single clue counts too: a grid
    // with one word per direction has one-element arrays that hold clues.
    auto hasClues = [](const QStringList &arr) {
        return arr.size() >= 2 || (arr.size() == 1 && !arr.first().trimmed().isEmpty());
    };
    if (hasClues(doc.AcrossClues) || hasClues(doc.DownClues))
        mergeClueTexts(doc);

    if (play) {
        // The player's entries back in the grid, the solution aside, by
        // the rules of entering play mode with a saved play state.
        enterPlayGrids(doc);
        doc.FoundWords = traitsOf(doc.PuzzleType).wordSearch ? doc.DownClues : QStringList{QString()};
        numberDocument(doc, out.look, true);
    } else {
        doc.SolutionGrid = doc.emptyLayer();
        doc.GraphicSettings[gs::PlayFlag] = QStringLiteral("0");
    }
    doc.CurrentFileName = path;
    doc.GraphicsChanged = false;
    doc.Dirty = false;

    result.ok = true;
    result.type = doc.PuzzleType;
    if (read.notice == 1068) {
        result.notice = 1068;
        result.noticeText = MsgWith(1068, path + QStringLiteral("\r\n\r\n"));
    } else if (read.notice != 0) {
        // The file was read, but something in it was damaged: the picture's
        // placement lay outside the grid and was dropped (1020), or the
        // file failed its own checks (1022); or its solution is locked.
        result.notice = read.notice;
        result.noticeText = fileNoticeText(read.notice);
    }
    result.showInformation = keepsInformation && options().InfoOnOpen &&
                             !(doc.PuzzleInfo[0].isEmpty() && doc.PuzzleInfo[1].isEmpty() && doc.PuzzleInfo[2].isEmpty());
    return out;
}

SaveResult savePuzzleDocument(PuzzleDocument &doc, const Appearance &look, const QString &path,
                              const AskYesNo &askYesNo)
{
    const PuzzleFormat *format = formatForSaving(path);
    if (!format->keepsEverything()) {
        const QString ext = QFileInfo(path).suffix().toLower();
        if (doc.PuzzleType == Variant::Cifrato)
            return refusal(1024);
        if (doc.PlayMode)
            return refusal(1077, MsgWith(1077, QStringLiteral(" *.") + ext));
        if (doc.GraphicsChanged) {
            const QString question = MsgWith(1067, path + QStringLiteral("\r\n"));
            if (!askYesNo || !askYesNo(1067, question)) {
                doc.GraphicsChanged = false;
                SaveResult r;
                r.cancelled = true;
                return r;
            }
        }
    } else {
        RefillGraphicSettings(doc, look);
        const Variant t = doc.PuzzleType;
        if (traitsOf(t).shaped)
            ArrReplace(doc.CellGrid, EmptyCell, BlankMark);
        prepareClueArrays(doc, look.kakuroSumMode);
    }

    const WriteOutcome written = format->write(doc, path);
    if (!written.ok()) {
        SaveResult r = refusal(written.message, written.message == -1 ? written.errorText : QString());
        if (written.message == 1026)
            r.messageTitle = 1027;
        return r;
    }
    doc.CurrentFileName = path;
    doc.GraphicsChanged = false;
    doc.Dirty = false;
    SaveResult r;
    r.ok = true;
    return r;
}

QString puzzleFileFilter()
{
    // Every registered extension under "Tutti i supportati", the program's
    // own and the Lumetta and text files as they always were, then one
    // entry for each format that names itself.
    QStringList all;
    QString named;
    for (const PuzzleFormat *f : puzzleFormats()) {
        for (const QString &e : f->extensions())
            all << QStringLiteral("*.") + e;
        if (!f->description().isEmpty()) {
            const QString pattern = QStringLiteral("*.") + f->extensions().join(QStringLiteral(";*."));
            named += QLatin1Char('|') + f->description() + QStringLiteral("  ") + pattern + QLatin1Char('|') + pattern;
        }
    }
    return QStringLiteral("Tutti i supportati|") + all.join(QLatin1Char(';')) +
           QStringLiteral("|Tessaro *.scm|*.scm|Modelli Tessaro *.tcm|*.tcm|"
                          "Cruciverba Lumetta  *.cru|*.cru|Text  *.txt|*.txt") +
           named + QStringLiteral("|*|*");
}

QString defaultPuzzleExtension()
{
    return QStringLiteral("scm");
}

QString proposedSaveName(const QString &currentFileName)
{
    if (currentFileName.size() <= 3)
        return Msg(1011);
    const QString name = QFileInfo(currentFileName).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool isPuzzleFileExtension(const QString &extension)
{
    // ".sud" files are accepted although no format reads them.
    return formatForExtension(extension) != nullptr || sameText(extension, QStringLiteral("sud"));
}

} // namespace tessaro
