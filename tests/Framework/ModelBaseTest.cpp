/*
 * Tests how a model's fields tell a delegate that they were assigned, and when they stay silent. A
 * field names the delegate method it calls and the link it goes through; assignments inside
 * updateProgrammatically store the value without telling. The later tests cover waiting for the
 * internal window on the test scheduler, the holder of that window, and the refusal of a wrong
 * delegate type, both when compiling and at run time.
 */
#include "Framework/BVPModel.h"
#include "Framework/BrivelPrefClassExtend.h"

#include "Platform/Log.h"
#include "Support/TestServices.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace {
// Has both shapes of method a field can call: one taking an object, bound with tells, and one
// taking the new value, bound with tellsValue.
class ModelDelegate {
public:
    virtual ~ModelDelegate() = default;
    virtual void reduceTransparency(QObject*) = 0;
    virtual void setDwellTime(double seconds) = 0;
    virtual void headPointerChanged(QObject*) = 0;
};

class Controller : public QObject, public ModelDelegate {
public:
    int reduceTransparencyCalls = 0;
    std::vector<double> dwellTimes;
    int headPointerCalls = 0;
    void reduceTransparency(QObject*) override { ++reduceTransparencyCalls; }
    void setDwellTime(double seconds) override { dwellTimes.push_back(seconds); }
    void headPointerChanged(QObject*) override { ++headPointerCalls; }
};

// Shows three ways of telling. The first field tells the main delegate when its value changes,
// dwellTime passes on each assignment even of an equal value, and headPointer goes through a link
// of its own. Members are initialised in the order declared, so that link exists before the field
// that names it.
class Model : public BVPModelOf<ModelDelegate> {
public:
    BVPDelegateLink<ModelDelegate> headPointerDelegate;
    BVField<bool> reduceTransparency{this, false, tells(&Delegate::reduceTransparency)};
    BVField<double> dwellTime{this, 1.0, tellsValue(&Delegate::setDwellTime), BVFieldTells::onEveryAssignment};
    BVField<bool> headPointer{this, false, BVPTellsThrough(headPointerDelegate, &Delegate::headPointerChanged)};
};

// The controller is declared before the model and so destroyed after it; the model does not
// outlive its delegate.
class ModelBaseTest : public ServicesTest {
protected:
    void SetUp() override { model.setDelegate(&controller); }
    Controller controller;
    Model model;
};

// Assigns through the plain published field, as a row helper that knows nothing of the field kind does.
template <class T>
void assignThroughBase(Platform::Published<T>& field, T value) {
    field = value;
}
} // namespace

TEST_F(ModelBaseTest, SetterReachesTheControllerOnlyOutsideProgrammaticUpdates) {
    model.updateProgrammatically([&] { model.reduceTransparency = true; });
    EXPECT_TRUE(model.reduceTransparency.get());
    EXPECT_EQ(controller.reduceTransparencyCalls, 0);
    // The same field tells again once the block has ended, so the count of 1 comes from this
    // assignment.
    model.reduceTransparency = false;
    EXPECT_EQ(controller.reduceTransparencyCalls, 1);
}

TEST_F(ModelBaseTest, EveryWayOfAssigningReachesTheControllerOncePerChange) {
    Vistra::bind(model.reduceTransparency).set(true);
    EXPECT_EQ(controller.reduceTransparencyCalls, 1);
    // Goes through a reference to the base type, so telling must not depend on the caller knowing
    // that this is a BVField.
    assignThroughBase<bool>(model.reduceTransparency, false);
    EXPECT_EQ(controller.reduceTransparencyCalls, 2);
    assignThroughBase<bool>(model.reduceTransparency, false);  // unchanged: not told
    EXPECT_EQ(controller.reduceTransparencyCalls, 2);
    model.updateProgrammatically([&] { Vistra::bind(model.reduceTransparency).set(true); });
    EXPECT_EQ(controller.reduceTransparencyCalls, 2);
}

