#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Vistra/View.h"

#include <QString>
#include <functional>

class BVPAppearanceViewModel;

// The "Panel Editor…" row of the on-screen keyboard and of switch control:
// a button with its description that runs press, and the alert that tells
// the model's panelEditorNotice (closing it clears the notice).
Vistra::View BVPPanelEditorButton(BVPAppearanceViewModel& model, const AnyNavKey& navKey, const QString& descriptionKey,
                                  std::function<void()> press);
