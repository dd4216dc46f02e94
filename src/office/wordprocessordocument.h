#pragma once
// The document for the word processor ("edit in the word processor"): an
// OpenDocument text holding the grid as a picture and, when the page prints
// them, the clues (numbers in bold, across then down, one per line or
// running on as the page lays them out) or the word list, in the clue font
// and colour. The setter finishes the page in LibreOffice Writer or any
// other word processor.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace tessaro {

struct PrintSource;
struct PrintSetup;

// The document in memory; the caller owns it.
QTextDocument *wordProcessorDocument(const PrintSource &src, const PrintSetup &setup);
// The document as OpenDocument text bytes.
QByteArray wordProcessorOdt(const PrintSource &src, const PrintSetup &setup);

// Where the document goes: beside the puzzle ("name.odt"), or in a folder
// of the program under the temporary folder for a puzzle never saved or
// whose folder cannot be written. A name already taken is never replaced:
// "name (2).odt", "name (3).odt"...
QString wordProcessorPath(const QString &puzzlePath);

struct WordProcessorResult
{
    bool ok = false;
    QString path;
    QString error;
};
// Writes the document to a free path next to the puzzle.
WordProcessorResult writeWordProcessorDocument(const PrintSource &src, const PrintSetup &setup,
                                               const QString &puzzlePath);

} // namespace tessaro
