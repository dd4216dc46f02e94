// The main of the test program: `tessaro_tests TestClass [QtTest options]`
// runs one registered class; `tessaro_tests --list` names them all.

#include "testmain.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace tessaro::test {
namespace {

struct Entry
{
    AppKind kind;
    void (*initMain)();
    int (*run)(int, char **);
};

std::map<std::string, Entry> &registry()
{
    static std::map<std::string, Entry> r;
    return r;
}

} // namespace

TestRegistration::TestRegistration(const char *name, AppKind kind, void (*initMain)(), int (*run)(int, char **))
{
    registry()[name] = Entry{kind, initMain, run};
}

} // namespace tessaro::test

int main(int argc, char **argv)
{
    using namespace tessaro::test;
    if (argc < 2 || std::strcmp(argv[1], "--list") == 0) {
        for (const auto &e : registry())
            std::printf("%s\n", e.first.c_str());
        return argc < 2 ? 2 : 0;
    }
    const auto it = registry().find(argv[1]);
    if (it == registry().end()) {
        std::fprintf(stderr, "no test class %s (--list names them)\n", argv[1]);
        return 2;
    }
    // The class name is not an option of QtTest's.
    argv[1] = argv[0];
    ++argv;
    --argc;
    const Entry &e = it->second;
    e.initMain();
    if (e.kind == AppKind::Core) {
        QCoreApplication app(argc, argv);
        return e.run(argc, argv);
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return e.run(argc, argv);
}
