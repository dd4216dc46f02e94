/*
 * Reading and writing go through each format's byte methods: read loads the whole file within
 * kMaxPuzzleFileSize and hands the bytes to readBytes, while write asks checkWrite for a refusal
 * number before building and writing the bytes. The registry holds the six formats in a fixed
 * order. Extension lookups ignore case and fall back to the first format, ScmFormat.
 */
#include "puzzleformat.h"
#include "core/messages.h"
#include "core/texttable.h"
#include "cruformat.h"
#include "ipuzformat.h"
#include "jpzformat.h"
#include "puzformat.h"
#include "safefile.h"
#include "scmformat.h"
#include "textformat.h"
#include "core/textutil.h"

#include <QFileInfo>

namespace tessaro {

ReadOutcome PuzzleFormat::read(const QString &path, PuzzleDocument &doc) const
{
    QByteArray data;
    // An unreadable or oversized file fails with no messages, which openPuzzleDocument turns into
    // 1022.
    if (!readWholeFile(path, kMaxPuzzleFileSize, data))
        return ReadOutcome::failure();
    return readBytes(data, doc);
}

WriteOutcome PuzzleFormat::write(const PuzzleDocument &doc, const QString &path) const
{
    // Any nonzero refusal stops before writing, so the existing file stays untouched.
    if (const int refusal = checkWrite(doc))
        return WriteOutcome{refusal, QString()};
    return writeFileSafely(path, writeBytes(doc));
}

const QList<const PuzzleFormat *> &puzzleFormats()
{
    static const ScmFormat scm;
    static const CruFormat cru;
    static const TextFormat txt;
    static const IpuzFormat ipuz;
    static const JpzFormat jpz;
    static const PuzFormat puz;
    // The first entry is the fallback for unknown extensions, and the filter lists formats in this
    // order.
    static const QList<const PuzzleFormat *> formats{&scm, &cru, &txt, &ipuz, &jpz, &puz};
    return formats;
}

const PuzzleFormat *formatForExtension(const QString &extension)
{
    for (const PuzzleFormat *f : puzzleFormats())
        for (const QString &e : f->extensions())
            if (sameText(e, extension))
                return f;
    return nullptr;
}

const PuzzleFormat *formatForOpening(const QString &path)
{
    const QString ext = QFileInfo(path).suffix();
    // Returning null makes openPuzzleDocument fail, although isPuzzleFileExtension accepts ".sud".
    if (sameText(ext, QStringLiteral("sud")))
        return nullptr;
    const PuzzleFormat *f = formatForExtension(ext);
    return f ? f : puzzleFormats().first();
}

const PuzzleFormat *formatForSaving(const QString &path)
{
    const PuzzleFormat *f = formatForExtension(QFileInfo(path).suffix());
    return f ? f : puzzleFormats().first();
}

QString fileNoticeText(int notice)
{
    if (notice != kNoticeLockedSolution)
        return Msg(notice);
    return programText(QStringLiteral("Files"), QStringLiteral("Text(0)"),
                       "La soluzione di questo file è bloccata (cifrata): si aprono lo schema, i numeri e le "
                       "definizioni, con le caselle vuote.");
}

} // namespace tessaro
