/*
 * Turns a fixed table of features into titled lists. The constructor sorts the table's lines into
 * categories once, while featuresAllowedInAccessibilityShortcut() walks the table again on each
 * call. Both take titles from localizedTitle(), so the categories keep the texts looked up at
 * construction and the allowed list looks its own up anew.
 */
#include "Platform/Support/BVShortcutManager.h"

#include "Platform/Support/BVUtilities.h"

#include <array>

namespace {
// category must equal an entry of kBVShortcutCategoryOrder, or the feature lands in no category,
// though the flag could still put it in the accessibility shortcut. identifier is also the stem of
// the title's key, so "zoom" needs a text for "zoom.title".
struct BVShortcutFeatureLine {
    const char* category;
    const char* identifier;
    bool inAccessibilityShortcut;
};

// Every feature, in display order within its category.
constexpr std::array kBVShortcutFeatureLines = {
    BVShortcutFeatureLine{"vision", "zoom", true},
    BVShortcutFeatureLine{"vision", "screenReader", true},
    BVShortcutFeatureLine{"vision", "hoverText", true},
    BVShortcutFeatureLine{"vision", "invertColors", true},
    BVShortcutFeatureLine{"vision", "colorFilters", true},
    BVShortcutFeatureLine{"vision", "increaseContrast", true},
    BVShortcutFeatureLine{"vision", "reduceTransparency", true},
    BVShortcutFeatureLine{"vision", "reduceMotion", true},
    BVShortcutFeatureLine{"hearing", "liveCaptions", true},
    BVShortcutFeatureLine{"hearing", "monoAudio", false},
    BVShortcutFeatureLine{"hearing", "backgroundSounds", false},
    BVShortcutFeatureLine{"motor", "voiceControl", true},
    BVShortcutFeatureLine{"motor", "switchControl", true},
    BVShortcutFeatureLine{"motor", "fullKeyboardAccess", true},
    BVShortcutFeatureLine{"motor", "accessibilityKeyboard", true},
    BVShortcutFeatureLine{"motor", "stickyKeys", true},
    BVShortcutFeatureLine{"motor", "slowKeys", true},
    BVShortcutFeatureLine{"motor", "mouseKeys", true},
    BVShortcutFeatureLine{"motor", "headPointer", true},
    BVShortcutFeatureLine{"speech", "liveSpeech", true},
    BVShortcutFeatureLine{"speech", "speakSelection", false},
};

// A category missing here is left out of categories() together with its features.
constexpr std::array kBVShortcutCategoryOrder = {"vision", "hearing", "motor", "speech"};
} // namespace

BVShortcutManager::BVShortcutManager() {
    for (const char* category : kBVShortcutCategoryOrder) {
        BVShortcutCategory entry{QString::fromLatin1(category),
                                 BVUtilities::localizedStringForKey(QStringLiteral("category.%1.title").arg(category)),
                                 {}};
        for (const BVShortcutFeatureLine& line : kBVShortcutFeatureLines) {
            // Compares the characters; == on two const char pointers would compare addresses,
            // which need not match for equal literals.
            if (qstrcmp(line.category, category) != 0) continue;
            const QString identifier = QString::fromLatin1(line.identifier);
            entry.features.push_back({identifier, localizedTitle(identifier)});
        }
        _categories.push_back(std::move(entry));
    }
}

std::vector<BVShortcutFeature> BVShortcutManager::featuresAllowedInAccessibilityShortcut() const {
    std::vector<BVShortcutFeature> allowed;
    // The order is that of the table, with no grouping. Of the three hearing lines only
    // liveCaptions passes, as the other two have the flag false.
    for (const BVShortcutFeatureLine& line : kBVShortcutFeatureLines) {
        if (!line.inAccessibilityShortcut) continue;
        const QString identifier = QString::fromLatin1(line.identifier);
        allowed.push_back({identifier, localizedTitle(identifier)});
    }
    return allowed;
}

QString BVShortcutManager::localizedTitle(const QString& identifier) {
    return BVUtilities::localizedStringForKey(identifier + QStringLiteral(".title"));
}
