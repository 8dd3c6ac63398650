#pragma once

#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Vistra/View.h"

// The row of one category on the live-speech page: its symbol and name,
// keyed "AX_LIVE_SPEECH_CATEGORY_DETAIL." + the name; choosing it opens the
// category's phrases sheet.
struct CategoryView {
    BVPLiveSpeechViewModel& model;
    const Platform::LiveSpeechCategory& category;   // read while the body is made
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // Sets the model's sheet state to the category as stored now and opens its sheet.
    static void openCategory(BVPLiveSpeechViewModel& model, const Platform::LiveSpeechCategory& category);
    static QString rowKey(const Platform::LiveSpeechCategory& category);
};
