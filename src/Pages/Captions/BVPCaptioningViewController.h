#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Platform/Support/BVSheetTakeBack.h"
#include "Pages/Captions/BVPCaptioningProfileListEntry.h"
#include "Pages/Captions/BVPCaptioningViewModel.h"
#include "Platform/Subscription.h"

#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

// The captions page controller: the page's order of caption-style profiles
// and the active one; adding, deleting, restoring and selecting profiles;
// the two caption switches. It re-reads 0.5 s after each caption-appearance
// change (every post its own re-read).
class BVPCaptioningViewController : public BVPOptionsViewController,
                                    public BVPCaptioningProfileDelegate,
                                    public BVPCaptioningViewModelDelegate {
    Q_OBJECT
public:
    static constexpr int kReReadDelayMs = 500;

    explicit BVPCaptioningViewController(QObject* parent = nullptr);
    ~BVPCaptioningViewController() override;

    BVPCaptioningViewModel* model() const { return _pageModel.get(); }
    BVPModel* _model() const override { return _pageModel.get(); }

    void readPreferences(QObject* sender) override;

    void pressAddButton(QObject* sender) override;
    void pressRemoveButton(QObject* sender) override;
    void tableViewSelectionDidChange(QObject* sender) override;
    void updatedProfile(BVPCaptioningProfileListEntry* entry) override;
    void openedProfileEditor(const BVPCaptioningProfileListEntry* entry) override;
    void restoreProfile(BVPCaptioningProfileListEntry* entry) override;
    void clearEditingNewProfile() override;
    bool checkHasDuplicateName(const BVPCaptioningProfileListEntry* entry) const override;
    void pressPreferAccessibilityCaptions(QObject* sender) override;
    void pressAutomaticSubtitlesShowWhenLanguageMismatch(QObject* sender) override;
    void pressProfileDeleteButton(QObject* sender);

    // The page's order of profiles and its state (for the page and tests).
    const QStringList& profileIDs() const { return _profileIDs; }
    std::optional<QString> activeProfile() const { return _activeProfile; }
    std::optional<QString> editingNewProfile() const { return _editingNewProfile; }
    std::optional<QString> selectionBeforeEditingProfile() const { return _selctionBeforeEditingProfile; }
    int rowCount() const { return int(_profileIDs.size()); }
    // The delete alert while it is shown.
    QMessageBox* deleteAlert() const { return _deleteAlert; }

protected:
    // Besides the base's notification, the caption-appearance one.
    void startListening() override;
    void stopListening() override;

private:
    void _generateOrderedProfileIDCache();
    void _setupActiveProfile();
    void _loadActiveProfile();
    qsizetype _selectedProfileIndexInTable() const;
    void _addProfile();
    void _removeProfile(const std::optional<QString>& profileID, const std::optional<QString>& preferSelection);
    void _setEditingNewProfile(const std::optional<QString>& profileID,
                               const std::optional<QString>& selectionBeforeEditing);
    void setActive(const QString& profileID);

    std::unique_ptr<BVPCaptioningViewModel> _pageModel;
    QStringList _profileIDs;
    std::optional<QString> _activeProfile;
    std::optional<QString> _editingNewProfile;
    // What the open editor wrote of its style (each field inside the stored
    // styles), for its Cancel.
    BVSheetTakeBack _editorTakeBack;
    std::optional<QString> _selctionBeforeEditingProfile;
    bool _addedTessixObserver = false;
    Platform::Subscription _appearanceObserver;
    QPointer<QMessageBox> _deleteAlert;
};
