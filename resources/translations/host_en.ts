<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>host.window.title</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>host.button.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>host.button.back.toolTip</source>
        <translation>Back (%1)</translation>
    </message>
    <message>
        <source>host.search.placeholder</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>host.search.accessibleName</source>
        <translation>Search settings</translation>
    </message>
    <message>
        <source>host.menu.edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>host.menu.undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>host.menu.redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>host.notice.accessibleName</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>host.notice.dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message>
        <source>host.notice.dismiss.accessibleName</source>
        <translation>Dismiss notice</translation>
    </message>
    <message>
        <source>host.notice.paneRequest</source>
        <translation>The settings pane “%1” was asked for. This window holds only the accessibility settings.</translation>
    </message>
    <message>
        <source>host.notice.paneRequest.unnamed</source>
        <translation>Another settings pane was asked for. This window holds only the accessibility settings.</translation>
    </message>
    <message>
        <source>host.notice.help</source>
        <translation>Help topic “%1”: no help book is installed on this computer.</translation>
    </message>
    <message>
        <source>host.notice.sheetOpen</source>
        <translation>Finish or cancel the open sheet before closing the window.</translation>
    </message>
    <message>
        <source>host.window.title.page</source>
        <translation>%1 — Accessibility</translation>
    </message>
    <message>
        <source>host.search.clear</source>
        <translation>Clear search</translation>
    </message>
    <message>
        <source>host.search.result</source>
        <translation>%1 › %2</translation>
    </message>
    <message>
        <source>host.search.results.accessibleName</source>
        <translation>Search results</translation>
    </message>
    <message>
        <source>host.search.noResults</source>
        <translation>No settings match “%1”.</translation>
    </message>
    <message>
        <source>host.notice.unknownRevealKey</source>
        <translation>No setting is known by “%1”; the main page is shown instead.</translation>
    </message>
    <!-- Titles of navigation keys, for search: "page › title". -->
    <message>
        <source>AX_ZOOM_ENABLE_HOTKEYS</source>
        <translation>Use keyboard shortcuts to zoom</translation>
    </message>
    <message>
        <source>AX_ZOOM_TRACKPAD</source>
        <translation>Use trackpad gesture to zoom</translation>
    </message>
    <message>
        <source>AX_ZOOM_ENABLE_GESTURE</source>
        <translation>Use scroll gesture with modifier keys to zoom</translation>
    </message>
    <message>
        <source>AX_ZOOM_GESTURE_FIELD</source>
        <translation>Modifier keys for scroll gesture</translation>
    </message>
    <message>
        <source>AX_ZOOM_STYLE_POPUP</source>
        <translation>Zoom style</translation>
    </message>
    <message>
        <source>AX_ZOOM_ADJUST_SIZE</source>
        <translation>Size and Location…</translation>
    </message>
    <message>
        <source>AX_GLOW_RAIL_ZOOM_ENABLE</source>
        <translation>Use touch strip zoom</translation>
    </message>
    <message>
        <source>zoomAdvancedOptions</source>
        <translation>Advanced…</translation>
    </message>
    <message>
        <source>AX_ZOOM_ADVANCED</source>
        <translation>Advanced…</translation>
    </message>
    <message>
        <source>zoomAppearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>zoomControls</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>zoomFollowFocus</source>
        <translation>Follow Focus</translation>
    </message>
    <message>
        <source>zoomHotkeyConfig</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>zoomTempModifiersConfig</source>
        <translation>Temporary Shortcuts</translation>
    </message>
    <message>
        <source>AX_ZOOM_MOVE</source>
        <translation>When zoomed in, the image moves</translation>
    </message>
    <message>
        <source>AX_ZOOM_RESTORE</source>
        <translation>Restore the zoom factor at startup</translation>
    </message>
    <message>
        <source>AX_ZOOM_INVERT</source>
        <translation>Invert colors in the zoomed image</translation>
    </message>
    <message>
        <source>AX_ZOOM_SMOOTH</source>
        <translation>Smooth images</translation>
    </message>
    <message>
        <source>AX_ZOOM_FLASH</source>
        <translation>Flash the screen when a notification appears outside the zoomed image</translation>
    </message>
    <message>
        <source>AX_ZOOM_DISABLE_SPAN_DESK</source>
        <translation>Keep the zoomed image on one display</translation>
    </message>
    <message>
        <source>AX_ZOOM_KEEP_STATIONARY</source>
        <translation>Keep the zoom window stationary</translation>
    </message>
    <message>
        <source>AX_ZOOM_INDIVIDUAL_DISPLAYS</source>
        <translation>Zoom each display individually</translation>
    </message>
    <message>
        <source>AX_ZOOM_SCREEN_SHARE</source>
        <translation>Show the zoomed image while sharing the screen</translation>
    </message>
    <message>
        <source>AX_ZOOM_TEMP_TOGGLE</source>
        <translation>Turn zoom on or off</translation>
    </message>
    <message>
        <source>AX_ZOOM_TEMP_DETACH</source>
        <translation>Let the pointer move without the zoomed image</translation>
    </message>
    <message>
        <source>AX_ZOOM_TOGGLE_FS_AND_PIP</source>
        <translation>Switch the zoom style</translation>
    </message>
    <message>
        <source>AX_ZOOM_RESIZE_SHORTCUTS</source>
        <translation>Adjust the zoom window with the keyboard</translation>
    </message>
    <message>
        <source>AX_ZOOM_RAPID</source>
        <translation>Quick zoom range</translation>
    </message>
    <message>
        <source>AX_ZOOM_MAX_FACTOR</source>
        <translation>Quick zoom maximum</translation>
    </message>
    <message>
        <source>AX_ZOOM_MIN_FACTOR</source>
        <translation>Quick zoom minimum</translation>
    </message>
    <message>
        <source>AX_ZOOM_FOLLOW_FOCUS_MODE</source>
        <translation>Follow keyboard focus</translation>
    </message>
    <message>
        <source>AX_ZOOM_FOLLOW_FOCUS_ACTIVATION</source>
        <translation>Focused item position</translation>
    </message>
    <message>
        <source>AX_ZOOM_FOCUS_MOVEMENT</source>
        <translation>Move the image</translation>
    </message>
    <message>
        <source>AX_ZOOM_FOCUS_MOVEMENT_DELAY</source>
        <translation>Movement speed</translation>
    </message>
    <message>
        <source>AX_ZOOM_MONITOR_SELECTION</source>
        <translation>Choose the zoomed display</translation>
    </message>
    <message>
        <source>AX_ZOOM_MONITOR_SELECTION_TRACKPAD</source>
        <translation>Choose the zoomed display with a trackpad gesture</translation>
    </message>
    <message>
        <source>AX_ZOOM_FREEZE_PANNING</source>
        <translation>Stop the zoomed image from moving</translation>
    </message>
    <message>
        <source>AX_ZOOM_RESTORE_SHORTCUT</source>
        <translation>Restore Default Shortcuts</translation>
    </message>
    <message>
        <source>chooseZoomDisplay</source>
        <translation>Choose Display…</translation>
    </message>
    <message>
        <source>AX_ZOOM_CHOOSE_DISPLAY</source>
        <translation>Choose Display…</translation>
    </message>
    <message>
        <source>AX_ZOOM_DISPLAY_SELECTION</source>
        <translation>Display to zoom</translation>
    </message>
    <message>
        <source>AX_HOVER_TEXT_ENABLE</source>
        <translation>Hover Text</translation>
    </message>
    <message>
        <source>AX_HOVER_COLOR_ENABLE</source>
        <translation>Hover Color</translation>
    </message>
    <message>
        <source>AX_HOVER_TYPING_ENABLE</source>
        <translation>Hover Typing</translation>
    </message>
    <message>
        <source>hoverTextOptions</source>
        <translation>Hover Text Options</translation>
    </message>
    <message>
        <source>hoverTextSettings</source>
        <translation>Hover Text Options</translation>
    </message>
    <message>
        <source>hoverTextColors</source>
        <translation>Hover text colors</translation>
    </message>
    <message>
        <source>AX_HOVER_TEXT_FONT_SIZE</source>
        <translation>Hover text size</translation>
    </message>
    <message>
        <source>AX_HOVER_TEXT_FONT_FAMILY</source>
        <translation>Hover text font</translation>
    </message>
    <message>
        <source>AX_HOVER_TEXT_MODIFIER</source>
        <translation>Hover text activation modifier</translation>
    </message>
    <message>
        <source>AX_HOVER_TEXT_ACTIVATION_LOCK_MODE</source>
        <translation>Hover text activation lock</translation>
    </message>
    <message>
        <source>AX_HOVER_TEXT_FG_COLOR</source>
        <translation>Hover text color</translation>
    </message>
    <message>
        <source>AX_HOVER_TEXT_BG_COLOR</source>
        <translation>Hover text background color</translation>
    </message>
    <message>
        <source>AX_HOVER_TEXT_BORDER_COLOR</source>
        <translation>Hover text border color</translation>
    </message>
    <message>
        <source>AX_HOVER_TEXT_ELEMENT_COLOR</source>
        <translation>Hover text element highlight color</translation>
    </message>
    <message>
        <source>hoverTypingOptions</source>
        <translation>Hover Typing Options</translation>
    </message>
    <message>
        <source>hoverTypingSettings</source>
        <translation>Hover Typing Options</translation>
    </message>
    <message>
        <source>hoverTypingColors</source>
        <translation>Hover typing colors</translation>
    </message>
    <message>
        <source>AX_HOVER_TYPING_FONT_SIZE</source>
        <translation>Hover typing text size</translation>
    </message>
    <message>
        <source>AX_HOVER_TYPING_FONT_FAMILY</source>
        <translation>Hover typing font</translation>
    </message>
    <message>
        <source>AX_HOVER_TYPING_ENTRY_LOCATION</source>
        <translation>Text-entry location</translation>
    </message>
    <message>
        <source>AX_HOVER_TYPING_FG_COLOR</source>
        <translation>Hover typing text color</translation>
    </message>
    <message>
        <source>AX_HOVER_TYPING_INSERTION_COLOR</source>
        <translation>Insertion point color</translation>
    </message>
    <message>
        <source>AX_HOVER_TYPING_BG_COLOR</source>
        <translation>Hover typing background color</translation>
    </message>
    <message>
        <source>AX_HOVER_TYPING_BORDER_COLOR</source>
        <translation>Hover typing border color</translation>
    </message>
    <message>
        <source>AX_HOVER_TYPING_ELEMENT_COLOR</source>
        <translation>Hover typing element highlight color</translation>
        <source>host.notice.preferencesSetAside</source>
        <translation>Settings of %1 could not be read and are back to their defaults. Your original file was kept at %2.</translation>
    </message>
    <message numerus="yes">
        <source>host.notice.preferenceValuesSetAside</source>
        <translation>
            <numerusform>%n setting of %1 could not be read and is back to its default; the others are kept. A copy of your original file was kept at %2.</numerusform>
            <numerusform>%n settings of %1 could not be read and are back to their defaults; the others are kept. A copy of your original file was kept at %2.</numerusform>
        </translation>
    </message>
</context>
</TS>
