/*
 * Drives the manager that switches two privileged, file-backed settings, with a simulated
 * authorizer, a simulated writer and a virtual clock standing in for the platform. A test requests
 * a state, runs the scheduler so that authorisation, writing and polling play out in virtual time,
 * then compares the delegate's calls with an exact list. The simulators belong to the test
 * services, so a test sets their fields before it makes its request. The order of events matters
 * as much as their content, since success and refusal unlock the interface at different points.
 */
#include "Framework/BVPSecureFileAuthenticationManager.h"

#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedAuthorizer.h"
#include "Platform/Simulated/SimulatedPrivilegedWriter.h"
#include "Support/TestServices.h"

#include <QFile>
#include <QFileInfo>

using Platform::Authorizer;

namespace {
// Flattens each delegate call into one string, so a whole sequence can be compared at once. The
// two state reports carry the virtual time too: "secureTap=1@500" is on, reported at 500 ms.
struct Recorder : BVPSecureFileAuthenticationManagerDelegate {
    std::vector<QString> events;
    // Must be set before the first state report, which reads the time through it without a null
    // check.
    Platform::VirtualScheduler* clock = nullptr;
    void secureFileAuthenticationManagerUpdatedSecureTapEnabled(BVPSecureFileAuthenticationManager*, bool on) override {
        events.push_back(QStringLiteral("secureTap=%1@%2").arg(on).arg(clock->nowMs()));
    }
    void secureFileAuthenticationManagerUpdatedPlatformSwitchingEnabled(BVPSecureFileAuthenticationManager*,
                                                                       bool on) override {
        events.push_back(QStringLiteral("switching=%1@%2").arg(on).arg(clock->nowMs()));
    }
    void secureFileAuthenticationManagerUpdatedUIRequiringAuthentication(BVPSecureFileAuthenticationManager*,
                                                                         bool enabled) override {
        events.push_back(QStringLiteral("ui=%1").arg(enabled));
    }
    void secureFileAuthenticationManagerWasNotAuthorized(BVPSecureFileAuthenticationManager*,
                                                         Platform::PrivilegedFile file, bool requested,
                                                         Authorizer::Result result) override {
        // The fields are the file, the state that was asked for (not the one in force) and the
        // result as its enum number.
        events.push_back(QStringLiteral("notAuthorized=%1,%2,%3")
                             .arg(file == Platform::PrivilegedFile::SecureTap ? "secureTap" : "switching")
                             .arg(requested)
                             .arg(int(result)));
    }
};

class SecureFileManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        recorder.clock = &scheduler();
        manager.setDelegate(&recorder);
    }
    Platform::SimulatedAuthorizer& authorizer() {
        return static_cast<Platform::SimulatedAuthorizer&>(services().authorizer());
    }
    Platform::SimulatedPrivilegedWriter& writer() {
        return static_cast<Platform::SimulatedPrivilegedWriter&>(services().privilegedWriter());
    }
    QString secureTapPath() const { return BVPSecureFileAuthenticationManager::_fileForPermissionType(0); }

    Recorder recorder;
    // Declared after the recorder, so it is destroyed first and its delegate outlives it.
    BVPSecureFileAuthenticationManager manager;
};
} // namespace

