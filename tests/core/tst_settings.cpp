// Settings store: defaults, clamps, case-insensitive lookup, bad files.
#include "testmain.h"
#include "testutil.h"
#include "core/appearance.h"
#include "core/options.h"
#include "core/wrini.h"

#include <QtTest>

using namespace tessaro;

// Tests reading and writing the ini file through WRini and ProgramOptions. This covers defaults,
// range limits, case-insensitive names, damaged files and font strings. Each test writes its own
// settings into a fresh test::ProgramFolder before reading.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsWithoutFile();
    void caseInsensitiveSectionsAndKeys();
    void clamps_data();
    void clamps();
    void garbageAndOverlongValues();
    void writeReadBackAndDelete();
    void failedWriteReportsFalse();
    void fontItems();
};

void TestSettings::defaultsWithoutFile()
{
    test::ProgramFolder folder;
    ProgramOptions o;
    // With no ini file, every value read is the built-in default checked below.
    o.read(WRini::instance(), appPaths());
    QCOMPARE(o.Dictionary, appPaths().DictionaryFolder + QStringLiteral("dizionario.txt"));
    // DisplayName falls back to the dictionary path when nothing else is set.
    QCOMPARE(o.DisplayName, o.Dictionary);
    QCOMPARE(o.MaxItem, 32767);
    QCOMPARE(o.nUndoRedo, 100);
    QCOMPARE(o.MaxIter, 100);
    QCOMPARE(o.NoDefin, QStringLiteral("NO DEFINIZIONE"));
    QCOMPARE(o.SepDef, QString::fromUtf8("÷"));
    QCOMPARE(o.BlocChar, QStringLiteral("."));
    QVERIFY(o.PathPredef && o.Autoreverse && o.ScrollList && o.Pattern && o.Shadow);
    QVERIFY(!o.LastSession && !o.InfoOnOpen && !o.ShowDefOnTip);
    QCOMPARE(o.OrizSquares, 10);
    QCOMPARE(o.VertSquares, 10);
    QCOMPARE(o.MaxMenu, 10);
    QCOMPARE(o.shadowIntensity, 50);
    // rate is looked up by variant, and the two variants have different defaults, 1.3 and 1.5.
    QCOMPARE(o.rate(Variant::Biletterale), 1.3);
    QCOMPARE(o.rate(Variant::Sillabico), 1.5);
    // Reading alone never creates the ini file.
    QVERIFY(!QFile::exists(folder.ini())); // reading never creates the file
}

void TestSettings::caseInsensitiveSectionsAndKeys()
{
    test::ProgramFolder folder;
    folder.writeIni("[Option]\nprintcolor=1\nMAXITEM=500\n[position]\nMain=1|2|3|4|5\n");
    WRini &ini = WRini::instance();
    ini.setSezione(QStringLiteral("OPTION"));
    // Section "Option" and key "printcolor" are found under other capitalisations, and the file's
    // "1" wins over the default "2".
    QCOMPARE(ini.Leggi(QStringLiteral("PrintColor"), QStringLiteral("2")), QStringLiteral("1"));
    QCOMPARE(ini.read(QStringLiteral("POSITION"), QStringLiteral("main")), QStringLiteral("1|2|3|4|5"));
    // Writing through another spelling updates the same entry.
    QVERIFY(ini.write(QStringLiteral("OPTION"), QStringLiteral("MaxItem"), QStringLiteral("600")));
    const QByteArray text = folder.readIni();
    QVERIFY(text.contains("MAXITEM=600"));
    QVERIFY(!text.contains("MaxItem="));
    // An empty section name means "Option".
    ini.setSezione(QString());
    // An empty section name falls back to the "Option" section, where the value 600 written above
    // is found.
    QCOMPARE(ini.Leggi(QStringLiteral("maxitem")), QStringLiteral("600"));
}

void TestSettings::clamps_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("maxIter");
    QTest::addColumn<int>("shadow");
    // 3 is below the range and 100 above it, so both fall back to the default 10. The next row
    // shows 4 and 99 being kept, which puts both limits in view.
    QTest::newRow("3 and 100 give 10") << QByteArray("[PREDEF]\nOrizSquares=3\nVertSquares=100\n") << 10 << 10 << 100 << 50;
    QTest::newRow("4 and 99 stay") << QByteArray("[PREDEF]\nOrizSquares=4\nVertSquares=99\n") << 4 << 99 << 100 << 50;
    // A MaxIter of 0 reads as 10, not as the default 100.
    QTest::newRow("MaxIter 0 reads 10") << QByteArray("[OPTION]\nMaxIter=0\n") << 10 << 10 << 10 << 50;
    // SetShadow holds three |-separated fields, and the first one, the intensity, is capped at 90
    // when 100 is given.
    QTest::newRow("shadow 100 reads 90") << QByteArray("[OPTION]\nSetShadow=100|3|0\n") << 10 << 10 << 100 << 90;
}

void TestSettings::clamps()
{
    QFETCH(QByteArray, ini);
    test::ProgramFolder folder;
    // Only the sections in the row's ini text are present, so every other value keeps its default.
    folder.writeIni(ini);
    ProgramOptions o;
    o.read(WRini::instance(), appPaths());
    QTEST(o.OrizSquares, "cols");
    QTEST(o.VertSquares, "rows");
    QTEST(o.MaxIter, "maxIter");
    QTEST(o.shadowIntensity, "shadow");
}

