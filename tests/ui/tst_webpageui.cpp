// "Esporta pagina web..." in the File menu of the real window: the page
// written where the save dialog says, a variant the page does not play
// refused with a message and no file.

#include "testmain.h"
#include "uitest.h"
#include "../print/printfixtures.h"
#include "files/htmlpage.h"
#include "files/puzzlefiles.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace tessaro;

namespace {
// Builds a puzzle from the recipe, adds clues and saves it under name in the program folder, then
// returns the path for startMain to open; the callback returns true for any arguments.
QString savedPuzzle(const test::ProgramFolder &folder, const test::PuzzleRecipe &recipe, const QString &name)
{
    auto e = test::makePuzzle(recipe);
    test::writeClues(*e);
    const QString path = folder.file(name);
    savePuzzleDocument(e->doc(), e->appearance(), path, [](int, const QString &) { return true; });
    return path;
}
} // namespace

class TestWebPageUi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportFromFileMenu()
    {
        test::ProgramFolder folder;
        // The window starts on the saved file, so the page name it suggests is derived from
        // classico.scm.
        std::unique_ptr<FrmMain> w(test::startMain(savedPuzzle(folder, test::classico(), QStringLiteral("classico.scm"))));
        QAction *item = w->action(Cmd::ExportWebPage);
        QVERIFY(item);
        // The '&' mnemonic markers are removed before the caption is compared.
        QCOMPARE(item->text().remove(QLatin1Char('&')), QStringLiteral("Esporta pagina web..."));
        QVERIFY(w->menu(Cmd::MenuFile)->actions().contains(item));
        test::ScriptedDialogs *dialogs = test::scriptDialogs(w.get());
        // Cancelled in the save dialog: nothing written.
        item->trigger();
        // The first trigger runs with no save path set. The name offered is the puzzle's own name,
        // in the same folder, with .html in place of .scm.
        QCOMPARE(dialogs->suggestedNames.value(0), folder.file(QStringLiteral("classico.html")));
        // This path has no extension, and the check on pagina.html below shows that .html is
        // appended to it.
        dialogs->savePath = folder.file(QStringLiteral("pagina"));
        item->trigger();
        const QString page = folder.file(QStringLiteral("pagina.html"));
        QVERIFY(QFile::exists(page));
        QFile f(page);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray html = f.readAll();
        QVERIFY(html.contains("<title>Cruciverba n. 1</title>"));
        QVERIFY(html.contains("\"kind\":\"crossword\""));
        // No report was recorded, so the export showed no message.
        QVERIFY(dialogs->reports.isEmpty());
        QVERIFY(w->statusMessage().contains(QLatin1String("pagina.html")));
        QVERIFY(!w->editor()->dirty()); // the puzzle is not touched
        QVERIFY(w->close());
    }

    // In play mode the page is made from the design, not from the solver's
    // grid: its answers are the designed letters.
    void exportInPlayMode()
    {
        test::ProgramFolder folder;
        std::unique_ptr<FrmMain> w(test::startMain(savedPuzzle(folder, test::classico(), QStringLiteral("classico.scm"))));
        const QStringList design = test::classico().rows;
        // Play mode is switched on after loading, and PlayMode reads 1 once it is on.
        w->action(Cmd::PlayMode)->trigger();
        QCOMPARE(w->editor()->doc().PlayMode, 1);
        test::ScriptedDialogs *dialogs = test::scriptDialogs(w.get());
        dialogs->savePath = folder.file(QStringLiteral("gioco.html"));
        w->action(Cmd::ExportWebPage)->trigger();
        QFile f(dialogs->savePath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray html = f.readAll();
        // Adding 11 skips the key text "answers":" including the opening quote of its value. The
        // Base64 value runs up to the next quote.
        const qsizetype at = html.indexOf("\"answers\":\"") + 11;
        QByteArray bytes = QByteArray::fromBase64(html.mid(at, html.indexOf('"', at) - at));
        // Each byte was XORed with a key computed from its own index, so XORing again with the
        // same key gives back the JSON text.
        for (qsizetype i = 0; i < bytes.size(); ++i) // the page's own encoding, undone
            bytes[i] = char(quint8(bytes[i]) ^ quint8((i * 31 + 101) & 0xFF));
        // The first element of the decoded array is the list of answer strings. Joined together,
        // they must equal the designed rows joined together.
        const QJsonArray answers = QJsonDocument::fromJson(bytes).array().first().toArray();
        QString letters;
        for (const QJsonValue &v : answers)
            letters += v.toString();
        QCOMPARE(letters, design.join(QString()));
        QVERIFY(w->close());
    }

    void otherVariantsRefused()
    {
        test::ProgramFolder folder;
        test::PuzzleRecipe kakuro;
        kakuro.type = Variant::Kakuro;
        // A 4 by 4 Kakuro, with '#' cells framing four digits, is enough for the export to see its
        // variant and refuse it.
        kakuro.rows = QStringList{"####", "#12#", "#34#", "####"};
        std::unique_ptr<FrmMain> w(test::startMain(savedPuzzle(folder, kakuro, QStringLiteral("kakuro.scm"))));
        test::ScriptedDialogs *dialogs = test::scriptDialogs(w.get());
        dialogs->savePath = folder.file(QStringLiteral("kakuro.html"));
        w->action(Cmd::ExportWebPage)->trigger();
        QCOMPARE(dialogs->reports.size(), 1);
        QVERIFY(dialogs->reports.first().contains(QLatin1String("Kakuro")));
        QVERIFY(dialogs->suggestedNames.isEmpty()); // refused before the dialog
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("kakuro.html"))));
        QVERIFY(w->close());
    }
};

TESSARO_TEST_MAIN(TestWebPageUi)
#include "tst_webpageui.moc"
