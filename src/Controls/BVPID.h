#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Vistra/View.h"

#include <functional>

namespace Vistra {
class ScrollProxy;
}

// Tags a row with its navigation key: the key is its accessibility
// identifier, the lower-cased key its scroll identity. While the search
// highlight is on, the row flashes when the revealed key names it; when the
// revealed row leaves the screen the reveal ends. A row that appears while
// the reveal waits for it carries the reveal out (see below). What the row
// itself does as it appears or leaves still happens, first.
Vistra::View BVPID(const Vistra::View& row, const AnyNavKey& key);
// The same for a key composed at run time ("AX_FONT_SIZE_APP_SETTING." + name).
Vistra::View BVPID(const Vistra::View& row, const QString& keyText);

// Scrolls a sheet's form to the row of a revealed key and gives the row's
// control the focus (nothing for an empty key). A row not there yet is
// waited for.
void scrollTo(const QString& key, const Vistra::ScrollProxy& proxy, const QString& trigger);

// A reveal whose row is not shown yet (it comes after an answer the page
// waits for) stays pending. The reveal step that looked for identity and
// found nothing hands over how to look again (its own step, through its own
// scroll proxy); the first keyed row of that identity to appear while the
// same key is revealed runs it on the next turn, so that row is scrolled to,
// highlighted and focused as one found at once. A reveal is carried out
// once: after a step found the revealed row, nothing waits until another
// key is revealed. Revealing another key, or ending the reveal, forgets
// what waited; so does its owner leaving the screen.
void waitForRevealedRow(const QString& identity, const void* owner, std::function<void()> lookAgain);
// A reveal step found its row: nothing waits any more, and when identity is
// the revealed key itself (not the row that opens its sheet) the reveal is
// carried out.
void revealedRowFound(const QString& identity);
// The owner of a waiting reveal left the screen (its page was hidden).
void stopWaitingForRevealedRow(const void* owner);