void TestSettings::garbageAndOverlongValues()
{
    test::ProgramFolder folder;
    // Each value is bad in its own way. "lots" is not a number, -4 is negative, PrintColor holds
    // raw non-text bytes, and BlocChar has two characters. LastOpen gets 5000 characters appended
    // next.
    QByteArray text("[OPTION]\nMaxItem=lots\nnUndoRedo=-4\nPrintColor=\xff\xfe\nBlocChar=##\nLastOpen=");
    text += QByteArray(5000, 'x');
    // 1e400 does not fit an int, VertSquares is empty, and MaxMenu 25 is outside its range. The
    // line without "=" and the control bytes must not stop the parser from reading the lines
    // around them.
    text += "\n[PREDEF]\nOrizSquares=1e400\nVertSquares=\n[MRU]\nMaxMenu=25\nrandom garbage line\n\x01\x02\n";
    folder.writeIni(text);
    ProgramOptions o;
    o.read(WRini::instance(), appPaths());
    QCOMPARE(o.MaxItem, 32767);
    QCOMPARE(o.nUndoRedo, 100);
    // The unreadable PrintColor bytes leave the default 2.
    QCOMPARE(o.PrintColor, 2);
    // Only the first character of "##" is kept.
    QCOMPARE(o.BlocChar, QStringLiteral("#"));
    // The 5000-character value comes back cut to 254 characters rather than being refused.
    QCOMPARE(o.LastOpen.size(), 254); // a value read is at most 254 characters
    QCOMPARE(o.OrizSquares, 10);
    QCOMPARE(o.VertSquares, 10);
    QCOMPARE(o.MaxMenu, 10);

    // A settings file that is not text at all gives the defaults.
    QByteArray binary(4096, '\0');
    // The byte pattern i * 7 wraps modulo 256, so the file mixes zero bytes, control bytes and
    // high bytes with no line structure.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 7);
    folder.writeIni(binary);
    ProgramOptions d;
    d.read(WRini::instance(), appPaths());
    QCOMPARE(d.MaxItem, 32767);
    QCOMPARE(d.OrizSquares, 10);
}

void TestSettings::writeReadBackAndDelete()
{
    test::ProgramFolder folder;
    ProgramOptions o;
    o.read(WRini::instance(), appPaths());
    o.MaxItem = 1234;
    o.Autoreverse = false;
    // The à in the file name checks that non-ASCII text survives a write and a read back.
    o.LastOpen = folder.file(QStringLiteral("à prova.scm"));
    // The 1 passed here shows up in the file as GameMode=1. With false, no Transparent key is
    // written at all.
    o.writeAtExit(WRini::instance(), 1, false);
    ProgramOptions back;
    back.read(WRini::instance(), appPaths());
    QCOMPARE(back.MaxItem, 1234);
    QCOMPARE(back.Autoreverse, false);
    QCOMPARE(back.LastOpen, o.LastOpen);
    // Booleans are stored as 0 and 1.
    QVERIFY(folder.readIni().contains("Autoreverse=0"));
    QVERIFY(folder.readIni().contains("GameMode=1"));
    QVERIFY(!folder.readIni().contains("Transparent")); // only when offered
    WRini &ini = WRini::instance();
    ini.setSezione(QStringLiteral("OPTION"));
    // Writing an empty value deletes the key, so the read below returns the caller's default
    // "none".
    QVERIFY(ini.Scrivi(QStringLiteral("MaxItem"), QString()));
    QCOMPARE(ini.Leggi(QStringLiteral("MaxItem"), QStringLiteral("none")), QStringLiteral("none"));
}

void TestSettings::failedWriteReportsFalse()
{
    test::ProgramFolder folder;
    // This WRini points at a file whose folder does not exist, instead of using the shared
    // instance.
    WRini ini(folder.file(QStringLiteral("missing/folder/Tessaro.ini")));
    // A write that cannot create the file returns false rather than creating the missing folders.
    QVERIFY(!ini.write(QStringLiteral("OPTION"), QStringLiteral("A"), QStringLiteral("1")));
    // Reading the missing file gives the caller's default.
    QCOMPARE(ini.read(QStringLiteral("OPTION"), QStringLiteral("B"), QStringLiteral("d")), QStringLiteral("d"));
}

void TestSettings::fontItems()
{
    // "PrintFont" with bold 1, italic 0 and colour 255: bold, upright, red.
    const FontSetting f = FontSetting::parse(QStringLiteral("Times New Roman|9,5|1|0|255"), FontSetting{});
    QCOMPARE(f.name, QStringLiteral("Times New Roman"));
    QCOMPARE(f.size, 9.5);
    QVERIFY(f.bold);
    QVERIFY(!f.italic);
    // The colour integer 255 becomes pure red through colorFromRgbInt.
    QCOMPARE(colorFromRgbInt(f.color), QColor(Qt::red));
    // toText writes a form that parse reads back to the same colour.
    QCOMPARE(FontSetting::parse(f.toText(), FontSetting{}).color, f.color);
}

TESSARO_TEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
