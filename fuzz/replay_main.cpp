// Replays files through the fuzz targets' entry functions without libFuzzer:
// `tessaro_fuzz_replay TARGET FOLDER...` feeds every regular file of the
// folders given (a corpus, the past findings) to the target in turn. A
// finding that comes back aborts, as under the fuzzer. The build compiles
// each fuzz_<target>.cpp with its entry functions renamed and lists them in
// fuzz_targets.inc.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
struct FuzzTarget
{
    const char *name;
    int (*initialize)(int *, char ***);
    int (*testOneInput)(const uint8_t *, size_t);
};
} // namespace

#include "fuzz_targets.inc"

int main(int argc, char **argv)
{
    const FuzzTarget *target = nullptr;
    for (const FuzzTarget &t : kFuzzTargets)
        if (argc > 1 && std::strcmp(argv[1], t.name) == 0)
            target = &t;
    if (!target) {
        std::fprintf(stderr, "usage: %s TARGET FOLDER...; targets:", argv[0]);
        for (const FuzzTarget &t : kFuzzTargets)
            std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    argv[1] = argv[0];
    ++argv;
    --argc;
    target->initialize(&argc, &argv);
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        QStringList files;
        if (QFileInfo(arg).isDir()) {
            const QDir dir(arg);
            for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
                files << dir.filePath(name);
        } else if (QFileInfo(arg).isFile()) {
            files << arg;
        }
        for (const QString &path : files) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray data = f.readAll();
            target->testOneInput(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return 0;
}
