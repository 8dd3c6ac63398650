/*
 * Gathers the title lines of all panels into one hash at the first call and answers from it
 * afterwards. Only the key's text is hashed, so for equal texts the later line wins.
 */
#include "Framework/NavKeys/SearchTitles.h"

#include "Framework/BVPPanel.h"

#include <QHash>

std::optional<SearchTitle> searchTitle(const QString& keyText) {
    static const QHash<QString, SearchTitle> byKey = [] {
        QHash<QString, SearchTitle> out;
        for (BVPPanel panel : BVPPanel::allCases())
            for (const auto& [key, title] : BVPPanel::searchTitles(panel)) out.insert(key.text(), title);
        return out;
    }();
    const auto found = byKey.constFind(keyText);
    if (found == byKey.constEnd()) return std::nullopt;
    return *found;
}
