#include "Framework/BVPModel.h"
#include "Framework/BrivelPrefClassExtend.h"

#include "Support/TestServices.h"

#include <QWidget>

namespace {
class Controller : public QObject {
public:
    int reduceTransparencyCalls = 0;
    void reduceTransparency(QObject*) { ++reduceTransparencyCalls; }
};

class Model : public BVPModel {
public:
    Action<bool, Controller> reduceTransparency{this, false, &Controller::reduceTransparency};
};

class ModelBaseTest : public ServicesTest {
protected:
    void SetUp() override { model.setDelegate(&controller); }
    Controller controller;
    Model model;
};
} // namespace

TEST_F(ModelBaseTest, SetterReachesTheControllerOnlyOutsideProgrammaticUpdates) {
    model.updateProgrammatically([&] { model.reduceTransparency = true; });
    EXPECT_TRUE(model.reduceTransparency.get());
    EXPECT_EQ(controller.reduceTransparencyCalls, 0);
    model.reduceTransparency = false;
    EXPECT_EQ(controller.reduceTransparencyCalls, 1);
}

TEST_F(ModelBaseTest, ABoundControlReachesTheControllerThroughTheAction) {
    Vistra::Binding<bool> binding = Vistra::bind(model.reduceTransparency);
    binding.set(true);
    EXPECT_TRUE(model.reduceTransparency.get());
    EXPECT_EQ(controller.reduceTransparencyCalls, 1);
    model.updateProgrammatically([&] { binding.set(false); });
    EXPECT_EQ(controller.reduceTransparencyCalls, 1);
}

TEST_F(ModelBaseTest, NestedUpdateClearsTheFlagForTheRestOfTheOuterBlock) {
    model.updateProgrammatically([&] {
        model.updateProgrammatically([] {});
        EXPECT_FALSE(model.updatingProgrammatically());
        model.reduceTransparency = true;
    });
    EXPECT_EQ(controller.reduceTransparencyCalls, 1);
}

TEST_F(ModelBaseTest, WindowWaitEndsAtTheFirstHitOrAfterElevenMisses) {
    std::int64_t ranAt = -1;
    model.fetchInternalWindowAsync([&] { ranAt = scheduler().nowMs(); });
    scheduler().runAll();
    EXPECT_EQ(ranAt, 1100);

    QWidget window;
    BrivelPrefClassExtend::shared().setInternalWindow(&window);
    const auto start = scheduler().nowMs();
    model.fetchInternalWindowAsync([&] { ranAt = scheduler().nowMs(); });
    scheduler().runAll();
    EXPECT_EQ(ranAt, start);

    // The window appears during the wait: the check after it ends the wait.
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    model.fetchInternalWindowAsync([&] { ranAt = scheduler().nowMs(); });
    scheduler().advance(250);
    BrivelPrefClassExtend::shared().setInternalWindow(&window);
    scheduler().runAll();
    EXPECT_EQ(ranAt, start + 300);
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
}

TEST_F(ModelBaseTest, WindowHolderForgetsAWindowThatGoesAway) {
    auto* window = new QWidget;
    BrivelPrefClassExtend::shared().setInternalWindow(window);
    EXPECT_EQ(BrivelPrefClassExtend::shared().currentWindow(), window);
    delete window;
    EXPECT_EQ(BrivelPrefClassExtend::shared().currentWindow(), nullptr);
}
