<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>display.invertColors</source>
        <translation>Invert colors</translation>
    </message>
    <message>
        <source>display.invertColorsMode</source>
        <translation>Inversion</translation>
    </message>
    <message>
        <source>display.invertColorsMode.smartInvert</source>
        <translation>Smart invert (keeps pictures and media as they are)</translation>
    </message>
    <message>
        <source>display.invertColorsMode.classicInvert</source>
        <translation>Classic invert (inverts everything)</translation>
    </message>
    <message>
        <source>display.increaseContrast</source>
        <translation>Increase contrast</translation>
    </message>
    <message>
        <source>display.reduceTransparency.heldByIncreaseContrast</source>
        <translation>On while Increase contrast is on.</translation>
    </message>
    <message>
        <source>display.reduceTransparency</source>
        <translation>Reduce transparency</translation>
    </message>
    <message>
        <source>display.differentiateWithoutColor</source>
        <translation>Differentiate without color</translation>
    </message>
    <message>
        <source>display.showWindowTitleIcons</source>
        <translation>Show window title icons</translation>
    </message>
    <message>
        <source>display.showToolbarButtonShapes</source>
        <translation>Show toolbar button shapes</translation>
    </message>
    <message>
        <source>display.contrast</source>
        <translation>Display contrast</translation>
    </message>
    <message>
        <source>display.contrast.normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>display.contrast.maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>display.header.text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>display.menuBarSize</source>
        <translation>Menu bar size</translation>
    </message>
    <message>
        <source>display.menuBarSize.info</source>
        <translation>A new size applies after you log out and back in.</translation>
    </message>
    <message>
        <source>display.menuBarSize.default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>display.menuBarSize.large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>display.prefersHorizontalTextLayout</source>
        <translation>Prefer horizontal text</translation>
    </message>
    <message>
        <source>display.header.pointer</source>
        <translation>Pointer</translation>
    </message>
    <message>
        <source>display.shakePointer</source>
        <translation>Shake mouse pointer to locate</translation>
    </message>
    <message>
        <source>display.shakePointer.subtitle</source>
        <translation>Quickly moving the pointer makes it bigger for a moment.</translation>
    </message>
    <message>
        <source>display.pointerSize</source>
        <translation>Pointer size</translation>
    </message>
    <message>
        <source>display.pointerSize.normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>display.pointerSize.large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>display.pointerOutlineColor</source>
        <translation>Pointer outline color</translation>
    </message>
    <message>
        <source>display.pointerFillColor</source>
        <translation>Pointer fill color</translation>
    </message>
    <message>
        <source>display.pointerReset</source>
        <translation>Reset Colors</translation>
    </message>
    <message>
        <source>display.header.colorFilters</source>
        <translation>Color filters</translation>
    </message>
    <message>
        <source>display.colorFilter.enable</source>
        <translation>Color filters</translation>
    </message>
    <message>
        <source>display.colorFilter.type</source>
        <translation>Filter type</translation>
    </message>
    <message>
        <source>display.colorFilter.type.grayscale</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <source>display.colorFilter.type.protanopia</source>
        <translation>Red/green filter (protanopia)</translation>
    </message>
    <message>
        <source>display.colorFilter.type.deuteranopia</source>
        <translation>Green/red filter (deuteranopia)</translation>
    </message>
    <message>
        <source>display.colorFilter.type.tritanopia</source>
        <translation>Blue/yellow filter (tritanopia)</translation>
    </message>
    <message>
        <source>display.colorFilter.type.colorTint</source>
        <translation>Color tint</translation>
    </message>
    <message>
        <source>display.colorFilter.intensity</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>display.colorFilter.intensity.low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>display.colorFilter.intensity.high</source>
        <translation>High</translation>
    </message>
    <message>
        <source>display.colorFilter.tint</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>Localizable-WXJ</name>
    <message>
        <source>photosensitiveMitigation.title</source>
        <translation>Dim flashing lights</translation>
    </message>
    <message>
        <source>photosensitiveMitigation.footer</source>
        <translation>Video with repeated flashing or strobing lights is dimmed automatically.</translation>
    </message>
</context>
</TS>
