// Message table, ReplaceText and language files.
#include "testmain.h"
#include "testutil.h"
#include "core/messages.h"

#include <QtTest>

using namespace tessaro;

// Checks the built-in Italian texts, the ReplaceText helper and a language file laid over the
// built-in table. The message table is a single shared instance, so each test that reads it first
// sets up its own test::ProgramFolder.
class TestMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void builtinTable();
    void replaceText_data();
    void replaceText();
    void languageFileOverridesAndFallsBack();
};

void TestMessages::builtinTable()
{
    test::ProgramFolder folder;
    MessageTable &t = MessageTable::instance();
    // Count 117 with numbers starting at 1000 means 1000 to 1116, which is why Msg(1116) still has
    // text and Msg(1117) below comes back empty.
    QCOMPARE(t.count(), 117);
    QCOMPARE(Msg(1011), QStringLiteral("Nuovo schema"));
    // The trailing space is part of the expected text, so built-in messages are not trimmed.
    QCOMPARE(Msg(1039), QStringLiteral("Opzioni "));
    QCOMPARE(Msg(1116), QStringLiteral("Senza nome"));
    QCOMPARE(Msg(1117), QString());
    // fromUtf8 is needed here because the expected text holds an accented letter.
    QCOMPARE(Msg(1024), QString::fromUtf8("Lo schema non é compatibile con questo tipo di file!"));
    // The letter pool of the about box: 123 capitals weighted by frequency.
    const QString pool = MessageTable::builtin(1000);
    QCOMPARE(pool.size(), 123);
    QCOMPARE(pool.count(QLatin1Char('A')), 13);
    QCOMPARE(pool.count(QLatin1Char('Q')), 1);
}

void TestMessages::replaceText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("expected");
    // A max of 0 means no limit, so both markers are replaced.
    QTest::newRow("all") << "a % b % c" << "%" << "X" << 0 << "a X b X c";
    QTest::newRow("first only") << "a % b % c" << "%" << "X" << 1 << "a X b % c";
    // The replacement contains the marker itself, so the expected "%% and %%" only holds if the
    // search resumes after each inserted text; otherwise it would keep finding its own output.
    QTest::newRow("inserted text not searched again") << "% and %" << "%" << "%%" << 0 << "%% and %%";
    // The marker "a" matches the capital "A" in the text.
    QTest::newRow("case-insensitive marker") << "xAy" << "a" << "-" << 0 << "x-y";
    QTest::newRow("no marker") << "abc" << "%" << "X" << 0 << "abc";
}

void TestMessages::replaceText()
{
    QFETCH(QString, text);
    QFETCH(QString, marker);
    QFETCH(QString, with);
    QFETCH(int, max);
    // QTEST compares the result with the row's "expected" column.
    QTEST(ReplaceText(text, marker, with, max), "expected");
}

void TestMessages::languageFileOverridesAndFallsBack()
{
    test::ProgramFolder folder;
    // The ini file names the language, and the language file below is looked up as Lang/<name>.lng
    // under the program folder.
    folder.writeIni("[LANGUAGE]\nCurrentLanguage=Prova\n");
    // 0012 replaced, 0013 empty (keeps the built-in), 0117 adds an entry.
    folder.writeFile(QStringLiteral("Lang/Prova.lng"),
                     "[Strings]\n0012=Save the changes?\n0013=\n0117=Extra\n0119=Beyond the gap\n");
    MessageTable &t = MessageTable::instance();
    // The current language is cleared before load, so load has to take "Prova" from the ini file,
    // as checked just after.
    t.setCurrentLanguage(QString());
    t.load();
    QCOMPARE(t.currentLanguage(), QStringLiteral("Prova"));
    // Key 0012 in the file overrides message 1012, so a language key is the message number without
    // its leading 1.
    QCOMPARE(Msg(1012), QStringLiteral("Save the changes?"));
    // An empty value in the language file leaves message 1013 at its built-in text.
    QCOMPARE(Msg(1013), QStringLiteral("Backup eseguito in:"));
    // Messages the file does not mention keep their built-in text.
    QCOMPARE(Msg(1011), QStringLiteral("Nuovo schema"));
    // 0117 fills message 1117, which is empty in the built-in table, giving 118 entries. 0118 is
    // missing, so 0119 is never counted.
    QCOMPARE(t.count(), 118); // stops at the first number without text
    // LookupLanguageString takes the four-digit key as it is written in the file.
    QCOMPARE(t.LookupLanguageString(QStringLiteral("0012")), QStringLiteral("Save the changes?"));

    // A missing language file: every text built in.
    t.setCurrentLanguage(QStringLiteral("Klingon"));
    // Loading a language with no file must clear the earlier overrides and not keep them from the
    // previous load.
    t.load();
    // The count drops back to 117 because the extra 0117 entry from the previous load is gone too.
    QCOMPARE(t.count(), 117);
    QCOMPARE(Msg(1012), QStringLiteral("Salvo le modifiche dello schema?"));
}

TESSARO_TEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
