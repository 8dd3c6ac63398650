#include "Platform/Authorizer.h"

#include "Support/TestServices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using Platform::Authorizer;
using Platform::PolkitAuthorizer;

// The polkit authoriser against stand-ins for pkcheck and pkexec on a PATH of
// the test's own: what it answers when they are missing, and for each answer
// pkcheck gives.

namespace {
class PolkitAuthorizerTest : public ServicesTest {
protected:
    void SetUp() override {
        _savedPath = qgetenv("PATH");
        _bin = root() + QStringLiteral("/bin");
        ASSERT_TRUE(QDir().mkpath(_bin));
        qputenv("PATH", QFile::encodeName(_bin));
    }
    void TearDown() override { qputenv("PATH", _savedPath); }

    // A pkcheck that exits with code when asked with user interaction allowed
    // (and with 99 otherwise).
    void installPkcheck(int code) {
        install(QStringLiteral("pkcheck"),
                QStringLiteral("for a in \"$@\"; do [ \"$a\" = --allow-user-interaction ] && exit %1; done\nexit 99\n")
                    .arg(code));
    }
    void installPkexec() { install(QStringLiteral("pkexec"), QStringLiteral("exit 0\n")); }

private:
    void install(const QString& name, const QString& body) {
        QFile script(_bin + u'/' + name);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(("#!/bin/sh\n" + body).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray _savedPath;
    QString _bin;
};
} // namespace

TEST_F(PolkitAuthorizerTest, WithoutPkcheckOrPkexecNothingCanBeAsked) {
    PolkitAuthorizer authorizer;
    EXPECT_FALSE(authorizer.canAuthorize());
    EXPECT_EQ(authorizer.requestRight("system.preferences.accessibility"), Authorizer::Result::NoService);
    installPkcheck(0);  // pkcheck alone: the change itself could not be made
    EXPECT_FALSE(authorizer.canAuthorize());
    EXPECT_EQ(authorizer.requestRight("system.preferences.accessibility"), Authorizer::Result::NoService);
    installPkexec();
    EXPECT_TRUE(authorizer.canAuthorize());
}

TEST_F(PolkitAuthorizerTest, EachAnswerOfPkcheckIsToldApart) {
    const struct {
        int code;
        Authorizer::Result result;
    } cases[] = {
        {0, Authorizer::Result::Granted},   {1, Authorizer::Result::Refused},
        {2, Authorizer::Result::NoAgent},   {3, Authorizer::Result::Cancelled},
        {126, Authorizer::Result::NoService}, {127, Authorizer::Result::NoService},
        {99, Authorizer::Result::NoService},
    };
    installPkexec();
    PolkitAuthorizer authorizer;
    for (const auto& c : cases) {
        installPkcheck(c.code);
        EXPECT_EQ(authorizer.requestRight("com.orvelle.brivel"), c.result) << c.code;
    }
    EXPECT_EQ(authorizer.requestRight("some.other.right"), Authorizer::Result::Refused);
}
