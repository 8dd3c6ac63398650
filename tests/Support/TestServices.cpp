/*
 * Swaps in test services for a scope: the constructor builds them over the temporary folder,
 * installs them, keeps the ones they replace and then scripts back ends and fonts. The destructor
 * puts the kept ones back, so nested scopes must end in reverse order.
 */
#include "Support/TestServices.h"

#include "Platform/Simulated/ScriptedBackEnds.h"

ScopedTestServices::ScopedTestServices(Platform::Services::TestCenters centers)
    : _services(Platform::Services::makeForTest(_dir.path(), centers)),
      _previous(Platform::Services::install(_services)) {
    Platform::installScriptedBackEnds(*_services);
    Platform::fontFaces().script(testFontFaces());
}

const QList<Platform::FontFaces::Face>& testFontFaces() {
    static const QList<Platform::FontFaces::Face> faces{
        {QStringLiteral("DejaVu Sans"), {QStringLiteral("Book"), QStringLiteral("Bold")}},
        {QStringLiteral("C059 [urw]"), {QStringLiteral("Roman"), QStringLiteral("Bold")}},
        {QStringLiteral("C059 [UKWN]"), {QStringLiteral("Roman")}},
        {QStringLiteral("Nimbus Sans [urw]"), {QStringLiteral("Regular"), QStringLiteral("Italic")}},
        {QStringLiteral("Cantarell"), {QStringLiteral("Regular")}},
    };
    return faces;
}

// Five faces give four families: the two tagged C059 entries become one plain name.
QStringList testFontFamilies() { return {"DejaVu Sans", "C059", "Nimbus Sans", "Cantarell"}; }

// Test services installed before these (an outer scope's) get scripted back
// ends again: what they had went when these were asked for theirs.
ScopedTestServices::~ScopedTestServices() {
    Platform::Services::install(_previous);
    // A null _previous, or one without a virtual scheduler, gets no scripted back ends.
    if (_previous && _previous->virtualScheduler()) Platform::installScriptedBackEnds(*_previous);
}