TEST_F(ModelBaseTest, AFieldThatTellsEveryAssignmentPassesEachValueAlsoThroughItsBase) {
    int announced = 0;
    QObject::connect(&model, &Platform::ObservableObject::objectWillChange, [&] { ++announced; });
    model.dwellTime = 1.0;  // the value it holds
    assignThroughBase<double>(model.dwellTime, 2.5);
    assignThroughBase<double>(model.dwellTime, 2.5);
    Vistra::bind(model.dwellTime).set(2.5);
    // Four assignments hold just one real change, from 1.0 to 2.5. A field that tells on change
    // would have passed on a single 2.5; this one passes all four values and announces itself four
    // times.
    EXPECT_EQ(controller.dwellTimes, (std::vector<double>{1.0, 2.5, 2.5, 2.5}));
    EXPECT_EQ(announced, 4);
    model.updateProgrammatically([&] { model.dwellTime = 3.0; });
    EXPECT_EQ(controller.dwellTimes.size(), 4u);
}

TEST_F(ModelBaseTest, ANamedLinkTellsThatDelegateOnly) {
    model.headPointer = true;  // no head-pointer delegate yet
    EXPECT_EQ(controller.headPointerCalls, 0);
    Controller headPointer;
    model.headPointerDelegate.set(&headPointer);
    // The field already holds true, so it has to go to false for a change to be told.
    model.headPointer = false;
    EXPECT_EQ(headPointer.headPointerCalls, 1);
    EXPECT_EQ(controller.headPointerCalls, 0);
}

TEST_F(ModelBaseTest, NestedUpdateClearsTheFlagForTheRestOfTheOuterBlock) {
    model.updateProgrammatically([&] {
        // The end of the inner block switches the flag off instead of restoring the outer block's
        // state. The assignment after it is therefore told although the outer block is still
        // running, which gives the count of 1.
        model.updateProgrammatically([] {});
        EXPECT_FALSE(model.updatingProgrammatically());
        model.reduceTransparency = true;
    });
    EXPECT_EQ(controller.reduceTransparencyCalls, 1);
}

TEST_F(ModelBaseTest, WindowWaitEndsAtTheFirstHitOrAfterElevenMisses) {
    std::int64_t ranAt = -1;
    // No window is set, yet the callback still runs in the end: eleven misses in steps of 100 ms
    // put it at 1100.
    model.fetchInternalWindowAsync([&] { ranAt = scheduler().nowMs(); });
    scheduler().runAll();
    EXPECT_EQ(ranAt, 1100);

    QWidget window;
    BrivelPrefClassExtend::shared().setInternalWindow(&window);
    // The first wait has moved the clock on, so later times are measured from here. With a window
    // present the callback runs without any delay.
    const auto start = scheduler().nowMs();
    model.fetchInternalWindowAsync([&] { ranAt = scheduler().nowMs(); });
    scheduler().runAll();
    EXPECT_EQ(ranAt, start);

    // The window appears during the wait: the check after it ends the wait.
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    model.fetchInternalWindowAsync([&] { ranAt = scheduler().nowMs(); });
    // The checks at 0, 100 and 200 ms miss, the window appears at 250, and the check at 300 finds
    // it. The earlier start still serves, as the wait before this one took no time.
    scheduler().advance(250);
    BrivelPrefClassExtend::shared().setInternalWindow(&window);
    scheduler().runAll();
    EXPECT_EQ(ranAt, start + 300);
    // The holder is shared between tests and the window is a local, so it is cleared before the
    // window goes.
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
}

TEST_F(ModelBaseTest, WindowHolderForgetsAWindowThatGoesAway) {
    auto* window = new QWidget;
    BrivelPrefClassExtend::shared().setInternalWindow(window);
    EXPECT_EQ(BrivelPrefClassExtend::shared().currentWindow(), window);
    delete window;
    EXPECT_EQ(BrivelPrefClassExtend::shared().currentWindow(), nullptr);
}

