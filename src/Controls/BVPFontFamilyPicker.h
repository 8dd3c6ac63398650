#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <QStringList>
#include <optional>

// An undoable pop-up of font families (named as they are, never looked up),
// after a "Default" option when defaultOptionTag is given. Each choice is
// one undo step named by the title.
struct BVPFontFamilyPicker {
    QStringList availableFontFamilies;
    Vistra::Binding<QString> selection;
    AnyNavKey navKey;
    Vistra::LocalizedString titleKey;
    std::optional<QString> defaultOptionTag;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
