#pragma once

#include "Platform/FontFaces.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The fonts every test sees, whatever the machine has: the font database's
// names, with a family two foundries make (tagged twins the pane folds into
// one plain name).
const QList<Platform::FontFaces::Face>& testFontFaces();
// testFontFaces() as the pane lists them.
QStringList testFontFamilies();

// Installs test services (virtual time, in-process centres, every path in a
// temporary folder, the fixed fonts of testFontFaces(), the scripted device
// back ends of Platform/Simulated/ScriptedBackEnds.h) for the life of the
// object.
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

// Writes bytes to the file at path, replacing what it held and making its
// folders.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Fixture base for tests that need the services.
class ServicesTest : public ::testing::Test {
protected:
    Platform::Services& services() { return _env.services(); }
    Platform::VirtualScheduler& scheduler() { return _env.scheduler(); }
    QString root() const { return _env.root(); }
    // Writes bytes to a file of that name under root() and answers its path.
    QString writeUnderRoot(const QString& name, const QByteArray& bytes) {
        const QString path = root() + "/" + name;
        writeFile(path, bytes);
        return path;
    }

private:
    ScopedTestServices _env;
};
