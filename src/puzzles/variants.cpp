/*
 * Answers questions about the variants from their traits table. The only derived data are the
 * table from menu position back to variant, built at compile time, and the key that ignores case,
 * accents and punctuation, used to find a variant by its caption.
 */
#include "variants.h"
#include "core/cells.h"

#include <QStringList>

#include <array>

namespace tessaro {

namespace {
// The variants by menu position.
constexpr std::array<Variant, kVariantCount> menuOrder()
{
    std::array<Variant, kVariantCount> order{};
    // Inverts menuPosition by writing each variant into its menu slot; every slot is filled only
    // if the positions run from 0 to kVariantCount - 1 without repeats.
    for (int c = 0; c < kVariantCount; ++c)
        order[traitsOf(Variant(c)).menuPosition] = Variant(c);
    return order;
}
constexpr std::array<Variant, kVariantCount> kMenuOrder = menuOrder();
} // namespace

const VariantTraits &variantAt(int position)
{
    if (position < 0 || position >= kVariantCount)
        return traitsOf(Variant::Classico);
    return traitsOf(kMenuOrder[position]);
}

int variantPositionOfType(Variant type)
{
    return traitsOf(type).menuPosition;
}

QString variantCaption(Variant type)
{
    return QString::fromUtf8(traitsOf(type).caption);
}

bool isShapedType(Variant type)
{
    return traitsOf(type).shaped;
}

bool isSyllabicType(Variant type)
{
    return traitsOf(type).syllabic;
}

int lettersPerCell(Variant type)
{
    return traitsOf(type).lettersPerCell;
}

bool blocksForNumbering(Variant type, const QString &cell)
{
    // Senza schema has no blocks: its numbers follow rows and columns.
    if (type == Variant::SenzaSchema)
        return false;
    // In shaped variants deleted cells block numbering just as black cells do.
    if (traitsOf(type).shaped)
        return cell == BlackCell || cell == DeletedCell;
    return cell == BlackCell;
}

bool hidesNumbers(Variant type)
{
    return traitsOf(type).hidesNumbers;
}

int helpTopicForType(Variant type)
{
    return traitsOf(type).helpTopic;
}

VariantSettings variantSettings(Variant type)
{
    const VariantTraits &t = traitsOf(type);
    VariantSettings s;
    s.print = t.print;
    s.clueEditor = t.clueEditor;
    s.databaseClues = t.clueDatabase;
    return s;
}

namespace {
QString nameKey(const QString &text)
{
    QString out;
    // Form D splits an accented letter into its base letter and a combining mark. Keeping only
    // letters and digits then drops the marks, spaces, hyphens and underscores, so "Cruci-forma"
    // and "cruciforma" both give the key "cruciforma".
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
    // A name made only of spaces or punctuation is refused outright.
    if (key.isEmpty())
        return -1;
    for (int c = 0; c < kVariantCount; ++c) {
        const VariantTraits &t = traitsOf(Variant(c));
        // The "&" accelerator mark is removed from the caption before it is compared.
        if (nameKey(QString::fromUtf8(t.caption).remove(QLatin1Char('&'))) == key)
            return t.menuPosition;
    }
    return -1;
}

} // namespace tessaro
