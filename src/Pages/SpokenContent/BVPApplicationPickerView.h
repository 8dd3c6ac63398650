#pragma once

#include "Platform/Observable.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <QIcon>
#include <QString>
#include <map>
#include <optional>

// One application a pronunciation can be limited to: a desktop entry.
struct BVPApplicationPickerEntry {
    QString applicationIdentifier;  // the entry's id (its file name without ".desktop")
    QString path;                   // the entry as found, not resolved
    QString name;                   // its Name, else its file name
    QIcon image;                    // its Icon, else the generic file icon

    // The image compares by identity: equal images are one shared image.
    bool operator==(const BVPApplicationPickerEntry& other) const;

    // None for a path that does not end in ".desktop" or is a link, or
    // whose attributes cannot be read. A file that does not parse still
    // gives an entry, named by its file name.
    static std::optional<BVPApplicationPickerEntry> make(const QString& path);
};

// The application scope of a pronunciation: all applications first, then
// the applications found, by name; "Other…" adds one chosen in a file
// panel. It writes the chosen value into its binding and stores nothing.
struct BVPApplicationPickerView {
    Vistra::Binding<QString> selectedApplication;

    // The applications offered, keyed by path (one id in two folders is
    // offered twice). Only grows.
    class State : public Platform::ObservableObject {
    public:
        Platform::Published<std::map<QString, BVPApplicationPickerEntry>> applications{this};
        // The file manager, then the immediate entries of each applications
        // folder (no descent, links skipped), read off the main thread; the
        // applications fill in a batch at a time. A discovery still running
        // is not started again.
        void discover();
        bool discovering() const { return _discovering; }
        void insert(const QString& path);
        // Opens the file panel; the chosen entry joins the options.
        void chooseOther();

        static constexpr int kDiscoveryBatchSize = 32;

    private:
        bool _discovering = false;
    };

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
    Vistra::View content(State& state) const;

    static constexpr const char* kFileManagerIdentifier = "com.orvelle.trovel";
};
