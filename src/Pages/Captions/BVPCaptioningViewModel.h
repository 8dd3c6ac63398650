#pragma once

#include "Framework/BVPModel.h"
#include "Pages/Captions/BVPCaptioningProfileListEntry.h"
#include "Pages/Captions/BVPCaptioningPreviewView.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

using BVPCaptioningProfileList = QList<std::shared_ptr<BVPCaptioningProfileListEntry>>;

// The captions page model: the profile list with its selection, the font
// choices of the editor sheet, the two caption switches and the two previews.
class BVPCaptioningViewModel : public BVPModel {
    Q_OBJECT
public:
    explicit BVPCaptioningViewModel(QObject* parent = nullptr);

    Platform::Published<QPointer<BVPCaptioningPreviewView>> previewTextView{this};
    Platform::Published<QPointer<BVPCaptioningPreviewView>> previewTextViewSheet{this};
    Platform::Published<BVPCaptioningProfileList> profileListEntries{this};
    Platform::Published<QStringList> availableFonts{this};
    BVField<bool> preferAccessibilityCaptionsToggle;
    BVField<bool> automaticSubtitlesShowWhenLanguageMismatch;
    BVField<std::optional<QString>> selectedProfileID;
    Platform::Published<bool> optionSheetVisible{this, false};

    // The entry of the selected profile, if listed.
    std::shared_ptr<BVPCaptioningProfileListEntry> selectedProfileObject() const;
};