namespace {
// Repeats two method names of ModelDelegate on purpose: the refusals below then rest on the type
// and not on a missing name.
class TypedDelegate {
public:
    virtual ~TypedDelegate() = default;
    virtual void reduceTransparency(QObject*) = 0;
    virtual void setDwellTime(double seconds) = 0;
};

// The extra method belongs to the class but not to the interface, which gives the compile-time
// check something to refuse.
class TypedController : public QObject, public TypedDelegate {
public:
    int reduceTransparencyCalls = 0;
    std::vector<double> dwellTimes;
    void reduceTransparency(QObject*) override { ++reduceTransparencyCalls; }
    void setDwellTime(double seconds) override { dwellTimes.push_back(seconds); }
    void notInTheInterface(QObject*) {}
};

class TypedModel : public BVPModelOf<TypedDelegate> {
public:
    BVPDelegateLink<TypedDelegate> second;
    BVField<bool> reduceTransparency{this, false, tells(&Delegate::reduceTransparency)};
    BVField<double> dwellTime{this, 1.0, tellsValue(&Delegate::setDwellTime)};
    BVField<bool> secondTold{this, false, BVPTellsThrough(second, &TypedDelegate::reduceTransparency)};
};

// A call that does not compile makes the concept false instead of stopping the build, so a refusal
// can be asserted.
template <class M, class C>
concept TakesDelegate = requires(M m, C* c) { m.setDelegate(c); };
template <class M, auto method>
concept CanTell = requires(M m) { m.tells(method); };

// The link is checked when it is compiled: a delegate of another type and a
// method outside the declared interface are refused.
static_assert(TakesDelegate<TypedModel, TypedController>);
// Controller has methods of the same names and is a QObject, but does not derive from
// TypedDelegate. Being a QObject alone is not enough either.
static_assert(!TakesDelegate<TypedModel, Controller>);
static_assert(!TakesDelegate<TypedModel, QObject>);
static_assert(CanTell<TypedModel, &TypedDelegate::reduceTransparency>);
static_assert(!CanTell<TypedModel, &TypedController::notInTheInterface>);
static_assert(!CanTell<TypedModel, &Controller::reduceTransparency>);
} // namespace

TEST_F(ModelBaseTest, ATypedLinkTellsItsInterfaceUntilTheDelegateGoes) {
    TypedModel typed;
    auto controller = std::make_unique<TypedController>();
    typed.setDelegate(controller.get());
    typed.reduceTransparency = true;
    typed.dwellTime = 2.0;
    EXPECT_EQ(controller->reduceTransparencyCalls, 1);
    EXPECT_EQ(controller->dwellTimes, std::vector<double>{2.0});

    TypedController second;
    typed.second.set(&second);
    // Goes through the second link, so the main controller's count stays at 1.
    typed.secondTold = true;
    EXPECT_EQ(second.reduceTransparencyCalls, 1);
    EXPECT_EQ(controller->reduceTransparencyCalls, 1);

    // Deletes the delegate while the model still links to it; the link must then read as null.
    controller.reset();
    typed.reduceTransparency = false;  // gone: told nothing, no crash
    EXPECT_EQ(typed.delegate(), nullptr);
}

TEST_F(ModelBaseTest, ADelegateOfTheWrongTypeSetThroughTheBaseIsRefusedAndLogged) {
    TypedModel typed;
    Platform::LogCapture log;
    // The base class accepts this pointer when compiling, so the type is checked at run time: the
    // delegate stays null and the refusal is logged.
    static_cast<BVPModel&>(typed).setDelegate(&controller);
    EXPECT_EQ(typed.delegate(), nullptr);
    EXPECT_TRUE(log.containsPrefix("A model's delegate "));
    // A refusal leaves the model usable, and a fitting delegate set the same way is told as usual.
    TypedController right;
    static_cast<BVPModel&>(typed).setDelegate(&right);
    typed.reduceTransparency = true;
    EXPECT_EQ(right.reduceTransparencyCalls, 1);
}
