#pragma once
// One reader/writer pair per puzzle file format behind one small interface,
// and the one place where the pairs are registered. Open and save find the
// pair by the file's extension; a new format is one more pair added to
// puzzleFormats(), and the file dialogs, drag and drop, the command line
// and tessaro-cli take it from there.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaro {

struct PuzzleDocument;

// What a reader reports. On failure messages holds the message numbers to
// show, in order (always ending with 1022, "Tipo di file non riconosciuto
// oppure corrotto."). On success notice may name an information message.
// A notice of a file read as far as it could be: an Across Lite file whose
// solution is locked (scrambled) gives its shape and clues with empty cells.
// Information, not damage; its text is fileNoticeText().
constexpr int kNoticeLockedSolution = 2001;
QString fileNoticeText(int notice);

struct ReadOutcome
{
    bool ok = false;
    QList<int> messages;
    int notice = 0;

    static ReadOutcome success(int notice = 0) { return ReadOutcome{true, {}, notice}; }
    static ReadOutcome failure(QList<int> messages = {1022}) { return ReadOutcome{false, std::move(messages), 0}; }
};

// What a write reports: message 0 on success; else the message number, or
// -1 with errorText for an error of the file system.
struct WriteOutcome
{
    int message = 0;
    QString errorText;
    bool ok() const { return message == 0; }
};

class PuzzleFormat
{
public:
    virtual ~PuzzleFormat() = default;

    // Extensions in lower case, without the dot; the first is the main one.
    virtual QStringList extensions() const = 0;
    // True for the program's own format, which keeps the whole document
    // (appearance, information, picture); false for the exchange formats.
    virtual bool keepsEverything() const = 0;
    // True when the format also carries author, title and notes.
    virtual bool keepsInformation() const { return keepsEverything(); }
    // The name of the format in the file dialogs' filter, for the formats
    // that the fixed part of the filter does not list; empty otherwise.
    virtual QString description() const { return QString(); }

    // Reads the bytes of a file into doc, a fresh document that the caller
    // takes over only on success. Never trusts the data.
    virtual ReadOutcome readBytes(const QByteArray &data, PuzzleDocument &doc) const = 0;
    // Message number that forbids writing doc in this format, or 0.
    virtual int checkWrite(const PuzzleDocument &doc) const = 0;
    // The file's bytes for doc (checkWrite passed).
    virtual QByteArray writeBytes(const PuzzleDocument &doc) const = 0;

    // Reads the file at path into doc (see readBytes).
    ReadOutcome read(const QString &path, PuzzleDocument &doc) const;
    // Checks and writes doc to path through a temporary file in the same
    // folder, so a failed write leaves any old file as it was.
    WriteOutcome write(const PuzzleDocument &doc, const QString &path) const;
};

// Every registered format, the program's own first.
const QList<const PuzzleFormat *> &puzzleFormats();
// The format of an extension (case ignored), or nullptr.
const PuzzleFormat *formatForExtension(const QString &extension);
// The format that opens path: by extension, the program's own format for
// any extension that no format claims; nullptr for the extensions that are
// accepted by the file dialogs but have no reader (".sud").
const PuzzleFormat *formatForOpening(const QString &path);
// The format that saves path: by extension, the program's own otherwise.
const PuzzleFormat *formatForSaving(const QString &path);

// Largest file a reader accepts: the grid and clues take a few kilobytes,
// the rest is room for the picture.
constexpr qint64 kMaxPuzzleFileSize = 64 * 1024 * 1024;

} // namespace tessaro
