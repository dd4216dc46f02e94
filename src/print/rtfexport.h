#pragma once
// The clue lists and the word list for other programs: the plain texts put
// on the clipboard, and the RTF document (RTF_Format) a word processor
// pastes with the clue font, colour, size and layout of the printout.

#include "core/variant.h"
#include "core/appearance.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessaro {

struct PuzzleDocument;

struct RtfSource
{
    QStringList acrossEntries; // "12. clue", as the lists show them
    QStringList downEntries;
    Variant puzzleType = Variant::Classico;
    FontSetting clueFont;      // name, size, bold, italic
    qint64 clueColor = 0;
    bool justify = true;
    int twoColumns = 0;        // 1: one clue per line with a hanging indent
    QString noDefin;
};

// The RTF source of the open puzzle: its clue entries, its clue font,
// colour and justification, the clue layout and the "NoDefin" text.
RtfSource rtfSourceOf(const PuzzleDocument &doc, const Appearance &look, int twoColumns, const QString &noDefin);

// The accented letters à á À Á è é È É ì í Ì Í ò ó Ò Ó ù ú Ù Ú ÷ as RTF
// escapes ("\'e0" ...); every other character unchanged.
QString FixFormat(const QString &text);

// The RTF document: with an empty text the clue lists, else text line by line.
QString RTF_Format(const QString &text, const RtfSource &src);
// The document's bytes: Windows-1252, a character outside it as \uN?.
QByteArray rtfBytes(const QString &rtf);

// "Definizioni" as plain text.
QString cluesPlainText(const RtfSource &src);
// "Lista parole": the word list of the puzzle (the item list for Intarsio,
// Linotipia and Cruci Puzzle, the grid's words for the others). The text
// keeps its tabs; the clipboard's plain text drops them (wordListForText).
QString wordListText(const PuzzleDocument &doc, const QStringList &items, int twoColumns);
QString wordListForText(const QString &list);

} // namespace tessaro
