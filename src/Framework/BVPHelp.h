#pragma once

#include <QString>
#include <functional>

// Opens an anchor of the help book. The host installs the handler; without
// one the request is only logged.
namespace BVPHelp {
inline constexpr const char* kHelpBookID = "com.orvelle.brivel.help";
void openAnchor(const QString& anchor);
void setHandler(std::function<void(const QString& anchor)> handler);
// The markdown link target of an anchor: "help:anchor=<anchor>%20bookID=<book>".
QString linkTarget(const QString& anchor);
} // namespace BVPHelp
