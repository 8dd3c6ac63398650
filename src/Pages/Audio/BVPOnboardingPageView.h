#pragma once

#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <QString>
#include <vector>

// One item of an onboarding page's bullet list: a symbol in the accent
// colour, a title and a description.
struct BVPOnboardingBulletItem {
    QString iconName;
    Vistra::LocalizedString title;
    Vistra::LocalizedString description;
};

// A page of a guided set-up: its title as the page's heading, then its
// content; the sheet that shows it places the navigation buttons.
Vistra::View BVPOnboardingPageView(const Vistra::LocalizedString& title, const Vistra::View& content);

// A bullet list, leading-aligned with spacing 30.
Vistra::View BVPOnboardingBulletList(const std::vector<BVPOnboardingBulletItem>& items);
