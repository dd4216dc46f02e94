#pragma once
// Every QtTest class of the test program registers itself here instead of
// having a main of its own; the one test program runs the class named by
// its first argument, in a process of its own as before (CTest starts one
// process per class), so a crash or leak still names its class.

#include <QTest>

namespace tessaro::test {

enum class AppKind { Core, Widgets };

struct TestRegistration
{
    TestRegistration(const char *name, AppKind kind, void (*initMain)(), int (*run)(int, char **));
};

} // namespace tessaro::test

// As QTEST_MAIN: a QApplication (the program links the widgets).
#define TESSARO_TEST_MAIN(TestObject) TESSARO_TEST_REGISTER(TestObject, Widgets)
// As QTEST_GUILESS_MAIN: a QCoreApplication.
#define TESSARO_TEST_GUILESS_MAIN(TestObject) TESSARO_TEST_REGISTER(TestObject, Core)

#define TESSARO_TEST_REGISTER(TestObject, Kind)                                                                \
    static const ::tessaro::test::TestRegistration tessaroTestRegistration_##TestObject(                      \
        #TestObject, ::tessaro::test::AppKind::Kind,                                                          \
        [] { QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); },                             \
        [](int argc, char **argv) {                                                                           \
            TestObject tc;                                                                                    \
            QTEST_SET_MAIN_SOURCE_PATH                                                                        \
            return QTest::qExec(&tc, argc, argv);                                                             \
        });
