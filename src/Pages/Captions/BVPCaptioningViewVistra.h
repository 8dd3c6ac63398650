#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/Captions/BVPCaptioningViewModel.h"
#include "Vistra/View.h"

#include <optional>

// The captions page: the preview of the style in force, the list of caption
// styles (add, remove, edit the selected one in the editor sheet) and the
// two caption switches.
struct BVPCaptioningViewVistra {
    BVPCaptioningViewModel& model;

    Vistra::View body() const;

    void addAction() const;
    void editAction() const;
    // Edit of the selected style, when it may be edited (Return on the list).
    void editSelectedIfEditable() const;
    void removeAction() const;

    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPCaptioningViewModel& model);
};

