/*
 * Drives the caption preview's moving cloud backdrop, its rendered sample text and the view that
 * hosts that text. The cloud tests inject flat pictures and a fixed random source before any step
 * runs, so layer contents and slide distances can be predicted. The text tests change a style in
 * the caption store, then either advance the scheduler past the render delay or ask for a picture
 * directly. Results are judged by render counts and by pixels.
 */
#include "Pages/Captions/BVPCaptioningPreviewBackgroundView.h"
#include "Pages/Captions/BVPCaptioningPreviewCloudView.h"
#include "Pages/Captions/BVPCaptioningPreviewTextView.h"
#include "Pages/Captions/BVPCaptioningPreviewView.h"
#include "Platform/NotificationCenter.h"
#include "Platform/SubtitleRenderer.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

using Caption = BVCaptionAppearance;

namespace {

// A flat, opaque colour lets one pixel tell which picture a layer holds, even after scaling.
QImage captionPreviewPicture(const QColor& color, const QString& name) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    image.setText(QStringLiteral("name"), name);
    return image;
}

class CaptioningPreviewTest : public ServicesTest {
protected:
    // Caption settings are shared state, so a style made active by one test must not decide what
    // the next one draws.
    void SetUp() override { Caption::resetToDefaults(); }
};

} // namespace

TEST_F(CaptioningPreviewTest, TheBundleHasFiveCloudPictures) {
    const QList<QImage> pictures = BVPCaptioningPreviewCloudView::cloudImages();
    // Stops the test on a wrong count, since at(4) below needs a fifth element.
    ASSERT_EQ(pictures.size(), 5);
    EXPECT_EQ(pictures.at(4).text(QStringLiteral("name")), QStringLiteral("clouds05"));
}

