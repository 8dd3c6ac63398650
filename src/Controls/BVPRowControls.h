#pragma once

#include "Framework/BVPPanel.h"
#include "Framework/NavKeys/NavKey.h"
#include "Vistra/Binding.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <functional>
#include <optional>
#include <vector>

// The row controls pages compose most often. All but the accessory button
// and the navigation link carry a navigation key and are tagged with BVPID.

// An undoable switch row: each change is one undo step named undoActionTitle.
Vistra::View BVPToggle(const Vistra::LocalizedString& titleText, const Vistra::Binding<bool>& isOn,
                       const AnyNavKey& navKey, const QString& undoActionTitle = {},
                       std::vector<Vistra::View> views = {}, const std::optional<QString>& iconName = {},
                       bool setLargeControlSize = false);

// A button row, with an optional description on the leading side.
Vistra::View BVPButton(const AnyNavKey& navKey, const Vistra::LocalizedString& label, std::function<void()> action,
                       const std::optional<QString>& descriptionText = {});

// A section header with a trailing button; the header's key sits on the button.
Vistra::View BVPButtonHeader(const Vistra::LocalizedString& titleText, const Vistra::LocalizedString& buttonTitle,
                             std::function<void()> buttonAction, const AnyNavKey& navKey,
                             std::vector<Vistra::View> views = {}, const std::optional<QString>& iconName = {});

// A small button beside an editable list, identified by axID (its key and
// its identity among its siblings), with the icon of a symbol name ("plus")
// when one is given: the theme's, else our drawing.
Vistra::View BVPAccessoryBarButton(const Vistra::LocalizedString& label, std::function<void()> action,
                                   const QString& axID, const std::optional<QString>& symbol = std::nullopt);

// The root page's row that opens a page.
Vistra::View BVPNavigationLink(BVPPanel panel);
