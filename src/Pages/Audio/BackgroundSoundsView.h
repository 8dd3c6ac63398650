#pragma once

#include "Pages/Audio/BVPAudioViewModel.h"
#include "Vistra/View.h"

// The background-sounds section of the audio page: the switch, the chosen
// sound with the button that opens the sound sheet, the volume, the
// tinnitus filter and the timer rows (each opening its sheet) and the
// stop-with-lock-screen switch. Every control writes the page model, whose
// setters tell the controller.
struct BackgroundSoundsView {
    BVPAudioViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The tinnitus filter's status: off, or its mode.
    static QString filterStatus(const BVPAudioViewModel& model);
    // How long a timer of seconds runs, in words: its hours, minutes and
    // seconds that are not zero ("1 hour and 30 minutes").
    static QString durationText(double seconds);
    // The chart's position as read to assistive technology: x and y as the
    // percentages the pad shows (times 100, halves rounded away from zero).
    static QString filterPointDescription(const QPointF& point);
};

// The sheet that lists the sound catalogue: choosing a row selects it (a
// missing sound downloads while its group plays), each row downloads or
// deletes its sound; Cancel puts the earlier choice back.
struct BackgroundSoundsSheet {
    BVPAudioViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The timer sheet: on or off, stop at a time of day or after a number of
// minutes, every session or only the first. Cancel puts back all five. Its
// time picker's focus state starts false with each showing and goes false
// whenever the end time changes.
struct BackgroundSoundsTimerSheet {
    BVPAudioViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The tinnitus filter sheet: the switch, the pad and the mode while it is
// on, and the balance. Moving the point turns background sounds on; OK puts
// background sounds back as they were, Cancel everything but the balance.
struct BackgroundSoundsFilterSheet {
    BVPAudioViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
