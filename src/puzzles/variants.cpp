#include "variants.h"
#include "core/cells.h"

#include <QStringList>

namespace tessaro {

namespace {
const VariantInfo kVariants[kVariantCount] = {
    {0, 0, "Classico", 10000},
    {1, 1, "Cifrato", 10001},
    {2, 2, "Segreto", 10002},
    {3, 10, "Senza schema", 10010},
    {4, 4, "Sillabico", 10004},
    {5, 5, "Biletterale", 10004},
    {6, 6, "Triletterale", 10004},
    {7, 3, "Cruci forma", 10003},
    {8, 7, "Intarsio", 10007},
    {9, 8, "Linotipia", 10008},
    {10, 9, "Cruci Puzzle", 10009},
    {11, 11, "Quadrato magico", 10011},
    {12, 12, "Kakuro", 10012},
    {13, 13, "Sudoku", 10013},
};
} // namespace

const VariantInfo &variantAt(int position)
{
    if (position < 0 || position >= kVariantCount)
        return kVariants[0];
    return kVariants[position];
}

int variantPositionOfType(int type)
{
    for (const VariantInfo &v : kVariants)
        if (v.type == type)
            return v.position;
    return 0;
}

QString variantCaption(int type)
{
    return QString::fromUtf8(variantAt(variantPositionOfType(type)).caption);
}

bool isShapedType(int type)
{
    return type == 3 || type == 8 || type == 11 || type == 12;
}

bool isSyllabicType(int type)
{
    return type == 4 || type == 5 || type == 6;
}

int lettersPerCell(int type)
{
    return type == 5 ? 2 : type == 6 ? 3 : 1;
}

bool blocksForNumbering(int type, const QString &cell)
{
    switch (type) {
    case 3:
    case 8:
    case 11:
    case 12:
        return cell == BlackCell || cell == DeletedCell;
    case 10:
        return false;
    default:
        return cell == BlackCell;
    }
}

bool hidesNumbers(int type)
{
    return type == 1 || type == 7 || type == 8 || type == 10 || type == 12;
}

int helpTopicForType(int type)
{
    if (type == 4 || type == 5 || type == 6)
        return 10004;
    return 10000 + type;
}

VariantSettings variantSettings(int type)
{
    VariantSettings s;
    switch (type) {
    case 1: // Cifrato
        s.print.grid = false;
        s.clueEditor = false;
        s.databaseClues = false;
        break;
    case 2: // Segreto
        s.print.grid = false;
        break;
    case 10: // Senza schema
        s.print.grid = false;
        s.databaseClues = false;
        break;
    case 7:  // Intarsio
    case 8:  // Linotipia
    case 9:  // Cruci Puzzle
    case 12: // Kakuro
    case 13: // Sudoku
        s.clueEditor = false;
        s.databaseClues = false;
        break;
    case 11: // Quadrato magico
        s.databaseClues = false;
        break;
    default:
        break;
    }
    return s;
}

namespace {
QString nameKey(const QString &text)
{
    QString out;
    for (QChar ch : text.normalized(QString::NormalizationForm_D)) {
        if (ch.isLetterOrNumber())
            out += ch.toLower();
    }
    return out;
}
} // namespace

int variantPositionByName(const QString &name)
{
    const QString key = nameKey(name);
    if (key.isEmpty())
        return -1;
    for (const VariantInfo &v : kVariants)
        if (nameKey(QString::fromUtf8(v.caption).remove(QLatin1Char('&'))) == key)
            return v.position;
    return -1;
}

} // namespace tessaro
