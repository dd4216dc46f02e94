#pragma once
// Spelling, synonyms and the word-processor document: the word functions
// (synonyms, antonyms, spelling suggestions) of the "Funzioni" menu, of the
// pop-ups of the search box, the word list, the small word window and the
// definitions editor's clue box; "Controllo ortografia" (F9) over the clues
// with its correction window; "Modifica schema con MSWrd...", which writes
// the page as an OpenDocument text and opens it in the word processor.

#include "maincontroller.h"

#include <QPointer>
#include <QSet>

class QMenu;
class QPoint;

namespace tessaro {

class FrmDefin;
class FrmW;

class SpellingController : public MainController
{
    Q_OBJECT
public:
    explicit SpellingController(FrmMain &main);

    // "Controllo ortografia" (F9) over the clues; "Modifica schema con MSWrd...".
    void CheckClueSpelling();
    void EditGridInWordProcessor();
    // Synonyms (0), antonyms (1) or spelling suggestions (2) of a word,
    // listed in the small word window or in the main word list.
    void wordFunction(int kind, const QString &word, bool resultsWindow, const QPoint &at = QPoint());
    // The word functions of a word as menu items, and when they apply.
    void addWordFunctionItems(QMenu &m, const QString &word, bool resultsWindow);
    bool wordFunctionAllowed(int kind, const QString &text) const;
    // The small word window of the results, when it is open.
    FrmW *wordResults() const;
    void closeWordResults();
    // The definitions editor's word functions come from here.
    void prepareDefinitionsEditor(FrmDefin *defin);

private:
    class Functions;
    void refreshSpellingCommands();
    QString wordFunctionTip(int kind) const;
    void putResultWord(const QString &chosen);

    Functions *functions_ = nullptr;
    QPointer<FrmW> results_;
    QSet<QString> ignored_; // the words "Ignora tutto" set aside
    bool personalReported_ = false;
};

} // namespace tessaro