TEST_F(SecureFileManagerTest, GrantedChangeCreatesTheFileAndReportsOnce) {
    manager.setSecureTapEnabled(true);
    // The request is still open here; it completes while the scheduler runs.
    EXPECT_TRUE(manager.isAuthorizing());
    scheduler().runAll();
    EXPECT_EQ(recorder.events, (std::vector<QString>{"ui=0", "secureTap=1@0", "ui=1"}));
    EXPECT_EQ(authorizer().requestedRights, QStringList{"system.preferences.accessibility"});
    EXPECT_TRUE(manager.secureTapEnabled());
    QFile f(secureTapPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The setting is on while the file exists: switching on writes this one letter, and switching
    // off below removes the file.
    EXPECT_EQ(f.readAll(), "a");
    EXPECT_FALSE(manager.isAuthorizing());

    recorder.events.clear();
    manager.setSecureTapEnabled(false);
    scheduler().runAll();
    EXPECT_EQ(recorder.events, (std::vector<QString>{"ui=0", "secureTap=0@0", "ui=1"}));
    EXPECT_FALSE(QFileInfo::exists(secureTapPath()));
}

TEST_F(SecureFileManagerTest, RequestingTheCurrentStateReportsAtOnceWithoutAuthorisation) {
    manager.setPlatformSwitchingEnabled(false);
    // The report is there before the scheduler has run, and no "ui" pair surrounds it because no
    // request was opened.
    EXPECT_EQ(recorder.events, std::vector<QString>{"switching=0@0"});
    EXPECT_TRUE(authorizer().requestedRights.isEmpty());
    EXPECT_FALSE(manager.isAuthorizing());
}

TEST_F(SecureFileManagerTest, RefusedOrUnavailableAuthorisationReportsTheUnchangedStateThenWhy) {
    using Result = Authorizer::Result;
    // A refusal leaves the setting off, so one manager can serve all four rounds from the same
    // starting state.
    for (const Result why : {Result::Refused, Result::Cancelled, Result::NoService, Result::NoAgent}) {
        recorder.events.clear();
        writer().calls.clear();
        authorizer().available = why != Result::NoService;
        authorizer().answer = why;
        manager.setSecureTapEnabled(true);
        scheduler().runAll();
        // Here "ui=1" comes before the state report, while on success it comes after. The final
        // string says 1 was requested although the state reported is 0.
        EXPECT_EQ(recorder.events, (std::vector<QString>{"ui=0", "ui=1", "secureTap=0@0",
                                                         QStringLiteral("notAuthorized=secureTap,1,%1").arg(int(why))}))
            << int(why);
        EXPECT_TRUE(writer().calls.empty());
        EXPECT_FALSE(manager.secureTapEnabled());
    }
    // Without any service to ask, nothing is asked.
    EXPECT_EQ(authorizer().requestedRights.size(), 3);
}

TEST_F(SecureFileManagerTest, SecondRequestWhileAuthorisingIsIgnored) {
    writer().delayMs = 500;
    manager.setSecureTapEnabled(true);
    // The write is still 500 ms away after this, so the next request arrives while the first is
    // open. It leaves no event, not even a report of the unchanged state.
    scheduler().runUntilIdle();
    manager.setPlatformSwitchingEnabled(true);
    scheduler().runAll();
    EXPECT_EQ(recorder.events, (std::vector<QString>{"ui=0", "secureTap=1@500", "ui=1"}));
    EXPECT_EQ(writer().calls.size(), 1u);
}

TEST_F(SecureFileManagerTest, PollsEveryQuarterSecondUpToSeventeenTimes) {
    writer().delayMs = 1900;  // shows between the eighth and ninth test
    manager.setSecureTapEnabled(true);
    scheduler().runAll();
    // Tests fall at 0, 250, 500 ms and so on. The ninth, at 8 × 250 = 2000 ms, is the first after
    // the change shows at 1900.
    EXPECT_EQ(recorder.events, (std::vector<QString>{"ui=0", "secureTap=1@2000", "ui=1"}));

    writer().delayMs = -1;  // never shows
    recorder.events.clear();
    // The clock runs on from the first half, so the second half's times are counted from here.
    const auto start = scheduler().nowMs();
    manager.setSecureTapEnabled(false);
    scheduler().runAll();
    // The seventeenth test falls 16 × 250 = 4000 ms after the start. Polling then ends and the
    // state found is reported: still on, though off was asked for.
    EXPECT_EQ(recorder.events,
              (std::vector<QString>{"ui=0", QStringLiteral("secureTap=1@%1").arg(start + 4000), "ui=1"}));
}

TEST_F(SecureFileManagerTest, AlreadyAuthenticatedSkipsTheRightAndDelegateIsOptional) {
    authorizer().authenticated = true;
    manager.setDelegate(nullptr);
    manager.setSecureTapEnabled(true);
    scheduler().runAll();
    EXPECT_TRUE(authorizer().requestedRights.isEmpty());
    // With no delegate to tell, the change must still be made and the request still be closed.
    EXPECT_TRUE(manager.secureTapEnabled());
    EXPECT_FALSE(manager.isAuthorizing());
    EXPECT_GE(authorizer().dismissCount, 1);
}
