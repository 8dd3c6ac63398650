#pragma once

#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Installs test services (virtual time, in-process centres, every path in a
// temporary folder) for the life of the object.
class ScopedTestServices {
public:
    // Tests that cross processes pass TestCenters::SessionBus.
    explicit ScopedTestServices(
        Platform::Services::TestCenters centers = Platform::Services::TestCenters::InProcess);
    ~ScopedTestServices();

    Platform::Services& services() { return *_services; }
    Platform::VirtualScheduler& scheduler() { return *_services->virtualScheduler(); }
    QString root() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
    std::shared_ptr<Platform::Services> _services;
    std::shared_ptr<Platform::Services> _previous;
};

// Fixture base for tests that need the services.
class ServicesTest : public ::testing::Test {
protected:
    Platform::Services& services() { return _env.services(); }
    Platform::VirtualScheduler& scheduler() { return _env.scheduler(); }
    QString root() const { return _env.root(); }
    // Writes bytes to a file of that name under root() and answers its path.
    QString writeUnderRoot(const QString& name, const QByteArray& bytes) {
        const QString path = root() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

private:
    ScopedTestServices _env;
};
