// Anchor for the bundled resources library.
