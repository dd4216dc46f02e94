/*
 * Collects the help topics: the fixed ones first, then each variant position's topic and each
 * type's topic. A number already in the list is skipped, so each appears once, in the order first
 * met.
 */
#include "helptopics.h"
#include "core/puzzledocument.h"
#include "puzzles/variants.h"

namespace tessaro::HelpTopic {

QList<int> all()
{
    QList<int> topics{Contents,    OptionsNote, Themes,    Dictionary,        Association,    ProgramOptions,
                      GridOptions, PageSetup,   DefinitionsEditor, DatabaseEditor, PrintMargins};
    for (int position = 0; position <= kMaxPuzzleType; ++position)
        if (!topics.contains(variantAt(position).helpTopic))
            topics << variantAt(position).helpTopic;
    for (int type = 0; type <= kMaxPuzzleType; ++type)
        if (!topics.contains(helpTopicForType(Variant(type))))
            topics << helpTopicForType(Variant(type));
    return topics;
}

} // namespace tessaro::HelpTopic
