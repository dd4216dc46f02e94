/*
 * Writes a file through a QSaveFile and turns every failure into one recorded reason plus a
 * permission flag. The calls must come in the order open, write (any number of times), commit;
 * after any failure, failed_ makes the later calls return false without touching the file. A
 * process-wide fault record, armed by a WriteFault object, is checked before each real step so
 * that a chosen stage can be made to fail.
 */
#include "atomicfile.h"

#include <QFileInfo>

namespace tessaro {

namespace {

struct ArmedFault
{
    bool armed = false;
    WriteFault::Stage stage = WriteFault::Open;
    qint64 bytes = 0;
    int hits = 0;
};

// Created on first use and shared by every AtomicFile in the process; WriteFault sets and clears
// it, and the write steps read it.
ArmedFault &armed()
{
    static ArmedFault f;
    return f;
}

// Reports a fault and counts a hit only when one is armed at exactly this stage; AfterBytes also
// depends on the byte count, so write() checks it itself.
bool faultAt(WriteFault::Stage stage)
{
    ArmedFault &f = armed();
    if (!f.armed || f.stage != stage)
        return false;
    ++f.hits;
    return true;
}

// Why the target cannot be opened: a read-only file or folder is a
// permission problem, anything else is the system's own error.
bool lacksPermission(const QString &path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    return (target.exists() && !target.isWritable()) || (folder.exists() && !folder.isWritable());
}

} // namespace

AtomicFile::AtomicFile(const QString &path)
    : file_(path)
    , path_(path)
{
}

// If the object goes away before commit, the temporary file is dropped and the target keeps its
// old content.
AtomicFile::~AtomicFile()
{
    if (file_.isOpen())
        file_.cancelWriting();
}

// Records the reason, abandons the temporary file and returns false, so callers can return its
// result directly.
bool AtomicFile::fail(const QString &why, bool permission)
{
    failed_ = true;
    permissionDenied_ = permission;
    error_ = why;
    if (file_.isOpen())
        file_.cancelWriting();
    return false;
}

bool AtomicFile::open()
{
    // Each open starts a fresh attempt, so a failure in an earlier attempt does not block this
    // one.
    failed_ = false;
    written_ = 0;
    if (faultAt(WriteFault::Open))
        return fail(QStringLiteral("Permission denied"), true);
    // A failure counts as a permission problem only when the target or its folder exists and is
    // read-only; a missing folder counts as another error.
    if (!file_.open(QIODevice::WriteOnly))
        return fail(file_.errorString(), lacksPermission(path_));
    return true;
}

bool AtomicFile::write(const QByteArray &bytes)
{
    if (failed_ || !file_.isOpen())
        return false;
    ArmedFault &f = armed();
    // Example: with the fault armed at 100 bytes and 80 already written, a 50-byte block writes
    // the 20 that fit and then fails, as a full device would.
    if (f.armed && f.stage == WriteFault::AfterBytes && written_ + bytes.size() > f.bytes) {
        ++f.hits;
        const qint64 room = std::max<qint64>(0, f.bytes - written_);
        file_.write(bytes.constData(), room);
        return fail(QStringLiteral("No space left on device"));
    }
    if (file_.write(bytes) != bytes.size())
        return fail(file_.errorString());
    written_ += bytes.size();
    return true;
}

bool AtomicFile::commit()
{
    if (failed_ || !file_.isOpen())
        return false;
    if (faultAt(WriteFault::Flush))
        return fail(QStringLiteral("Input/output error"));
    if (!file_.flush())
        return fail(file_.errorString());
    if (faultAt(WriteFault::Rename))
        return fail(QStringLiteral("The file could not be replaced"));
    // Commit closes the file whether or not it succeeds, so only the reason is recorded here.
    if (!file_.commit()) {
        failed_ = true;
        error_ = file_.errorString();
        return false;
    }
    return true;
}

void AtomicFile::cancel()
{
    if (file_.isOpen())
        file_.cancelWriting();
}

bool AtomicFile::writeAll(const QString &path, const QByteArray &bytes, QString *error, bool *permission)
{
    AtomicFile f(path);
    // The steps short-circuit: the first one that fails skips the rest, and errorString holds that
    // step's reason.
    const bool ok = f.open() && f.write(bytes) && f.commit();
    if (!ok) {
        if (error)
            *error = f.errorString();
        if (permission)
            *permission = f.permissionDenied();
    }
    return ok;
}

WriteFault::WriteFault(Stage stage, qint64 bytes)
{
    // Arming replaces any fault armed before and resets the hit count to 0.
    armed() = ArmedFault{true, stage, bytes, 0};
}

WriteFault::~WriteFault()
{
    armed() = ArmedFault{};
}

int WriteFault::hits() const
{
    return armed().hits;
}

} // namespace tessaro
