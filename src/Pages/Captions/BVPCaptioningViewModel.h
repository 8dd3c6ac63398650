#pragma once

#include "Framework/BVPModel.h"
#include "Pages/Captions/BVPCaptioningProfileListEntry.h"
#include "Pages/Captions/BVPCaptioningPreviewView.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

using BVPCaptioningProfileList = QList<std::shared_ptr<BVPCaptioningProfileListEntry>>;

// What the captions page, its editor sheet and its model ask of the page
// controller.
class BVPCaptioningViewModelDelegate {
public:
    virtual ~BVPCaptioningViewModelDelegate() = default;
    // The two caption switches and the choice of style.
    virtual void pressPreferAccessibilityCaptions(QObject* sender) = 0;
    virtual void pressAutomaticSubtitlesShowWhenLanguageMismatch(QObject* sender) = 0;
    virtual void tableViewSelectionDidChange(QObject* sender) = 0;
    // Adds a style (marked as being added, so Cancel deletes it again).
    virtual void pressAddButton(QObject* sender) = 0;
    // Asks whether to delete the selected style.
    virtual void pressRemoveButton(QObject* sender) = 0;
    // The style edited is no longer one being added.
    virtual void clearEditingNewProfile() = 0;
    // The name of entry is blank or another style's (trimmed, case-blind).
    virtual bool checkHasDuplicateName(const BVPCaptioningProfileListEntry* entry) const = 0;
    // The editor opens on entry: what it writes of the style from now on is
    // the editor's, for its Cancel.
    virtual void openedProfileEditor(const BVPCaptioningProfileListEntry* entry) = 0;
    // Cancel of the editor: deletes a style being added; otherwise puts back
    // what the editor wrote of the style (entry, the copy kept from before
    // the edits, names it).
    virtual void restoreProfile(BVPCaptioningProfileListEntry* entry) = 0;
};

// The captions page model: the profile list with its selection, the font
// choices of the editor sheet, the two caption switches and the two previews.
class BVPCaptioningViewModel : public BVPModelOf<BVPCaptioningViewModelDelegate> {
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
    // Why the last Add made no style (the store refused it), told in an
    // alert instead of the editor; empty otherwise.
    Platform::Published<QString> addRefusal{this};

    // The entry of the selected profile, if listed.
    std::shared_ptr<BVPCaptioningProfileListEntry> selectedProfileObject() const;
};
