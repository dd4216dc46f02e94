#pragma once
// Main: the start-up procedure of the program (folders, settings, messages,
// tables, the main window and the dictionary).

#include <QString>

namespace tessaro {

class FrmMain;

struct StartupOptions
{
    QString programFolder;   // the executable's folder
    QString commandLine;     // the whole argument text
    bool showMessages = true; // false in tests: message 1053 goes to the log
};

// Runs the start-up sequence; returns the main window (shown).
FrmMain *Main(const StartupOptions &opts);
// The text of message 1053 as shown (each "%" becomes a line break).
QString missingDictionaryText();

} // namespace tessaro
