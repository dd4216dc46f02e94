#pragma once
// The help pages the windows open, by context number: every button and
// command that opens help names one of these, and each has its page in
// data/help/<number>.html (0 is the contents, index.html).

#include <QList>

namespace tessaro::HelpTopic {

constexpr int Contents = 0;
constexpr int OptionsNote = 251;       // the small help glyph of the options' first page
constexpr int Themes = 2000;           // themes and word games
constexpr int Dictionary = 2500;
constexpr int Association = 3600;      // options, page "Associa"
constexpr int ProgramOptions = 4500;   // options, page "Programma"
constexpr int GridOptions = 4600;      // options, page "Schema"
constexpr int PageSetup = 5000;        // "Imposta stampa"
constexpr int DefinitionsEditor = 5300;
constexpr int DatabaseEditor = 5500;
constexpr int PrintMargins = 7000;     // the margin error of a print run

// Every topic a window can open: the ones above and each variant's own.
QList<int> all();

} // namespace tessaro::HelpTopic
