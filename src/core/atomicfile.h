#pragma once
// AtomicFile: every file the program writes goes through here. The bytes go
// to a temporary file in the target's folder, which replaces the target
// only once everything was written and flushed, so a failed write never
// destroys the previous version. A symbolic link is written through to its
// file, and the file keeps its permissions.
//
// The write can be made to fail on purpose at a chosen stage (WriteFault),
// so that the handling of a failed save can be tested by every user,
// the superuser included, whom file permissions do not stop.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace tessaro {

class AtomicFile
{
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Starts the temporary file; false when the target cannot be written.
    bool open();
    // Appends bytes; false (and the write is abandoned) when they could not
    // all be written.
    bool write(const QByteArray &bytes);
    // Flushes and puts the file in place of the target; false when it
    // failed, and then the target is as it was.
    bool commit();
    // Abandons the write: the temporary file goes, the target stays.
    void cancel();

    // After a failure: true when the file or its folder may not be written
    // (read-only, no permission), as opposed to any other error.
    bool permissionDenied() const { return permissionDenied_; }
    QString errorString() const { return error_; }

    // Writes a whole file at once; on failure *error (when given) receives
    // the reason and *permission whether it was a permission problem.
    static bool writeAll(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                         bool *permission = nullptr);

private:
    bool fail(const QString &why, bool permission = false);
    QSaveFile file_;
    QString path_;
    qint64 written_ = 0;
    bool failed_ = false;
    bool permissionDenied_ = false;
    QString error_;
};

// Makes the writes of this process fail at one stage, for tests. Only one
// fault is armed at a time; it stays armed until the object goes.
class WriteFault
{
public:
    enum Stage {
        Open,       // the target cannot be opened for writing (no permission)
        AfterBytes, // the device fills up after `bytes` bytes of the file
        Flush,      // everything was written but the flush fails
        Rename,     // the temporary file cannot replace the target
    };
    explicit WriteFault(Stage stage, qint64 bytes = 0);
    ~WriteFault();
    WriteFault(const WriteFault &) = delete;
    WriteFault &operator=(const WriteFault &) = delete;
    // How many writes this fault has failed so far.
    int hits() const;
};

} // namespace tessaro