TEST_F(CaptioningPreviewTest, StepsFadeTheFirstPictureInAgainThenTheNextOnes) {
    BVPCaptioningPreviewCloudView clouds;
    clouds.resize(200, 80);
    const QImage red = captionPreviewPicture(Qt::red, "a"), blue = captionPreviewPicture(Qt::blue, "b");
    clouds.setCloudImages({red, blue});
    // A constant 7 is odd and below the modulus of 66, so the slide distance is exactly 7.
    clouds.setRandomSource([] { return 7u; });

    clouds.startAnimation();  // placement, then a step at once
    EXPECT_TRUE(clouds._didCompleteSetup());
    EXPECT_TRUE(clouds.hasTimer());
    // The step faded the first picture in over itself; the pictures are twice the view's width.
    EXPECT_EQ(clouds.cloudLayer().contents.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(clouds.nextCloudLayer().contents.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(clouds.cloudLayer().contents.width(), 400);
    EXPECT_DOUBLE_EQ(clouds.cloudLayer().opacity, 1.0);
    // Odd random: slide from 0 to -(7 mod 66).
    EXPECT_EQ(clouds.cloudLayer().position, QPointF(-7, 0));

    // The first step showed red again; one interval later comes blue, and the next wraps round the
    // two-picture list to red.
    scheduler().advance(BVPCaptioningPreviewCloudView::kStepIntervalMs);
    EXPECT_EQ(clouds.cloudLayer().contents.pixelColor(0, 0), QColor(Qt::blue));
    scheduler().advance(BVPCaptioningPreviewCloudView::kStepIntervalMs);
    EXPECT_EQ(clouds.cloudLayer().contents.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(CaptioningPreviewTest, SmallAndEmptyViewsSlideByNothingAndStepsNeedAWidth) {
    BVPCaptioningPreviewCloudView clouds;
    clouds.setCloudImages({captionPreviewPicture(Qt::red, "a")});
    clouds.setRandomSource([] { return 12345u; });
    clouds.resize(2, 10);
    const auto slide = clouds.slideAnimation();
    EXPECT_EQ(slide.from.x(), 0);
    EXPECT_EQ(slide.to.x(), 0);
    clouds.animate();  // a step runs before placement, which needs 100 points
    EXPECT_FALSE(clouds._didCompleteSetup());
    EXPECT_FALSE(clouds.cloudLayer().contents.isNull());

    BVPCaptioningPreviewCloudView none;
    none.setCloudImages({});
    none.resize(300, 80);
    none.startAnimation();  // no pictures: steps still run, layers stay empty
    EXPECT_TRUE(none.cloudLayer().contents.isNull());
    // The index has to stay at 0 here: wrapping it by an empty list's count would divide by zero.
    EXPECT_EQ(none.cloudImageIndex(), 0u);
}

TEST_F(CaptioningPreviewTest, ARenderFollowsChangesOnceATenthOfASecondAfterTheLast) {
    BVPCaptioningPreviewTextView text;
    text.resize(403, 100);
    settle();
    // Taken after settling, so renders caused by construction and the resize are not counted as
    // answers to the changes below.
    const int before = text.renderCount();
    const QString id = Caption::createProfile(QString::fromLatin1(Caption::defaultProfileID)).value();
    Caption::setActiveProfileID(id);
    Caption::setEdgeStyle(id, 4);
    services().localCenter().post(Platform::SubtitleRenderer::needsLayoutNotification);
    // One millisecond short of the delay nothing has rendered. Two more pass it, and the whole
    // burst of changes costs a single render.
    scheduler().advance(BVPCaptioningPreviewTextView::kRenderDelayMs - 1);
    EXPECT_EQ(text.renderCount(), before);
    scheduler().advance(2);
    EXPECT_EQ(text.renderCount(), before + 1);
    EXPECT_EQ(text.imageLayerContents().size(), QSize(403, 100));

    // The caption is drawn in the style's text colour.
    Caption::setColor(id, Caption::Layer::text, QColor(255, 0, 0));
    // Full opacity keeps the text colour unblended, because the search below accepts only exact
    // red.
    Caption::setOpacity(id, Caption::Layer::text, 1.0);
    Caption::setEdgeStyle(id, 1);
    settle();
    scheduler().advance(BVPCaptioningPreviewTextView::kRenderDelayMs + 1);
    const QImage picture = text.imageLayerContents();
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x) red = picture.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
    EXPECT_TRUE(text._subtitleImageWithSize(QSize(0, 10)).isNull());
}

TEST_F(CaptioningPreviewTest, ThePreviewRendersOncePerNewFrame) {
    QWidget host;
    host.resize(600, 200);
    // Declared after its parent, so it is destroyed first and leaves the host's child list; the
    // host then does not try to delete a stack object.
    BVPCaptioningPreviewView preview(QRect(0, 0, 403, 82), &host);
    host.show();
    settle();
    const int first = preview.textView()->renderCount();
    EXPECT_GE(first, 1);
    // Same size as at construction, so no render is due.
    preview.resize(403, 82);
    EXPECT_EQ(preview.textView()->renderCount(), first);
    preview.resize(500, 82);
    EXPECT_EQ(preview.textView()->renderCount(), first + 1);
    // An empty frame is skipped: the count stays put and the last rendered frame remains 500 by
    // 82.
    preview.resize(0, 0);
    EXPECT_EQ(preview.textView()->renderCount(), first + 1);
    EXPECT_EQ(preview.lastRenderedFrame(), QRectF(0, 0, 500, 82));
}

// The sample is drawn at the size the style's editor shows: a stored size
// the pane never writes draws as medium, inside the picture.
// The sample is drawn at the size in force, also one the style's editor
// offers no choice for.
TEST_F(CaptioningPreviewTest, TheSampleIsDrawnAtTheSizeInForce) {
    BVPCaptioningPreviewTextView text;
    const QSize size(403, 100);
    const QString id = Caption::createProfile(QString::fromLatin1(Caption::defaultProfileID)).value();
    Caption::setActiveProfileID(id);
    // Writes the raw size straight into the stored profiles. The maps are copies, so the edited
    // profile must be put back and the whole map stored before drawing.
    const auto drawnAt = [&](const QVariant& raw) {
        QVariantMap profiles = stored(QString::fromLatin1(Caption::domain), Caption::profilesKey).toMap();
        QVariantMap profile = profiles.value(id).toMap();
        profile.insert(QStringLiteral("RelativeCharacterSize"), raw);
        profiles.insert(id, profile);
        services().preferences().setValue(QString::fromLatin1(Caption::domain), Caption::profilesKey, profiles);
        return text._subtitleImageWithSize(size);
    };
    const QImage medium = drawnAt(40);
    // The comparisons below mean little unless the sample leaves visible pixels, so a fully
    // transparent picture ends the test.
    bool drawn = false;
    for (int y = 0; y < medium.height() && !drawn; ++y)
        for (int x = 0; x < medium.width() && !drawn; ++x) drawn = medium.pixelColor(x, y).alpha() > 0;
    ASSERT_TRUE(drawn);
    const QImage between = drawnAt(45);
    // 45 must differ from both 40 and 50, which shows it is not snapped to either neighbour.
    EXPECT_FALSE(between == medium);
    EXPECT_FALSE(between == drawnAt(50));
    EXPECT_TRUE(between == drawnAt(45.2));  // the store reads whole sizes
}
